// Makes the index of the embedded resource scripts (ui/EmbeddedScriptIndex.h)
// with the scripts' own parser: their #define values, the heads of their
// resources and the errors found, as a C++ source the program is built with.
//
//   zor_resource_index OUTPUT.cpp RES_DIR SCRIPT.rc...
//
// Each script is named as the program embeds it (":/res/<path below RES_DIR>").
// The output is written only when it changes.

#include "ui/ResourceScript.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// A C string literal of the UTF-8 text (octal escapes: a following digit cannot join them).
QByteArray Literal(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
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
        std::fprintf(stderr, "usage: zor_resource_index OUTPUT.cpp RES_DIR SCRIPT.rc...\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QDir res(QString::fromLocal8Bit(argv[2]));
    QStringList sources;
    QStringList paths;
    for (int i = 3; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        paths << path;
        sources << QStringLiteral(":/res/") + res.relativeFilePath(path);
    }
    // In the order the embedded files sort.
    QList<int> order;
    for (int i = 0; i < sources.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return sources[a] < sources[b]; });
    QStringList sorted;
    QList<QByteArray> bytes;
    for (const int i : order) {
        QFile file(paths[i]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zor_resource_index: cannot read %s\n", qPrintable(paths[i]));
            return 1;
        }
        sorted << sources[i];
        bytes << file.readAll();
    }
    zor::ResourceScript scripts;
    scripts.AddScripts(sorted, bytes);
    const zor::ResourceIndex index = scripts.Index();

    QByteArray text = "// Made by zor_resource_index from the resource scripts below res/ when the program is built.\n"
                      "#include \"ui/EmbeddedScriptIndex.h\"\n\nnamespace zor::embeddedscripts {\n\n";
    text += "const char* const kSources[] = {\n";
    for (const QString& s : index.sources)
        text += "    " + Literal(s) + ",\n";
    text += "    nullptr};\nconst int kSourceCount = " + QByteArray::number(index.sources.size()) + ";\n\n";
    text += "const Define kDefines[] = {\n";
    for (const auto& [name, value] : index.defines)
        text += "    {" + Literal(name) + ", " + QByteArray::number(value) + "},\n";
    text += "    {nullptr, 0}};\nconst int kDefineCount = " + QByteArray::number(index.defines.size()) + ";\n\n";
    text += "const Head kHeads[] = {\n";
    for (const zor::ResourceIndex::Head& h : index.heads)
        text +=
            "    {'" + QByteArray(1, h.kind) + "', " + Literal(h.key) + ", " + QByteArray::number(h.script) + "},\n";
    text += "    {0, nullptr, 0}};\nconst int kHeadCount = " + QByteArray::number(index.heads.size()) + ";\n\n";
    text += "const char* const kErrors[] = {\n";
    for (const QString& e : index.errors)
        text += "    " + Literal(e) + ",\n";
    text += "    nullptr};\nconst int kErrorCount = " + QByteArray::number(index.errors.size()) + ";\n\n";
    text += "}  // namespace zor::embeddedscripts\n";

    QFile old(output);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return 0;
    old.close();
    QFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "zor_resource_index: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
