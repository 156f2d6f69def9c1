// Two tournaments open, one closed by "Datei/Schließen" chosen in the menu:
// the main window's title names the tournament that stays, and the window
// menu lists only its windows, with plain and maximised windows, with the
// form designer open over the closed tournament, and while a window of its
// own (a modeless dialog) is the active one, when Qt activates no other MDI
// window by itself and a maximised window that goes puts its old title back.

#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "support/ProgramFixture.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/TournamentBuilder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

QString plain(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

struct CloseCase
{
    const char* name;
    bool maximized;
    bool formDesigner;  // the form designer is the active window of the tournament that closes
    bool toolWindow;    // a window of its own (a modeless dialog) has the activation
};

class CloseOfTwoTest : public zortest::ProgramFixture, public ::testing::WithParamInterface<CloseCase>
{
protected:
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(2);
        }
    }

    QMenu* topMenu(const QString& title)
    {
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu() && a->isVisible() && plain(a->text()) == title)
                return a->menu();
        return nullptr;
    }

    // The menu opened as the user opens it and the item chosen with the keys.
    void choose(const QString& top, const QString& item)
    {
        QMenu* menu = topMenu(top);
        ASSERT_NE(menu, nullptr) << top.toStdString();
        frame->Router()->UpdateAll();
        menu->popup(frame->mapToGlobal(QPoint(40, 30)));
        settle();
        QAction* found = nullptr;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && plain(a->text()) == item)
                found = a;
        ASSERT_NE(found, nullptr) << item.toStdString();
        ASSERT_TRUE(found->isEnabled()) << item.toStdString();
        menu->setActiveAction(found);
        QTest::keyClick(menu, Qt::Key_Return);
        settle();
    }

    // The windows the window menu lists, the active one marked with "*".
    QStringList windowList()
    {
        QMenu* menu = topMenu(QStringLiteral("Fenster"));
        if (!menu)
            return {QStringLiteral("(kein Fenstermenü)")};
        frame->Router()->UpdateAll();
        menu->popup(frame->mapToGlobal(QPoint(40, 30)));
        settle();
        QStringList listed;
        for (QAction* a : menu->actions()) {
            const unsigned id = a->data().toUInt();
            if (a->isVisible() && id >= ID_WINDOW_LIST_FIRST && id <= ID_WINDOW_LIST_LAST)
                listed << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        }
        menu->hide();
        settle();
        return listed;
    }

    void maximizeActive()
    {
        if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
            child->showMaximized();
        settle();
    }

    QString formFile()
    {
        const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("Sieger.urk"));
        graphics::CDocFormDef form;
        auto line = std::make_unique<graphics::CTextObject>();
        line->SetText(QStringLiteral("Urkunde"));
        line->SetFontHeight(-1000);
        line->SetRect(graphics::WinRect{10490, -8490, 10510, -8510});
        form.Add(std::move(line));
        EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        return path;
    }
};

TEST_P(CloseOfTwoTest, TheTitleAndTheWindowListKeepOnlyTheTournamentThatStays)
{
    const CloseCase& c = GetParam();
    const QString keptPath = zortest::TournamentBuilder(QStringLiteral("Einzel.zorx")).Build();
    const QString form = formFile();
    const QString closedPath = zortest::TournamentBuilder(QStringLiteral("Mannschaft.zorx"))
                                   .Sql(QStringLiteral("UPDATE Configuration SET TourneyTitle = 'Pokal'"))
                                   .Write([form](CZorDoc& doc) { doc.Files().SetDocFormName(form, 1); })
                                   .Build();
    ASSERT_FALSE(keptPath.isEmpty() || closedPath.isEmpty());
    CZorDoc* kept = app->OpenDocumentFile(keptPath);
    ASSERT_NE(kept, nullptr);
    if (c.maximized)
        maximizeActive();
    CZorDoc* closed = app->OpenDocumentFile(closedPath);
    ASSERT_NE(closed, nullptr);
    if (c.maximized)
        maximizeActive();
    kept->EnableViewCommands(true);
    closed->EnableViewCommands(true);
    if (c.formDesigner) {
        choose(QStringLiteral("Konfiguration"), QStringLiteral("Urkundenformular"));
        ASSERT_EQ(frame->MDIGetActive()->windowTitle(), QStringLiteral("Urkundenformular - Sieger.urk"));
    }
    ASSERT_EQ(frame->GetActiveChildDocument(), closed);
    ASSERT_TRUE(frame->windowTitle().contains(QStringLiteral("Mannschaft.zorx"))) << frame->windowTitle().toStdString();
    picture(c.formDesigner ? "close-of-two-before-form.png" : "close-of-two-before.png");

    QPointer<CZorDoc> watch(closed);
    QDialog tool(frame);
    if (c.toolWindow) {
        tool.show();
        QApplication::setActiveWindow(&tool);
        settle();
    }
    choose(QStringLiteral("Datei"), QStringLiteral("Schließen"));
    ASSERT_TRUE(watch.isNull()) << "the tournament closed";
    picture(c.formDesigner ? "close-of-two-after-form.png" : "close-of-two-after.png");

    ASSERT_EQ(frame->GetActiveChildDocument(), kept) << "the tournament that stays is the active one";
    const QString title = QStringLiteral("Zor2020 - %1").arg(QDir::toNativeSeparators(keptPath));
    // Qt may add a maximised window's caption in brackets.
    const QString shown = frame->windowTitle();
    EXPECT_TRUE(shown == title || (c.maximized && shown == QStringLiteral("%1 - [Einzel.zorx - Turnier]").arg(title)))
        << shown.toStdString();
    EXPECT_EQ(windowList(), QStringList{QStringLiteral("&1 Einzel.zorx - Turnier *")});

    // Closing the last one gives the program's name back.
    choose(QStringLiteral("Datei"), QStringLiteral("Schließen"));
    EXPECT_TRUE(frame->GetChildFrames().isEmpty());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zor2020"));
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseOfTwoTest,
                         ::testing::Values(CloseCase{"Plain", false, false, false},
                                           CloseCase{"Maximized", true, false, false},
                                           CloseCase{"PlainFormDesigner", false, true, false},
                                           CloseCase{"MaximizedFormDesigner", true, true, false},
                                           CloseCase{"ToolWindowActive", false, false, true},
                                           CloseCase{"MaximizedFormDesignerToolWindowActive", true, true, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
