#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace zor {

bool InstallQtTranslations()
{
    // The translator is the application object's child: it is installed once per application.
    const QString name = QStringLiteral("zorQtTranslations");
    if (QCoreApplication::instance()->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(name);
    // "qt_de" pulls in qtbase_de and the other modules' files that exist.
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"), dir) &&
        !translator->load(QStringLiteral("qtbase_de"), dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace zor
