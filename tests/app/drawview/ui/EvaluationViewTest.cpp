// The draw view in the program window: opened from the menu, the prompt of
// the empty view, a competition chosen, drawn and taken over through the
// view's commands, and the arrow buttons. With ZOR_SCREENSHOT_DIR set,
// pictures of the view before and after a draw of 24 players from 8 clubs
// are written there.

#include "app/document/DocTestUtil.h"
#include "app/tournament/TourneyFixture.h"

#include "drawview/ui/EvaluationView.h"

#include "shell/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/document/Kinds.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListRequest.h"
#include "drawview/ui/RoundCountDlg.h"
#include "StringIds.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zordoctest::AddRow;
using zortest::Expect;

COleVariant L(long v)
{
    return COleVariant(v);
}
COleVariant S(int v)
{
    return COleVariant(short(v));
}
COleVariant T(const QString& v)
{
    return COleVariant(v);
}

class EvaluationViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        app = std::make_unique<CZorApp>();
        ASSERT_TRUE(app->InitInstance(QStringList()));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1280, 760);
        frame->show();
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        app->ExitInstance();
        app.reset();
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // 24 players of 8 clubs in the men's class and its elimination competition.
    CZorDoc* openTournament()
    {
        const QString path = zortest::NewTournamentFile(QStringLiteral("Kreismeisterschaften.zorx"));
        {
            CZorDoc prep;
            prep.m_bAutoDelete = false;
            if (!prep.OnOpenDocument(path))
                return nullptr;
            tourneytest::TourneyData data;
            data.title = QStringLiteral("Kreismeisterschaften");
            data.subtitle = QStringLiteral("Herren");
            tourneytest::WriteTourney(prep, data);
            CDaoDatabase* db = prep.GetDatabase();
            AddRow(db, "Classes", {{"ID", L(1)}, {"Name", T(QStringLiteral("Herren A"))},
                                   {"SingleCompetition", COleVariant::Bool(true)}});
            const char* clubs[] = {"TTC Altdorf", "SV Bergheim", "TSV Chamerau", "DJK Dorfen",
                                   "TV Eching",   "SC Freising", "TTF Garching", "SpVgg Hallbergmoos"};
            const char* districts[] = {"Nord", "Nord", "Ost", "Ost", "Süd", "Süd", "West", "West"};
            for (int c = 0; c < 8; ++c)
                AddRow(db, "Clubs", {{"ID", L(c + 1)}, {"Name", T(QString::fromUtf8(clubs[c]))},
                                     {"District", T(QString::fromUtf8(districts[c]))},
                                     {"Region", T(QStringLiteral("Oberbayern"))}});
            const char* names[] = {"Bauer",   "Huber",  "Wagner",  "Maier",   "Schmid", "Fischer",
                                   "Weber",   "Becker", "Hofmann", "Koch",    "Richter", "Klein",
                                   "Wolf",    "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger",
                                   "Hartmann", "Lange", "Werner",  "Krause",  "Lehmann", "Köhler"};
            const char* first[] = {"Andreas", "Bernd", "Christian", "Daniel", "Erik", "Florian"};
            for (int i = 0; i < 24; ++i)
                AddRow(db, "Persons", {{"ID", L(i + 1)}, {"Name", T(QString::fromUtf8(names[i]))},
                                       {"PreName", T(QString::fromLatin1(first[i % 6]))}, {"ClubID", L(i % 8 + 1)},
                                       {"ClassID", L(1)}, {"Present", COleVariant::Bool(true)},
                                       {"PlaysSingle", COleVariant::Bool(true)},
                                       {"TTRValue", L(1850 - i * 23)}});
            AddRow(db, "Competitions", {{"ID", L(100)}, {"Name", T(QStringLiteral("Herren A Einzel"))},
                                        {"CommonName", T(QStringLiteral("Herren A Einzel"))}, {"ClassID", L(1)},
                                        {"CompType", S(COMP_TYPE_SINGLES)}, {"PlayMode", S(PLAY_MODE_KO)},
                                        {"WinSets", S(3)}});
            prep.CloseDatabase();
        }
        return app->OpenDocumentFile(path);
    }
    CEvaluationView* openView(CZorDoc* doc)
    {
        frame->Router()->Execute(shellcmd::ID_VIEW_DRAW);
        QCoreApplication::processEvents();
        auto* view = doc->GetView<CEvaluationView>();
        for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->setGeometry(frame->MdiArea()->viewport()->rect());
                if (auto* child = qobject_cast<CMDIChildWnd*>(sub))
                    frame->MDIActivate(child);
                QCoreApplication::processEvents();
                break;
            }
        QCoreApplication::processEvents();
        return view;
    }
    void picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<CZorApp> app;
    CMainFrame* frame = nullptr;
};

TEST_F(EvaluationViewTest, DrawsAndTakesOverFromTheMenu)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CEvaluationView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->EntrantList()->isVisible()) << "the empty view shows its prompt";
    picture(frame, "drawview-empty.png");

    ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Einzel")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->EntrantList()->isVisible());
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 24);
    EXPECT_EQ(view->PositionList()->GetItemCount(), 32);
    picture(view, "drawview-before.png");

    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    frame->Router()->Execute(32812);  // Starten
    QCoreApplication::processEvents();
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 0);
    int placed = 0;
    for (int r = 0; r < view->PositionList()->GetItemCount(); ++r)
        if (view->PositionList()->GetItemID(r) > 0)
            ++placed;
    EXPECT_EQ(placed, 24);
    picture(view, "drawview-after.png");

    frame->Router()->Execute(32813);  // Übernehmen
    QCoreApplication::processEvents();
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Games"), 31);
    picture(view, "drawview-taken-over.png");

    // Taking a player back with the left arrow.
    auto* board = view->Board();
    board->Positions().Select(board->Positions().FindID(view->PositionList()->GetItemID(0) > 0
                                                            ? view->PositionList()->GetItemID(0)
                                                            : view->PositionList()->GetItemID(1)));
    view->ShowBoard();
    auto buttons = view->findChildren<QToolButton*>();
    QToolButton* back = nullptr;
    for (QToolButton* b : buttons)
        if (b->arrowType() == Qt::LeftArrow)
            back = b;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 1);
}

TEST_F(EvaluationViewTest, RoundCountDialogKeepsItsLimits)
{
    RoundCountRequest request;
    request.group = QStringLiteral("Alle Gruppen");
    request.value = 5;
    request.min = 4;
    request.max = 7;
    CRoundCountDlg dlg(frame);
    dlg.m_strGroup = request.group;
    dlg.m_nValue = request.value;
    dlg.m_nMin = request.min;
    dlg.m_nMax = request.max;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Schweizer System - Alle Gruppen"));
    dlg.show();
    picture(&dlg, "drawview-roundcount.png");
    // A count below the rounds with results is refused with the standard range message.
    dlg.SetDlgItemText(1001, QStringLiteral("3"));
    ui.ExpectBox(Expect());
    EXPECT_FALSE(dlg.UpdateData(true));
    dlg.SetDlgItemText(1001, QStringLiteral("6"));
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_nValue, 6);
}

TEST_F(EvaluationViewTest, SeedingListFromTheMenuThenApplied)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CEvaluationView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Einzel")));
    QCoreApplication::processEvents();
    CDaoDatabase* db = doc->GetDatabase();
    auto idOfSeed = [db](int k) {
        return zordoctest::FieldOf(db, "CompPlayers", QStringLiteral("SetPosition = %1").arg(k), "ID").ToLong();
    };
    // "Setzliste erstellen...": the automatic list by rating comes first, a quarter of the 32 positions.
    long first = 0;
    long second = 0;
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        EXPECT_EQ(r.count, 8);
        EXPECT_EQ(r.maxCount, 24);
        first = idOfSeed(1);
        second = idOfSeed(2);
        r.count = 2;
        r.ids = {second, first};
    });
    frame->Router()->Execute(33231);
    QCoreApplication::processEvents();
    ASSERT_GT(first, 0);
    EXPECT_EQ(idOfSeed(1), second);
    EXPECT_EQ(idOfSeed(2), first);
    EXPECT_EQ(zordoctest::CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")), 2);

    // "Setzliste anwenden": seed 1 on top of the bracket, seed 2 at its bottom.
    frame->Router()->Execute(33232);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->PositionList()->GetItemID(0), second);
    EXPECT_EQ(view->PositionList()->GetItemID(31), first);
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 22);
}

}  // namespace
