// Build step: writes the forms the program ships (app/forms/stock) into a
// folder, share/zor/forms of the build tree, which the install rules copy.
// Usage: zor_make_forms FOLDER

#include "forms/stock/StockForms.h"
#include "runtime/Program.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zor_make_forms FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (zor::forms::StockForm& stock : zor::forms::StockForms()) {
        const QString path = QDir(folder).filePath(stock.fileName);
        if (const quint32 rc = stock.form.SaveAs(path)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(graphics::CDocFormDef::ErrorText(rc, path)));
            return 1;
        }
    }
    return 0;
}
