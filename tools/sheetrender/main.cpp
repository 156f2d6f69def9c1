// zor_sheetrender: one competition's draw sheet of a tournament file as a PNG
// or a PDF page, every page drawn looked at by the layout checker (findings
// on stdout, exit code 5; docs/subsystems/drawsheets.md).

#include "drawsheets/ui/SheetRender.h"
#include "ui/DialogUnits.h"
#include "runtime/Program.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    // A tool for terminals and scripts: no window system needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zor::CProgram program;
    QApplication::setApplicationName(QStringLiteral("Zor"));
    QApplication::setOrganizationName(QStringLiteral("Mirexa"));
    zor::InstallFontSubstitutions();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    QTextStream err(stderr);
    QTextStream out(stdout);
    return zor::drawsheets::RunSheetRender(args, err, &out);
}
