// "Konfiguration > Q-TTR-Liste..." in the program window without a tournament
// opens the Q-TTR list editor; Escape closes it at once while it shows no rows.

#include "clubs/ui/QTTRListDlg.h"

#include "support/ProgramFixture.h"
#include "shell/ui/MainFrame.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qttrlistmenutest {

class QTTRListMenuTest : public zortest::ProgramFixture
{};

TEST_F(QTTRListMenuTest, TheConfigurationMenuOpensTheEditor)
{
    QAction* item = nullptr;
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Konfiguration"))
            for (QAction* a : top->menu()->actions())
                if (a->text() == QStringLiteral("&Q-TTR-Liste..."))
                    item = a;
    ASSERT_NE(item, nullptr);
    QString title;
    QTimer::singleShot(0, frame, [&] {
        auto* dlg = qobject_cast<CQTTRListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        picture(dlg, "qttr-list-empty.png");
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_EQ(title, QStringLiteral("Q-TTR-Liste"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace qttrlistmenutest
