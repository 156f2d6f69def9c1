// What the build tools that write C++ sources share: string literals and writing only on change.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace zor::generated {

// A C string literal of the UTF-8 bytes (octal escapes: a following digit cannot join them).
inline QByteArray Literal(const QByteArray& utf8)
{
    QByteArray out = "\"";
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\')
            out += '\\' + QByteArray(1, c);
        else if (b < 0x20 || b >= 0x7F)
            out += QByteArray("\\") + QByteArray::number(b, 8).rightJustified(3, '0');
        else
            out += c;
    }
    return out + '"';
}

// A UTF-16 string literal of the text (u"..."): a code unit outside printable ASCII is a hex
// escape closing its literal, so that a following hex digit cannot join it.
inline QByteArray Utf16Literal(const QString& text)
{
    QByteArray out = "u\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\')
            out += '\\' + QByteArray(1, char(u));
        else if (u < 0x20 || u >= 0x7F)
            out += "\\x" + QByteArray::number(u, 16) + "\" u\"";
        else
            out += char(u);
    }
    return out + '"';
}

// Writes text to path unless the file already holds it (so nothing built from it is made again);
// the tool's exit code.
inline int WriteIfChanged(const char* tool, const QString& path, const QByteArray& text)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return 0;
    old.close();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace zor::generated
