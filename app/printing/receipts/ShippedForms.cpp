#include "printing/receipts/ShippedForms.h"

#include "foundation/util/Registry.h"

#include <QCoreApplication>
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
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/zor/forms"));
}

QString ShippedReceiptForm()
{
    const QString local = CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    QStringList folders;
    if (!local.isEmpty())
        folders << local;
    folders << StockFormsFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(ShippedReceiptFileName());
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

}  // namespace zor::printing
