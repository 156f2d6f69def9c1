// The filter dialogs: the word's bits in and out of the check boxes, the
// pairs that exclude each other, the club and team by their exact names,
// the ranges' bounds, and the club filter locked for teams of districts.
// With ZOR_SCREENSHOT_DIR set, pictures of the three dialogs are written there.

#include "ResourceIds.h"
#include "PlayersFixture.h"

#include "players/ui/FilterDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace playerstest;
using namespace players::filter;

// Each test works on its own tournament file, opened in a document the fixture holds, with one
// team in class 10 and one in class 11. A test presets the dialog's public members, calls
// Create(), works the controls through check(), SetDlgItemText() and ok(), and reads the result
// from the same members. Presets must be written before Create(), and an expected message box must
// be scripted on port before the click that raises it.
class FilterDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document. With auto-delete on, a document in the MFC manner
        // deletes itself on closing, and the pointer would then delete it a second time.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        tourneytest::WriteTourney(*doc, {});
        WriteChampionship(doc->GetDatabase());
        AddRow(doc->GetDatabase(), "Teams", {{"ID", L(501)}, {"Name", T("TTC Neustadt I")}, {"ClassID", L(10)}});
        AddRow(doc->GetDatabase(), "Teams", {{"ID", L(502)}, {"Name", T("TSV Bergheim I")}, {"ClassID", L(11)}});
    }
    void TearDown() override
    {
        // The document goes first, while the port and the settings it may still use are there;
        // only then is the script checked for boxes that were never asked.
        doc.reset();
        port.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // setChecked() changes the box without a click signal, so the dialog is told by hand with
    // BN_CLICKED; without that its pairs and edits would not react. A missing control ends only
    // this helper, and the test runs on.
    static void check(CDialog& dlg, int id, bool on)
    {
        auto* box = dlg.GetDlgItem<QAbstractButton>(id);
        ASSERT_NE(box, nullptr) << id;
        box->setChecked(on);
        dlg.SendNotify(id, BN_CLICKED);
    }
    static bool checked(CDialog& dlg, int id) { return dlg.IsDlgButtonChecked(id) == 1; }
    // False for a disabled control and also for one the dialog does not have, so a false result
    // alone does not show that the control exists.
    static bool enabled(CDialog& dlg, int id) { return dlg.HasDlgItem(id) && dlg.GetDlgItem(id)->isEnabled(); }
    void ok(CFilterDlg& dlg) { dlg.SendNotify(IDOK, BN_CLICKED); }
    void picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Shown and given its events first, so the layout is done before the grab. The directory
        // must exist already, since save() does not create it.
        w->show();
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }

    zortest::ScriptedUiPort port;
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(FilterDlgTest, TheWordPresetsTheBoxesAndComesBackFromThem)
{
    CIndivPlayersFilterDlg dlg(doc.get());
    dlg.m_dwFilter = Singles | NotPresent | Waiting | TTRRange;
    dlg.m_nTTRFrom = 1200;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(checked(dlg, 1661));
    EXPECT_TRUE(checked(dlg, 1668));
    EXPECT_TRUE(checked(dlg, 1355));
    EXPECT_TRUE(checked(dlg, 1374));
    EXPECT_FALSE(checked(dlg, 1662));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PF_TTR_FROM), QStringLiteral("1200"));
    EXPECT_TRUE(enabled(dlg, 1688));
    EXPECT_FALSE(enabled(dlg, 1690)) << "birth years are off";
    EXPECT_FALSE(enabled(dlg, 1681)) << "no club filter";

    // The other box of a pair is cleared; a range box enables its edits.
    check(dlg, 1662, true);
    EXPECT_FALSE(checked(dlg, 1661));
    check(dlg, 1667, true);
    EXPECT_FALSE(checked(dlg, 1668));
    check(dlg, 1351, true);
    EXPECT_TRUE(enabled(dlg, 1690));
    dlg.SetDlgItemText(IDC_PF_BIRTH_FROM, QStringLiteral("2010"));
    dlg.SetDlgItemText(IDC_PF_BIRTH_TO, QStringLiteral("2012"));
    check(dlg, 1374, false);
    ok(dlg);
    // The word began as Singles, NotPresent, Waiting and TTRRange. The first two were replaced by
    // their opposites, BirthYears was ticked, TTRRange unticked, and Waiting, never touched, has
    // to come through unchanged.
    EXPECT_EQ(dlg.m_dwFilter, NoSingles | Present | Waiting | BirthYears);
    EXPECT_EQ(dlg.m_nBirthFrom, 2010);
    EXPECT_EQ(dlg.m_nBirthTo, 2012);
}

TEST_F(FilterDlgTest, ClubAndTeamCountOnlyWithTheirExactNames)
{
    CTeamPlayersFilterDlg dlg(doc.get());
    // Narrows the team list to class 10, which leaves team 501 and drops 502 of class 11. It has
    // to be set before Create(), when the list is filled.
    dlg.m_lClassID = 10;
    ASSERT_TRUE(dlg.Create());
    auto* teams = dlg.GetDlgItem<QComboBox>(IDC_PF_TEAM_LIST);
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->count(), 1) << "only the class's teams";
    EXPECT_FALSE(dlg.HasDlgItem(IDC_PF_PRESENT)) << "no flag pairs for team players";
    check(dlg, 1679, true);
    check(dlg, 1680, true);
    // setEditText() types a text without choosing an entry, so the id has to be found from the
    // text on OK. "TSV Bergheim" gives club 3; "TTC Neustadt" is only the beginning of "TTC
    // Neustadt I", so the team id is -1 and its bit is dropped, though the typed text is kept.
    dlg.GetDlgItem<QComboBox>(IDC_PF_CLUB_LIST)->setEditText(QStringLiteral("TSV Bergheim"));
    teams->setEditText(QStringLiteral("TTC Neustadt"));  // not the whole name
    ok(dlg);
    EXPECT_EQ(dlg.m_lClubID, 3);
    EXPECT_EQ(dlg.m_lTeamID, -1);
    EXPECT_EQ(dlg.m_dwFilter, Club) << "the team names none";
    EXPECT_EQ(dlg.m_strTeam, QStringLiteral("TTC Neustadt"));

    CIndivPlayersFilterDlg other(doc.get());
    other.m_dwFilter = Club;
    // One blank at the end is enough to miss the name: the id becomes -1 and the preset Club bit
    // is taken out, leaving 0.
    other.m_strClub = QStringLiteral("TSV Bergheim ");
    ASSERT_TRUE(other.Create());
    ok(other);
    EXPECT_EQ(other.m_lClubID, -1);
    EXPECT_EQ(other.m_dwFilter, 0u);
}

TEST_F(FilterDlgTest, RangesOutsideTheirBoundsKeepTheDialogOpen)
{
    CIndivPlayersFilterDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    check(dlg, 1374, true);
    dlg.SetDlgItemText(IDC_PF_TTR_TO, QStringLiteral("12000"));
    // 12000 is above the limit of 9999 for a single player. The box comes up inside ok(), so it is
    // scripted before that call.
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("9999")));
    ok(dlg);
    EXPECT_EQ(dlg.m_dwFilter, 0u) << "nothing taken";

    CTeamsFilterDlg teams(doc.get());
    ASSERT_TRUE(teams.Create());
    check(teams, 1374, true);
    teams.SetDlgItemText(IDC_PF_TTR_TO, QStringLiteral("12000"));
    ok(teams);
    EXPECT_EQ(teams.m_nTTRTo, 12000) << "team ratings are sums";
    EXPECT_EQ(teams.m_dwFilter, TTRRange);
}

TEST_F(FilterDlgTest, TeamsOfDistrictsCannotFilterByClub)
{
    doc->SetTeamKind(TEAM_KIND_DISTRICTS);
    CTeamsFilterDlg dlg(doc.get());
    // Club is preset on purpose although the kind of teams rules it out: the box must come up
    // clear and locked, and OK must return Paid alone.
    dlg.m_dwFilter = Club | Paid;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(enabled(dlg, 1679));
    EXPECT_FALSE(checked(dlg, 1679));
    EXPECT_TRUE(checked(dlg, 1669));
    ok(dlg);
    EXPECT_EQ(dlg.m_dwFilter, Paid);
}

TEST_F(FilterDlgTest, Pictures)
{
    // Also without a picture directory this checks that the three dialogs can be created, since
    // picture() then returns at once.
    CIndivPlayersFilterDlg indiv(doc.get());
    indiv.m_dwFilter = Singles | Present | Club | TTRRange;
    indiv.m_strClub = QStringLiteral("TTC Neustadt");
    indiv.m_nTTRFrom = 1200;
    ASSERT_TRUE(indiv.Create());
    picture(&indiv, "players-filter.png");
    CTeamPlayersFilterDlg team(doc.get());
    ASSERT_TRUE(team.Create());
    picture(&team, "teamplayers-filter.png");
    CTeamsFilterDlg teams(doc.get());
    ASSERT_TRUE(teams.Create());
    picture(&teams, "teams-filter.png");
}

}  // namespace
