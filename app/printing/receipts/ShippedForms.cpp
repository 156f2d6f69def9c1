/*
 * Finds the forms that ship with the program, first beside the configured template database, else
 * under the installation's share folder.
 */
#include "printing/receipts/ShippedForms.h"

#include "foundation/util/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace zor::printing {

QString ShippedReceiptFileName()
{
    return QStringLiteral("TemplateQuittung.qit");
}

QString StockFormsFolder(const QString& programFolder)
{
    const QString database = CRegistry().RegGetString(QStringLiteral("DatabaseTemplate"), QString());
    if (!database.isEmpty()) {
        const QString beside = QFileInfo(database).absolutePath() + QStringLiteral("/forms");
        if (QFileInfo(beside).isDir())
            return beside;
    }
    // cleanPath folds the "..": a program folder /opt/zor/bin gives /opt/zor/share/zor/forms.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/zor/forms"));
}

}  // namespace zor::printing
