// The configuration dialogs and pages driven through their controls, and
// their pictures. With ZOR_SCREENSHOT_DIR set, pictures are written there:
//   mkdir -p /tmp/shots && export ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/bin/test_app_competitions_config_ui --gtest_filter='Pictures*'

#include "app/document/DocTestUtil.h"
#include "ResourceIds.h"

#include "competitions/config/ui/CompConfDlg.h"
#include "competitions/config/ui/CompConfigPage.h"
#include "competitions/config/ui/TeamKindConfDlg.h"
#include "competitions/config/ui/TeamPlaySystemDlg.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ItemList.h"
#include "ui/ListHelpers.h"
#include "ui/WindowUtil.h"
#include "stringids/compconfig.h"

#include <vector>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

using namespace zordoctest;
using namespace zor::compconf;

namespace {

// Adds an empty local data folder to the document, so that the user's systems offered by the
// dialogs are exactly the files a test writes. A test has to write its files before it creates the
// dialog.
class CompConfDialogsTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
        folder = zortest::TempRoot() + "/local";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        SetProfileString("Settings", "ZorLocalPath", folder);
    }

    // Works in two steps: AddRow creates the row with ID and name, then a recordset on that row
    // writes the caller's extra fields. Fields not named in the list stay as the new row has them,
    // which several tests rely on for their unanswered questions.
    void AddCompetition(long id, const std::vector<std::pair<const char*, COleVariant>>& more)
    {
        AddRow(db, "Competitions", {{"ID", COleVariant(id)}, {"Name", COleVariant("Herren A")}});
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, "[Competitions]");
        // DAO accepts field values only between Edit and Update, and without Update the changes
        // would be lost.
        rs.Edit();
        for (const auto& v : more)
            rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
        rs.Update();
    }

    std::unique_ptr<CCompetitionsSet> Competition(long id)
    {
        auto set = std::make_unique<CCompetitionsSet>(doc.get(), db);
        set->m_strFilter = QStringLiteral("ID = %1").arg(id);
        set->Open();
        return set;
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
    QString folder;
};

// Selects the entry with this item value as the user would.
void Choose(CDialog& dlg, int id, int value)
{
    auto* box = dlg.GetDlgItem<QComboBox>(id);
    ASSERT_TRUE(box);
    SelectByValue(box, value);
    // Selecting in the box from code is followed by the notification the dialog's handler waits
    // for, so dependent controls are refreshed as after a user's choice. A missing box ends only
    // this helper, since a fatal assertion just returns from the function it stands in.
    dlg.SendNotify(id, CBN_SELCHANGE);
}

// A vector, not an initializer list: the list's array would die with this function.
std::vector<std::pair<const char*, COleVariant>> RankingRecord()
{
    // Groups followed by groups, with results taken over and loser rounds played: this combination
    // is what an individual tournament shows as the ranking choice.
    return {{"PlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
            {"NextPlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
            {"TakeOverResults", COleVariant(true)},
            {"LooserRounds", COleVariant(true)},
            {"WinSets", COleVariant(short(3))},
            {"NextWinSets", COleVariant(short(3))}};
}

}  // namespace

TEST_F(CompConfDialogsTest, TheRankingRecordOpensAsRankingInIndividualAndAsGroupsInTeamTournaments)
{
    AddCompetition(1, RankingRecord());
    auto set = Competition(1);
    CIndivCompConfDlg indiv(doc.get());
    // The dialog holds a plain pointer to the set. The set is therefore declared first and
    // destroyed last, and it has to be assigned before Create, which fills the controls from the
    // record.
    indiv.m_pCompSet = set.get();
    ASSERT_TRUE(indiv.Create());
    EXPECT_EQ(SelectedValue(indiv.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)), kGroupsRanking);
    EXPECT_TRUE(indiv.IsDlgButtonChecked(IDC_CC_TAKEOVER_YES));
    EXPECT_TRUE(indiv.IsDlgButtonChecked(IDC_CC_LOOSER_YES));

    CTeamCompConfDlg team(doc.get());
    team.m_pCompSet = set.get();
    ASSERT_TRUE(team.Create());
    // The same record gives kGroups here, not the ranking choice: the kind of tournament, not the
    // stored data, decides how it is shown.
    EXPECT_EQ(SelectedValue(team.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)), kGroups);
    EXPECT_EQ(team.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)->count(), 13);
}

// The individual dialog's question names the kind of competition it is about.
TEST_F(CompConfDialogsTest, TheSystemQuestionNamesTheCompetitionType)
{
    const struct
    {
        short compType;
        const char* question;
    } cases[] = {
        {COMP_TYPE_SINGLES, "Welches Austragungssystem soll in dem Einzel-Wettbewerb verwendet werden?"},
        {COMP_TYPE_DOUBLES, "Welches Austragungssystem soll in dem Doppel-Wettbewerb verwendet werden?"},
        {COMP_TYPE_MIXED, "Welches Austragungssystem soll in dem Mixed-Wettbewerb verwendet werden?"},
        {COMP_TYPE_TEAM, "Welches Austragungssystem soll in dem -Wettbewerb verwendet werden?"},
    };
    long id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compType);
        // Counting up before use gives each round its own row, 21 to 24, all within the one
        // document.
        AddCompetition(++id, {{"CompType", COleVariant(c.compType)}});
        auto set = Competition(id);
        CIndivCompConfDlg dlg(doc.get());
        dlg.m_pCompSet = set.get();
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CC_QUESTION_SYSTEM), QString::fromUtf8(c.question));
    }
}

TEST_F(CompConfDialogsTest, OpeningClearsTheAnswersOfDisabledQuestions)
{
    // Groups + elimination: the take-over question does not apply.
    AddCompetition(5, {{"PlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
                       {"NextPlayMode", COleVariant(short(PLAY_MODE_KO))},
                       {"LooserRounds", COleVariant(true)}});
    auto set = Competition(5);
    CIndivCompConfDlg dlg(doc.get());
    dlg.m_pCompSet = set.get();
    ASSERT_TRUE(dlg.Create());
    // Neither button is checked, which is a third state beside yes and no: the question is
    // unanswered, not answered with no. Loser rounds do apply to groups with elimination, so the
    // stored yes stays visible.
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_CC_TAKEOVER_YES));
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_CC_TAKEOVER_NO));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CC_LOOSER_YES));
    // The record has no count for a deviating number of sets, and that reads as the standard mode.
    EXPECT_EQ(SelectedValue(dlg.GetDlgItem<QComboBox>(IDC_CC_DEVMODE)), kDevStandard);
}

// The two boxes influence each other. Choosing kKoContinued sets the placement to all places, and
// setting the placement to "Keine" then turns the system back into kKo, since continuing without
// placement matches is plain elimination. The notification sent by Choose is what triggers both
// steps.
TEST_F(CompConfDialogsTest, ContinuedEliminationPreselectsAllPlacesAndKeineSwitchesBack)
{
    AddCompetition(2, {{"PlayMode", COleVariant(short(PLAY_MODE_GROUPS))}});
    auto set = Competition(2);
    CIndivCompConfDlg dlg(doc.get());
    dlg.m_pCompSet = set.get();
    ASSERT_TRUE(dlg.Create());
    Choose(dlg, IDC_CC_SYSTEM, kKoContinued);
    EXPECT_EQ(SelectedValue(dlg.GetDlgItem<QComboBox>(IDC_CC_PLACEMENT)), kPlaceAll);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CC_TAKEOVER_YES)->isEnabled());
    Choose(dlg, IDC_CC_PLACEMENT, kPlacementKeine);
    EXPECT_EQ(SelectedValue(dlg.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)), kKo);
    // Swiss with elimination does not switch.
    Choose(dlg, IDC_CC_SYSTEM, kSwissKoContinued);
    Choose(dlg, IDC_CC_PLACEMENT, kPlacementKeine);
    EXPECT_EQ(SelectedValue(dlg.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)), kSwissKoContinued);

    // Take-over and loser rounds "Ja" on groups make the ranking choice.
    Choose(dlg, IDC_CC_SYSTEM, kGroups);
    // Both buttons of the pair are set by hand before the notification, so the handler finds a
    // consistent pair in which only one is checked.
    dlg.CheckDlgButton(IDC_CC_LOOSER_YES, 1);
    dlg.CheckDlgButton(IDC_CC_LOOSER_NO, 0);
    dlg.SendNotify(IDC_CC_LOOSER_YES, BN_CLICKED);
    dlg.CheckDlgButton(IDC_CC_TAKEOVER_YES, 1);
    dlg.CheckDlgButton(IDC_CC_TAKEOVER_NO, 0);
    dlg.SendNotify(IDC_CC_TAKEOVER_YES, BN_CLICKED);
    EXPECT_EQ(SelectedValue(dlg.GetDlgItem<QComboBox>(IDC_CC_SYSTEM)), kGroupsRanking);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CC_DEVMODE)->isVisible());
}

// OK copies a user's system chosen anew into the file before the store and writes an editable team kind
// after it, also when the store is refused (the competition has started); the record changes only when stored.
TEST_F(CompConfDialogsTest, TheTeamDialogsOkCopiesTheUsersSystemAndWritesTheKindWhateverTheStoreSays)
{
    QFile f(folder + "/321_Liga.tmpls");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("321;Liga\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n2;Doppel;A;B\r\n");
    f.close();
    // In the refused case the kind still ends as TEAM_KIND_REGIONS although the record keeps
    // system 3. In the last case the box is disabled and nothing is chosen in it, so the kind set
    // before the round has to survive the OK.
    const struct
    {
        const char* what;
        long id;
        short status;
        bool kindEditable;
        bool stored;
        int kindAfter;
    } cases[] = {
        {"refused, kind editable", 3, 2, true, false, TEAM_KIND_REGIONS},
        {"stored, kind editable", 5, 0, true, true, TEAM_KIND_REGIONS},
        {"stored, kind fixed", 6, 0, false, true, TEAM_KIND_CLUBS},
    };
    ASSERT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back in each round; otherwise the REGIONS written by the case before would hide a
        // kind that was not written.
        doc->SetTeamKind(TEAM_KIND_CLUBS);
        AddCompetition(c.id, {{"PlayMode", COleVariant(short(PLAY_MODE_KO))},
                              {"Status", c.status ? COleVariant(c.status) : COleVariant::Null()},
                              {"TeamPlaySystem", COleVariant(short(3))}});
        auto set = Competition(c.id);
        CTeamCompConfDlg dlg(doc.get());
        dlg.m_pCompSet = set.get();
        dlg.m_bTeamKindEditable = c.kindEditable;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItem(IDC_CC_TEAM_KIND)->isEnabled(), c.kindEditable);
        Choose(dlg, IDC_CC_TEAM_SYSTEM, 321);
        if (c.kindEditable)
            Choose(dlg, IDC_CC_TEAM_KIND, TEAM_KIND_REGIONS);
        // Only the refused case may show a box, so only there is one announced.
        if (!c.stored)
            ui.ExpectBox(zortest::Expect::Id(IDS_CC_COMP_STARTED));
        QWidget* ok = dlg.GetDlgItem(IDOK);
        // A real mouse click, unlike SendNotify, also needs the button to be enabled, so this
        // checks the OK state along the way.
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        // Checked within the round, so that a box that never came is reported under this case's
        // trace and not at the end of the test.
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 1) << "copied before the store, once";
        EXPECT_EQ(doc->GetTeamKind(), c.kindAfter);
        EXPECT_EQ(FieldOf(db, "Competitions", QStringLiteral("ID = %1").arg(c.id), "TeamPlaySystem").ToLong(),
                  c.stored ? 321 : 3);
        // A refused store leaves the dialog without a result, so the user can still cancel or
        // change the answers.
        EXPECT_EQ(dlg.result(), c.stored ? int(IDOK) : 0);
    }
}

// The button needs both answers: after kKo alone it stays disabled, and only system 8 enables it.
// The new row has no team system, so neither answer is there at the start.
TEST_F(CompConfDialogsTest, OkNeedsAPlaySystemChoiceAndATeamSystem)
{
    AddCompetition(4, {{"PlayMode", COleVariant::Null()}});  // no play mode yet
    auto set = Competition(4);
    CTeamCompConfDlg dlg(doc.get());
    dlg.m_pCompSet = set.get();
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    Choose(dlg, IDC_CC_SYSTEM, kKo);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());  // the team system is still missing
    Choose(dlg, IDC_CC_TEAM_SYSTEM, 8);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 4", "TeamPlaySystem").ToLong(), 8);
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 4", "PlayMode").ToLong(), PLAY_MODE_KO);
}

TEST_F(CompConfDialogsTest, TheTeamKindListFollowsTheFederationStructure)
{
    // Has to be set before Create, as the list is filled while the dialog is built.
    SetProfileInt("Settings", "FederationStructure", 1);
    CTeamKindConfDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    auto* kinds = dlg.GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND);
    // With structure 1 the list has two entries. The search below makes sure that it is the
    // district kind that is missing and not another one.
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(zor::FindStringExact(kinds, -1, QStringLiteral("Kreisauswahlmannschaften")), -1);
    Choose(dlg, IDC_CC_TEAM_KIND, TEAM_KIND_REGIONS);
    // Without doubles a team match is played to the end; the user may switch back.
    dlg.CheckDlgButton(IDC_TK_NO_DOUBLES, 1);
    dlg.SendNotify(IDC_TK_NO_DOUBLES, BN_CLICKED);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_TK_END_ALL));
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_TK_END_POINT));
    dlg.SendNotify(IDOK, BN_CLICKED);
    // OK writes to two places: the kind into the document and the doubles flag into the profile.
    // LoadTeamKindValues reads both back.
    EXPECT_EQ(doc->GetTeamKind(), TEAM_KIND_REGIONS);
    EXPECT_TRUE(LoadTeamKindValues(doc.get()).noTeamDouble);
}

// Code 5 is not among the entries 8 and 123. The box then shows no selection instead of falling
// back to the first entry, which would let the user confirm a system nobody chose; a real choice
// enables OK and replaces the 5.
TEST_F(CompConfDialogsTest, APreselectedCodeTheListLacksLeavesOkDisabled)
{
    // The dialog only points to this list, so the list is declared before it and outlives it.
    CItemList systems;
    systems.SetItemData(systems.AddString(QStringLiteral("4er-Team (Bundessystem)")), 8);
    systems.SetItemData(systems.AddString(QStringLiteral("Liga")), 123);
    CPlaySystemDlg dlg;
    dlg.m_pPlaySystems = &systems;
    dlg.m_nPlaySystem = 5;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM)->currentIndex(), -1);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    Choose(dlg, IDC_CC_TEAM_SYSTEM, 123);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.m_nPlaySystem, 123);
}

TEST_F(CompConfDialogsTest, ABuiltInSystemIsSavedOnlyUnderANewName)
{
    CTeamPlaySystemDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
    EXPECT_EQ(zor::FindStringExact(names, -1, QStringLiteral("3/4er-Team (Braunschweiger System)")), -1);
    Choose(dlg, 1529, 2);  // "3er-Team (Mod. Swaythling-Cup)"
    EXPECT_EQ(dlg.GameRows().size(), 7);
    // The fourth of the seven games is a double with the bare letters A and B, as the system has
    // only one double.
    EXPECT_EQ(dlg.GameRows()[3], (QStringList{"4", "Doppel", "A", "B"}));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TPS_DELETE)->isEnabled());

    // The selection is cleared before the text is set, so the typed name stands for a new system
    // and not for a renamed entry of the list.
    names->setCurrentIndex(-1);
    names->setEditText(QStringLiteral("Mein Pokal"));
    dlg.SendNotify(IDC_TPS_NAME, CBN_EDITCHANGE);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.SendNotify(IDOK, BN_CLICKED);
    // The built-in system had code 2; the copy gets a drawn code from 100 upwards, and the same
    // code starts the name of its file.
    ASSERT_GE(dlg.m_nCode, 100);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.tmpls")});
    ASSERT_EQ(files, QStringList{QStringLiteral("%1_Mein Pokal.tmpls").arg(dlg.m_nCode)});
}

// The question depends on how the name got there. Typed in, even in other letter case, it meets an
// existing system and is asked about; picked from the list, it is plainly the same system and is
// saved at once.
TEST_F(CompConfDialogsTest, AUsersSystemIsOverwrittenAfterTheQuestionOrWhenChosen)
{
    QFile f(folder + "/321_Liga Nord.tmpls");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("321;Liga Nord\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n");
    f.close();
    {
        CTeamPlaySystemDlg dlg(doc.get());
        ASSERT_TRUE(dlg.Create());
        auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
        // Typing completes the name; another letter case names the same system.
        names->setEditText(QStringLiteral("liga"));
        dlg.SendNotify(IDC_TPS_NAME, CBN_EDITCHANGE);
        EXPECT_EQ(names->currentText(), QStringLiteral("Liga Nord"));
        // Typed in full, so there is nothing left to complete. It still resolves to code 321, and
        // the file name checked further down keeps the spelling "Liga Nord".
        names->setEditText(QStringLiteral("LIGA NORD"));
        dlg.SendNotify(IDC_TPS_NAME, CBN_EDITCHANGE);
        dlg.AddGame(QStringLiteral("Einzel"), QStringLiteral("A2"), QStringLiteral("B2"));
        ui.Answer(IDNO, zortest::Expect::Id(IDS_TPS_EXISTS));
        dlg.SendNotify(IDOK, BN_CLICKED);
        // After No the dialog has no result yet, so the same OK can be sent again with the answer
        // Yes.
        EXPECT_EQ(dlg.result(), 0);  // still open, nothing written
        ui.Answer(IDYES, zortest::Expect::Id(IDS_TPS_EXISTS));
        dlg.SendNotify(IDOK, BN_CLICKED);
        EXPECT_EQ(dlg.m_nCode, 321);
    }
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmpls")}), QStringList{QStringLiteral("321_Liga Nord.tmpls")});

    // Chosen from the list, the system is saved again without a question.
    CTeamPlaySystemDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
    const int index = zor::FindStringExact(names, -1, QStringLiteral("Liga Nord"));
    ASSERT_GE(index, 0);
    Choose(dlg, 1529, 321);
    EXPECT_EQ(dlg.GameRows().size(), 1);  // the tournament file has no copy: the file was read
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_TPS_DELETE)->isEnabled());
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.m_nCode, 321);
}

// Only the first underscore separates code and name. Splitting at each one would list "Liga" and,
// on saving, write a second file beside the original.
TEST_F(CompConfDialogsTest, AUsersSystemWithUnderscoresKeepsItsWholeName)
{
    QFile f(folder + QString::fromUtf8("/322_Liga_Süd_2.tmpls"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split after \xbc because a hex escape takes in as many hex digits as follow,
    // and the "d" of "Süd" would be read as one of them.
    f.write("322;Liga_S\xc3\xbc"
            "d_2\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n");
    f.close();
    CTeamPlaySystemDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
    EXPECT_GE(zor::FindStringExact(names, -1, QString::fromUtf8("Liga_Süd_2")), 0);
    EXPECT_EQ(zor::FindStringExact(names, -1, QStringLiteral("Liga")), -1);
    Choose(dlg, 1529, 322);
    EXPECT_EQ(names->currentText(), QString::fromUtf8("Liga_Süd_2"));
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.m_nCode, 322);
    // Saved over its own file, not under a shortened name.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmpls")}),
              QStringList{QString::fromUtf8("322_Liga_Süd_2.tmpls")});
}

// Deleting a user's system asks with its name; No keeps it, Yes removes its
// file and its entry and leaves nothing to save or delete.
TEST_F(CompConfDialogsTest, DeletingAUsersSystemAsksAndRemovesItsFile)
{
    QFile f(folder + "/321_Liga Nord.tmpls");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("321;Liga Nord\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n");
    f.close();
    CTeamPlaySystemDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
    Choose(dlg, 1529, 321);
    // Unlike a built-in system, a chosen system of the user's may be deleted.
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TPS_DELETE)->isEnabled());
    const QString question =
        QStringLiteral("Wollen Sie das benutzerdefinierte Spielsystem 'Liga Nord' wirklich löschen?");
    // The whole question is compared, so the name in it has to be the chosen system's. The answer
    // is scripted before the button is pressed, as the box is answered while the handler runs.
    ui.Answer(IDNO, zortest::Expect::Text(question));
    dlg.SendNotify(IDC_TPS_DELETE, BN_CLICKED);
    EXPECT_TRUE(QFile::exists(folder + "/321_Liga Nord.tmpls"));
    EXPECT_GE(zor::FindStringExact(names, -1, QStringLiteral("Liga Nord")), 0);
    ui.Answer(IDYES, zortest::Expect::Text(question));
    dlg.SendNotify(IDC_TPS_DELETE, BN_CLICKED);
    EXPECT_FALSE(QFile::exists(folder + "/321_Liga Nord.tmpls"));
    EXPECT_EQ(zor::FindStringExact(names, -1, QStringLiteral("Liga Nord")), -1);
    // The deleted system must not linger as an editable copy: with the selection gone there is
    // nothing OK could save.
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TPS_DELETE)->isEnabled());
}

TEST_F(CompConfDialogsTest, GamesAreCheckedNumberedAndNeededForSaving)
{
    // The editor also works without a document.
    CTeamPlaySystemDlg dlg(nullptr);
    ASSERT_TRUE(dlg.Create());
    Choose(dlg, 1068, 3);
    Choose(dlg, 1530, 1);
    auto* names = dlg.GetDlgItem<QComboBox>(IDC_TPS_NAME);
    names->setEditText(QStringLiteral("Dreier"));
    dlg.SendNotify(IDC_TPS_NAME, CBN_EDITCHANGE);
    // A name and a team size are not enough; the first game is what enables OK.
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());  // no game yet
    dlg.AddGame(QStringLiteral("Einzel"), QStringLiteral("A1"), QStringLiteral("B2"));
    dlg.AddGame(QStringLiteral("Doppel"), QStringLiteral("A"), QStringLiteral("B"));
    // The team chosen above has three players, so A4 is no position, and the box has to quote it.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("'A4'")));
    dlg.AddGame(QStringLiteral("Einzel"), QStringLiteral("A4"), QStringLiteral("B1"));
    ui.ExpectBox(zortest::Expect::Id(IDS_TPS_MISSING_PARAM));
    dlg.AddGame(QStringLiteral("Einzel"), QString(), QStringLiteral("B1"));
    // The two rejected games leave no row and use up no number: the list still ends with game 2.
    EXPECT_EQ(dlg.GameRows(), (QList<QStringList>{{"1", "Einzel", "A1", "B2"}, {"2", "Doppel", "A", "B"}}));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());

    // Deleting every game disables saving; the empty row stays.
    dlg.Games().RemoveItem(0);
    // Index 0 again, because the second game has moved up after the first removal.
    dlg.Games().RemoveItem(0);
    EXPECT_EQ(dlg.Games().GetItemCount(), 1);
    // The rows were removed directly on the list, so the dialog is told by hand. It has to tell
    // the remaining empty row from a game, as the item count alone is 1 and not 0.
    static_cast<IRepListListener&>(dlg).OnItemDeleted(&dlg.Games(), -1, 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
}

TEST_F(CompConfDialogsTest, OnlyGeneratedRowsOfTheAssistantPageAreOpenAndStored)
{
    AssistantCompConfig assistant;
    assistant.generates[0] = true;
    // A choice for a row that is not generated. It must come through SaveToAssistant unchanged,
    // although its controls are closed.
    assistant.rows[1].choice = kGroups;  // doubles: not generated
    CIndivCompConfigPage page(doc.get(), assistant);
    ASSERT_TRUE(page.Create());
    EXPECT_TRUE(page.GetDlgItem(IDC_CC_SYSTEM)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_CC_SYSTEM_1)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_CC_SYSTEM_2)->isEnabled());
    Choose(page, 1404, kGroupsKo);
    EXPECT_TRUE(page.IsChanged());
    // A refresh of the open row leaves the closed rows closed.
    EXPECT_FALSE(page.GetDlgItem(IDC_CC_LOOSER_YES_1)->isEnabled());
    page.SaveToAssistant();
    EXPECT_EQ(assistant.rows[0].choice, kGroupsKo);
    // Row 1 keeps its kGroups: saving skips closed rows instead of writing their disabled controls
    // back.
    EXPECT_EQ(assistant.rows[1].choice, kGroups);

    QPushButton finish;
    // The button belongs to the caller; the page sets both its caption and its enabled state.
    page.UpdateNextButton(&finish);
    EXPECT_EQ(finish.text(), QStringLiteral("&Fertig stellen"));
    EXPECT_FALSE(finish.isEnabled());
}

// Leaving the team page copies the user's system it names into the file, and writes the team kind only with
// a play-system choice.
TEST_F(CompConfDialogsTest, TheTeamPageCopiesAUsersSystemAndWritesTheKindOnlyWithAChoice)
{
    QFile f(folder + "/321_Liga.tmpls");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("321;Liga\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n");
    f.close();
    AssistantCompConfig assistant;
    assistant.generates[0] = true;
    CTeamCompConfigPage page(doc.get(), assistant);
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(SelectedValue(page.GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND)), TEAM_KIND_CLUBS);
    EXPECT_EQ(SelectedValue(page.GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM)), 0) << "system 0 preselected";
    EXPECT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 0);
    Choose(page, IDC_CC_TEAM_SYSTEM, 321);
    Choose(page, IDC_CC_TEAM_KIND, TEAM_KIND_DISTRICTS);
    page.SaveToAssistant();  // no play-system choice yet
    EXPECT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 1);
    EXPECT_EQ(doc->GetTeamKind(), TEAM_KIND_CLUBS);
    EXPECT_EQ(assistant.teamPlaySystem, 0);

    Choose(page, 1404, kSwissKo);
    page.SaveToAssistant();
    EXPECT_EQ(doc->GetTeamKind(), TEAM_KIND_DISTRICTS);
    EXPECT_EQ(assistant.teamPlaySystem, 321);
    EXPECT_EQ(assistant.rows[0].choice, kSwissKo);
    EXPECT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 1);
}

// --- Pictures -------------------------------------------------------------------

namespace {

// Shows the widget and draws it in every run, so the drawing code is exercised even when no folder
// is set; then only the null check applies. Waiting for the exposure and handling pending events
// come before the grab, as the picture could otherwise miss late layout or paint work.
void Save(QWidget& w, const char* name)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

// Shown controls inside the window; shown push buttons apart from each other.
void ExpectTidy(const QWidget& dlg, const char* name)
{
    const QRect area(QPoint(0, 0), dlg.size());
    QList<QRect> buttons;
    for (const QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden and not isVisible: the callers check the window before it is shown, and until
        // then no child counts as visible, so isVisible would skip them all.
        if (w->isHidden())
            continue;
        EXPECT_TRUE(area.contains(w->geometry())) << name << ": " << zor::GetWindowText(w).toStdString();
        // QAbstractButton also covers check boxes and radio buttons. The height limit leaves out
        // the low ones, which may stand close together, and keeps those taller than 18 pixels.
        if (qobject_cast<const QAbstractButton*>(w) && w->height() > 18)
            buttons << w->geometry();
    }
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].intersects(buttons[j])) << name;
}

// A fixture of its own gives these tests the name by which a filter can run them alone.
class Pictures : public CompConfDialogsTest
{};

}  // namespace

TEST_F(Pictures, CompetitionConfiguration)
{
    AddCompetition(1, {{"PlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
                       {"NextPlayMode", COleVariant(short(PLAY_MODE_KO))},
                       {"WinSets", COleVariant(short(3))},
                       {"NextWinSets", COleVariant(short(3))},
                       {"DevWinSetsCnt", COleVariant(short(4))},
                       {"DevWinSetsFromRnd", COleVariant(short(2))},
                       {"NextMatchesForRanks", COleVariant(short(2))},
                       {"CompType", COleVariant(short(COMP_TYPE_SINGLES))}});
    auto set = Competition(1);
    CIndivCompConfDlg indiv(doc.get());
    indiv.m_pCompSet = set.get();
    indiv.m_bNameChoice = true;
    ASSERT_TRUE(indiv.Create());
    // The layout is checked before the picture is taken, here and in the other picture tests, so a
    // misplaced control is reported even if showing the window fails.
    ExpectTidy(indiv, "indiv");
    Save(indiv, "compconf-individual.png");

    AddCompetition(2, {{"PlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
                       {"NextPlayMode", COleVariant(short(PLAY_MODE_GROUPS))},
                       {"WinSets", COleVariant(short(3))},
                       {"NextWinSets", COleVariant(short(3))},
                       {"TeamPlaySystem", COleVariant(short(8))}});
    auto teamSet = Competition(2);
    CTeamCompConfDlg team(doc.get());
    team.m_pCompSet = teamSet.get();
    team.m_bTeamKindEditable = true;
    team.m_nShowApplyFurther = 1;
    ASSERT_TRUE(team.Create());
    ExpectTidy(team, "team");
    Save(team, "compconf-team.png");
}

TEST_F(Pictures, TeamKindAndPlaySystemChoice)
{
    CTeamKindConfDlg kind(doc.get());
    ASSERT_TRUE(kind.Create());
    ExpectTidy(kind, "teamkind");
    Save(kind, "teamkind.png");

    CItemList systems;
    FillTeamPlaySystemList(&systems, doc.get());
    CPlaySystemDlg choice;
    choice.m_pPlaySystems = &systems;
    choice.m_nPlaySystem = 6;
    ASSERT_TRUE(choice.Create());
    ExpectTidy(choice, "playsystem");
    Save(choice, "playsystem-choice.png");
}

TEST_F(Pictures, TeamPlaySystemEditor)
{
    CTeamPlaySystemDlg dlg(doc.get());
    ASSERT_TRUE(dlg.Create());
    Choose(dlg, 1529, 4);  // a mixed team
    ExpectTidy(dlg, "editor");
    Save(dlg, "teamplaysystem-editor.png");
}

TEST_F(Pictures, AssistantPages)
{
    // Both pages work on this one object. Nothing is saved from the first page, so the second one
    // starts from the same values. Rows 0 and 1 are generated and the third is not, which puts
    // open and closed rows into one picture.
    AssistantCompConfig assistant;
    assistant.generates[0] = assistant.generates[1] = true;
    assistant.rows[0].choice = kGroupsKo;
    assistant.rows[0].winSets = 1;
    assistant.rows[0].devMode = kDevStandard;
    assistant.rows[0].looserRounds = kNo;
    assistant.rows[0].placement = kPlace3rd;
    assistant.rows[1].choice = kKo;
    assistant.rows[1].winSets = 1;
    assistant.rows[1].devMode = kDevFinal;
    assistant.rows[1].devNumber = 2;
    CIndivCompConfigPage indiv(doc.get(), assistant);
    ASSERT_TRUE(indiv.Create());
    ExpectTidy(indiv, "page-indiv");
    Save(indiv, "assistant-individual.png");

    CTeamCompConfigPage team(doc.get(), assistant);
    ASSERT_TRUE(team.Create());
    ExpectTidy(team, "page-team");
    Save(team, "assistant-team.png");
}
