// Writes the program's string table (port/StringTableData.h) from its files, read
// by the program's own reader (ReadStringTables), as a C++ source the program is
// built with.
//
//   zor_string_table OUTPUT.cpp TABLE.txt...      (in the order of StringTableFiles)
//
// The output is written only when it changes.

#include "port/StringTable.h"

#include "../generated/GeneratedSource.h"

#include <QFile>

#include <cstdio>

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
        text += "    {" + QByteArray::number(id) + "u, " + zor::generated::Literal(utf8) + ", " +
                QByteArray::number(utf8.size()) + "},\n";
    }
    text += "    {0u, nullptr, 0}};\nconst int kEntryCount = " + QByteArray::number(texts.size()) +
            ";\n\n}  // namespace zor::stringtable\n";

    const QString output = QString::fromLocal8Bit(argv[1]);
    return zor::generated::WriteIfChanged("zor_string_table", output, text);
}
