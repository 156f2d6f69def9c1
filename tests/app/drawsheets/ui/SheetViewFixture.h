#pragma once
// The draw-sheet view in the program window, opened through "Spielpläne..." on
// a tournament file, as the view, simulation and picture tests use it.

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/TournamentBuilder.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "ResourceIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPoint>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace sheetviewtest {

class SheetViewFixture : public zortest::ProgramFixture
{
protected:
    explicit SheetViewFixture(QSize window) : ProgramFixture(window) {}

    // Opens the file and the view as the menu does (the command's state first);
    // the view fills the window area, maximized or as a sized child window.
    void OpenSheetView(const zortest::TournamentBuilder& file, bool maximized = false)
    {
        // The start-up picture's window under a test display gives a scale far from a
        // usual screen's; the sheets are looked at as a usual screen shows them.
        CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("DpiScale"), 100);
        doc = openFile(file);
        ASSERT_TRUE(doc);
        path = doc->GetPathName();
        QAction* open = frame->Router()->Action(ID_VIEW_MATCHPLANS);
        frame->Router()->UpdateAction(open);
        ASSERT_TRUE(open->isEnabled());
        open->trigger();
        QCoreApplication::processEvents();
        view = doc->GetView<CMatchPlanDisplayView>();
        ASSERT_TRUE(view);
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                if (maximized) {
                    sub->showMaximized();
                } else {
                    sub->setGeometry(frame->MdiArea()->viewport()->rect());
                    if (auto* child = qobject_cast<CMDIChildWnd*>(sub))
                        frame->MDIActivate(child);
                }
                break;
            }
        }
        QCoreApplication::processEvents();
    }

    // The competition chosen in the first box as the user chooses it; compID,
    // when not 0, is the one the view must then show.
    void choose(const char* name, long compID = 0)
    {
        QComboBox* box = view->CompetitionBox();
        const int index = box->findText(QString::fromUtf8(name));
        ASSERT_GE(index, 0) << name;
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        view->Sheet()->repaint();
        QCoreApplication::processEvents();
        if (compID != 0) {
            ASSERT_EQ(view->Data().facts.m_CompID, compID);
        }
    }

    // The centre of the laid-out rectangle of a participant or a (signed) game.
    QPoint nameAt(long entry) const
    {
        const auto& d = view->Layout();
        const int i = d.m_PartIDs.indexOf(entry);
        return i >= 0 && i < d.m_PosRects.size() ? d.m_PosRects[i].normalized().center() : QPoint(-1, -1);
    }
    QPoint gameAt(long recorded) const
    {
        const auto& d = view->Layout();
        const int i = d.m_GameIDs.indexOf(recorded);
        return i >= 0 && i < d.m_GameRects.size() ? d.m_GameRects[i].normalized().center() : QPoint(-1, -1);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_GE(at.x(), 0);
        view->ScrollArea()->ensureVisible(at.x(), at.y());
        QTest::mouseClick(view->Sheet(), button, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // A right click at the point; inspect sees the context menu while it is open.
    void rightClick(QPoint at, const std::function<void(QMenu*)>& inspect)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            seen = menu != nullptr;
            if (menu) {
                inspect(menu);
                menu->close();
            }
        });
        click(at, Qt::RightButton);
        EXPECT_TRUE(seen) << "no context menu";
    }

    CZorDoc* doc = nullptr;
    QString path;
    CMatchPlanDisplayView* view = nullptr;
};

}  // namespace sheetviewtest
