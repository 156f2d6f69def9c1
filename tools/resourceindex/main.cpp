// Makes the index of the embedded resource scripts (ui/EmbeddedScriptIndex.h)
// with the scripts' own parser: their #define values, the heads of their
// resources and the errors found, as a C++ source the program is built with.
//
//   zor_resource_index OUTPUT.cpp RES_DIR SCRIPT.rc...
//
// Each script is named as the program embeds it (":/res/<path below RES_DIR>").
// The output is written only when it changes.

#include "ui/ResourceScript.h"

#include "../generated/GeneratedSource.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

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
        text += "    " + zor::generated::Literal(s.toUtf8()) + ",\n";
    text += "    nullptr};\nconst int kSourceCount = " + QByteArray::number(index.sources.size()) + ";\n\n";
    text += "const Define kDefines[] = {\n";
    for (const auto& [name, value] : index.defines)
        text += "    {" + zor::generated::Utf16Literal(name) + ", " + QByteArray::number(value) + "},\n";
    text += "    {nullptr, 0}};\nconst int kDefineCount = " + QByteArray::number(index.defines.size()) + ";\n\n";
    text += "const Head kHeads[] = {\n";
    for (const zor::ResourceIndex::Head& h : index.heads)
        text += "    {'" + QByteArray(1, h.kind) + "', " + zor::generated::Literal(h.key.toUtf8()) + ", " +
                QByteArray::number(h.script) + "},\n";
    text += "    {0, nullptr, 0}};\nconst int kHeadCount = " + QByteArray::number(index.heads.size()) + ";\n\n";
    text += "const char* const kErrors[] = {\n";
    for (const QString& e : index.errors)
        text += "    " + zor::generated::Literal(e.toUtf8()) + ",\n";
    text += "    nullptr};\nconst int kErrorCount = " + QByteArray::number(index.errors.size()) + ";\n\n";
    text += "}  // namespace zor::embeddedscripts\n";

    return zor::generated::WriteIfChanged("zor_resource_index", output, text);
}
