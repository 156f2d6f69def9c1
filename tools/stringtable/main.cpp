// Writes the program's string table (port/StringTableData.h) from its files, read
// by the program's own reader (ReadStringTables), as a C++ source the program is
// built with.
//
//   zor_string_table OUTPUT.cpp TABLE.txt...      (in the order of StringTableFiles)
//
// The output is written only when it changes.

#include "port/StringTable.h"

#include <QFile>

#include <cstdio>

namespace {

// A C string literal of the UTF-8 bytes (octal escapes: a following digit cannot join them).
QByteArray Literal(const QByteArray& utf8)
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zor_string_table OUTPUT.cpp TABLE.txt...\n");
        return 2;
    }
    QList<QByteArray> files;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zor_string_table: cannot read %s\n", argv[i]);
            return 1;
        }
        files << file.readAll();
    }
    QByteArray text = "// Made by zor_string_table from the string table's files when the program is built.\n"
                      "#include \"port/StringTableData.h\"\n\nnamespace zor::stringtable {\n\n"
                      "const Entry kEntries[] = {\n";
    const auto texts = zor::ReadStringTables(files);
    for (const auto& [id, value] : texts) {
        const QByteArray utf8 = value.toUtf8();
        text +=
            "    {" + QByteArray::number(id) + "u, " + Literal(utf8) + ", " + QByteArray::number(utf8.size()) + "},\n";
    }
    text += "    {0u, nullptr, 0}};\nconst int kEntryCount = " + QByteArray::number(texts.size()) +
            ";\n\n}  // namespace zor::stringtable\n";

    const QString output = QString::fromLocal8Bit(argv[1]);
    QFile old(output);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return 0;
    old.close();
    QFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "zor_string_table: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
