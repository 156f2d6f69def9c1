#pragma once
// Test texts written as UTF-8 in the source ("Müller") as QStrings:
// u("Müller"). A file takes it in with `using zortest::u;`.

#include <QString>

namespace zortest {

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace zortest
