// Qt's own dialogs speak German once the program's start-up installed Qt's translations.

#include "ui/QtTranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(QtTranslationsTest, QtsOwnDialogTextsAreGerman)
{
    ASSERT_TRUE(zor::InstallQtTranslations()) << "Qt's translations are missing (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(zor::InstallQtTranslations()) << "a second call keeps the one translator";
}
