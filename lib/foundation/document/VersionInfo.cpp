#include "foundation/document/VersionInfo.h"

#include "strings/StringUtil.h"

#include <climits>

namespace {}  // namespace

VersionInfo VersionInfo::Parse(const QString& text, int tourneyKind)
{
    VersionInfo v;
    v.tourneyKind = tourneyKind;
    const QStringList parts = zor::TokenizeAll(text, QStringLiteral("."));
    int* numbers[] = {&v.major, &v.minor, &v.build, &v.revision};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *numbers[i] = zor::LeadingNumber(parts.at(i));
    return v;
}
