// The players view in the program window: opened by the participants
// command, its columns in each kind of tournament, the checks of typed
// cells (nothing refused is stored), multiple starts of namesakes,
// competition rows that follow a renamed person, the class bar and the
// filter command. With ZOR_SCREENSHOT_DIR set, pictures are written there.

#include "PlayersFixture.h"
#include "ResourceIds.h"

#include "players/PlayersCommandIds.h"
#include "players/PlayersFilterRequest.h"
#include "kit/MsgBoxRequest.h"

#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"

#include "ui/MDIChildWnd.h"
#include "stringids/competitions.h"
#include "stringids/compview.h"
#include "stringids/playerdata.h"
#include "stringids/players.h"
#include "support/RawSql.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>

namespace {
#include "players/ui/PlayersViewCommands.h"

using namespace playerstest;
using namespace players;
using zortest::Expect;

class PlayersViewTest : public PlayersViewFixture
{};

// Records the hints another view receives.
class HintSpy : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

TEST_F(PlayersViewTest, TheParticipantsCommandOpensTheListOnce)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    EXPECT_EQ(list->GetItemCount(), Persons().size() + 1) << "every person and the append row";
    EXPECT_EQ(list->GetItemData(list->GetItemCount() - 1), 0u);
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 23"));
    EXPECT_EQ(view->FilterBar().Description(), QStringLiteral("Ungefiltert"));
    const int row = rowOf(view, 102);
    EXPECT_EQ(view->CellOf(row, ColName), QStringLiteral("Brandt"));
    EXPECT_EQ(view->CellOf(row, ColClub), QStringLiteral("SV Blau-Weiß Altdorf"));
    EXPECT_EQ(view->CellOf(row, ColClass), QStringLiteral("Herren"));
    EXPECT_EQ(view->CellOf(row, ColTTR), QStringLiteral("1712"));
    EXPECT_EQ(view->CellOf(row, ColSingles), QStringLiteral("1"));
    // No class offers mixed: its column is hidden, the others are shown.
    EXPECT_TRUE(view->Columns().IsShown(ColDoubles));
    EXPECT_FALSE(view->Columns().IsShown(ColMixed));
    EXPECT_TRUE(view->Columns().All() & Bit(ColMixed));
    // The command again activates the open list.
    frame->Router()->Execute(ID_VIEW_PARTICIPANTS);
    QCoreApplication::processEvents();
    int lists = 0;
    for (CViewBase* v : doc->GetViews())
        lists += dynamic_cast<CPlayersView*>(v) != nullptr;
    EXPECT_EQ(lists, 1);
}

struct KindProbe
{
    const char* what;
    int kind;
    bool mini;
    int federationStructure;
    unsigned absent;   // not in the all-columns set
    unsigned present;  // in it
    unsigned shown;    // shown at the start
};

class ColumnsByKind : public PlayersViewFixture, public ::testing::WithParamInterface<KindProbe>
{};

TEST_P(ColumnsByKind, FollowTheTournament)
{
    const KindProbe& p = GetParam();
    tourneytest::TourneyData data;
    data.kind = p.kind;
    if (p.mini) {
        data.title = QStringLiteral("Mini-Meisterschaften");
        data.subtitle = QStringLiteral("Kreisentscheid 2025");
    }
    if (p.federationStructure)
        zordoctest::SetProfileInt("Settings", "FederationStructure", p.federationStructure);
    ASSERT_TRUE(open(data));
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Columns().All() & p.absent, 0u);
    EXPECT_EQ(view->Columns().All() & p.present, p.present);
    EXPECT_EQ(view->Columns().Shown() & p.shown, p.shown);
    // A column the tournament lacks cannot be toggled on, and its command is disabled.
    for (const cmd::ColumnToggle& t : cmd::kColumnToggles) {
        if (!(p.absent & Bit(t.column)))
            continue;
        view->Commands().ToggleColumn(t.column);
        EXPECT_FALSE(view->Columns().IsShown(t.column)) << t.column;
        frame->Router()->UpdateAll();
        EXPECT_FALSE(frame->Router()->Action(t.show)->isEnabled()) << t.show;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnsByKind,
    ::testing::Values(KindProbe{"Individual", TOURNEY_KIND_INDIVIDUAL, false, 0,
                                Bit(ColPrevRank) | Bit(ColPrevOrganizer), Bit(ColDistrict) | Bit(ColTTR), Bit(ColTTR)},
                      KindProbe{"MiniChampionship", TOURNEY_KIND_INDIVIDUAL, true, 0, Bit(ColTTR) | Bit(ColLicense),
                                Bit(ColPrevRank) | Bit(ColPrevOrganizer), Bit(ColPrevRank) | Bit(ColPrevOrganizer)},
                      KindProbe{"NoDistricts", TOURNEY_KIND_INDIVIDUAL, false, 1, Bit(ColDistrict), Bit(ColRegion), 0},
                      KindProbe{"Team", TOURNEY_KIND_TEAM, false, 0, Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed),
                                Bit(ColTeam), Bit(ColTeam)}),
    [](const ::testing::TestParamInfo<KindProbe>& info) { return std::string(info.param.what); });

TEST_F(PlayersViewTest, AMiniChampionshipShowsPlacesAndThePreviousRound)
{
    tourneytest::TourneyData mini;
    mini.title = QStringLiteral("Mini-Meisterschaften");
    mini.subtitle = QStringLiteral("Kreisentscheid 2025");
    ASSERT_TRUE(open(mini, [](CDaoDatabase* db) {
        AddRow(db, "CompPlayers", {{"ID", L(301)}, {"CompID", L(22)}, {"PartID1", L(105)}, {"PrevGroupRank", S(2)}});
        zordoctest::AddRow(db, "Persons", {{"ID", L(200)}, {"Name", T("Kurz")}, {"Organizer", T("TTC Neustadt")}});
    }));
    ASSERT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    // The individual list shows the birth column from the start.
    if (!view->Columns().IsShown(ColBirth))
        view->Commands().ToggleColumn(ColBirth);
    EXPECT_EQ(view->GetList()->GetColumnHeading(view->GetVisibleColumnPos(ColClub)), QStringLiteral("Ortsname"));
    EXPECT_EQ(view->CellOf(rowOf(view, 105), ColPrevRank), QStringLiteral("2"));
    EXPECT_EQ(view->CellOf(rowOf(view, 200), ColPrevOrganizer), QStringLiteral("TTC Neustadt"));
    EXPECT_EQ(view->CellOf(rowOf(view, 101), ColPrevRank), QString());
    // Full birth dates by default in minis.
    EXPECT_EQ(view->CellOf(rowOf(view, 105), ColBirth), QStringLiteral("14.03.2009"));
}

// The column display dialog names the birth column by the tournament: "Geburtsdatum" in mini
// championships, else "Geburtsjahr", whatever format the list's heading shows.
TEST_F(PlayersViewTest, TheColumnChooserNamesTheBirthColumnByTheTournament)
{
    struct Case
    {
        bool mini;
        bool fullDates;
        const char* heading;
        const char* chooser;
    };
    for (const Case& c :
         {Case{false, true, "Geburtsdatum", "Geburtsjahr"}, Case{false, false, "Geburtsjahr", "Geburtsjahr"},
          Case{true, true, "Geburtsdatum", "Geburtsdatum"}}) {
        SCOPED_TRACE(testing::Message() << c.mini << " " << c.fullDates);
        TearDown();
        SetUp();
        tourneytest::TourneyData data;
        if (c.mini) {
            data.title = QStringLiteral("Mini-Meisterschaften");
            data.subtitle = QStringLiteral("Kreisentscheid 2025");
        }
        zordoctest::SetProfileInt("ViewPlayers", c.mini ? "ShowBirthdateForMinis" : "ShowBirthdate",
                                  c.fullDates ? 1 : 0);
        ASSERT_TRUE(open(data));
        CPlayersView* view = openPlayers();
        ASSERT_NE(view, nullptr);
        if (!view->Columns().IsShown(ColBirth))
            view->Commands().ToggleColumn(ColBirth);
        EXPECT_EQ(view->GetList()->GetColumnHeading(view->GetVisibleColumnPos(ColBirth)), QString::fromUtf8(c.heading));
        QList<CColumnChooser::Column> columns;
        QList<ColMask> links;
        view->FillColumnList(columns, links);
        QString named;
        for (const CColumnChooser::Column& column : columns)
            if (column.column == ColBirth)
                named = column.title;
        EXPECT_EQ(named, QString::fromUtf8(c.chooser));
    }
    zordoctest::SetProfileInt("ViewPlayers", "ShowBirthdate", 0);
    zordoctest::SetProfileInt("ViewPlayers", "ShowBirthdateForMinis", 1);
}

// A cell editor delivering its text: the licence and start numbers are checked and normalised in the
// editor, a club of the file puts its district and region into their open editors.
TEST_F(PlayersViewTest, DeliveredCellTextsAreCheckedInTheirEditors)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    for (int column : {ColLicense, ColStartNum, ColDistrict, ColRegion})
        if (!view->Columns().IsShown(column))
            view->Commands().ToggleColumn(column);
    CRepListCtrl* list = view->GetList();
    struct Case
    {
        int column;
        const char* typed;
        int answer;
        const char* shown;  // the editor's text after the check
        unsigned box;       // the refusal's message, 0 for none
    };
    const Case cases[] = {
        {ColLicense, "007", 0, "7", 0},
        {ColStartNum, "12", 0, "12", 0},
        {ColStartNum, "0", -1, "0", IDS_PV_BAD_STARTNUM},
        {ColLicense, "12a", -1, "12a", IDS_PV_BAD_LICENSE},
        {ColClub, "TSV Bergheim", 0, "TSV Bergheim", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        list->CreateEditCtrls(rowOf(view, 101));
        ASSERT_TRUE(list->IsEditing());
        const int pos = view->GetVisibleColumnPos(c.column);
        CCtrlElem* editor = list->GetCtrlElem(pos);
        ASSERT_NE(editor, nullptr);
        editor->SetText(QString::fromUtf8(c.typed));
        if (c.box)
            port.Answer(IDOK, Expect::Id(c.box));
        EXPECT_EQ(view->OnCellCheck(list, listview::kCellEditorBaseId + unsigned(pos), nullptr), c.answer);
        EXPECT_EQ(editor->GetText(), QString::fromUtf8(c.shown));
        if (c.column == ColClub) {
            const CCtrlElem* district = list->GetCtrlElem(view->GetVisibleColumnPos(ColDistrict));
            const CCtrlElem* region = list->GetCtrlElem(view->GetVisibleColumnPos(ColRegion));
            ASSERT_NE(district, nullptr);
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(district->GetText(), QStringLiteral("Süd"));
            EXPECT_EQ(region->GetText(), QStringLiteral("Oberland"));
        }
        list->DeleteEditCtrls(false);
    }
}

TEST_F(PlayersViewTest, RefusedCellsStoreNothing)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    view->Commands().ToggleColumn(ColLicense);
    view->Commands().ToggleColumn(ColStartNum);
    view->Commands().ToggleColumn(ColSex);
    ASSERT_TRUE(view->Columns().IsShown(ColLicense));
    ASSERT_TRUE(view->Columns().IsShown(ColStartNum));
    const int row = rowOf(view, 102);

    struct Probe
    {
        int column;
        const char* typed;
        unsigned message;  // 0: accepted
        int answer = 0;    // to the message; 0: its default button
    };
    const Probe refused[] = {
        {ColLicense, "12a", IDS_PV_BAD_LICENSE},
        {ColStartNum, "0", IDS_PV_BAD_STARTNUM},
        {ColStartNum, "10000", IDS_PV_BAD_STARTNUM},
        {ColTTR, "17x", IDS_PV_BAD_TTR},
        // An unknown club may become a new one; declined, the row is not stored.
        {ColClub, "Unbekannter Verein", IDS_PD_NEW_CLUB, IDNO},
        {ColClass, "Senioren", IDS_COMPVIEW_BAD_CLASS},
        {ColSex, "divers", IDS_PV_UNKNOWN_SEX},
    };
    for (const Probe& p : refused) {
        SCOPED_TRACE(p.typed);
        if (p.answer)
            port.Answer(p.answer, Expect::Id(p.message));
        else
            port.ExpectBox(Expect::Id(p.message));
        EXPECT_FALSE(edit(view, row, {{p.column, QString::fromUtf8(p.typed)}}));
        port.VerifyAllUsed();
    }
    EXPECT_EQ(field("Persons", 102, "LicenseNum").ToString(), QStringLiteral("105871"));
    EXPECT_EQ(field("Persons", 102, "ClubID").ToLong(), 2);
    EXPECT_EQ(field("Persons", 102, "ClassID").ToLong(), 10);
    EXPECT_TRUE(field("Persons", 102, "StartNum").IsNull());
    EXPECT_EQ(field("Persons", 102, "TTRValue").ToLong(), 1712);

    // Accepted: leading zeros drop, 9999 is the highest start number, an empty club is no club.
    ASSERT_TRUE(edit(view, row,
                     {{ColLicense, QStringLiteral("007")},
                      {ColStartNum, QStringLiteral("9999")},
                      {ColClub, QString()},
                      {ColSex, QStringLiteral("weiblich")}}));
    EXPECT_EQ(field("Persons", 102, "LicenseNum").ToString(), QStringLiteral("7"));
    EXPECT_EQ(field("Persons", 102, "StartNum").ToLong(), 9999);
    EXPECT_TRUE(field("Persons", 102, "ClubID").IsNull()) << "no club is null, never -1";
    EXPECT_EQ(field("Persons", 102, "Sex").ToLong(), 0);
    EXPECT_EQ(view->CellOf(rowOf(view, 102), ColLicense), QStringLiteral("7"));
}

// What an edited row stores: the last name as typed, also emptied (the cells after
// it are dropped unchecked and keep what the row showed); a club or class cell the
// record whose name equals it, of namesakes (older files and imports keep them) the
// first as they are read.
TEST_F(PlayersViewTest, TheTypedLastNameIsStoredAndACellTakesTheRecordOfItsName)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        // Club 6 is read before club 1 (the clubs come by place); class 16 after class 10.
        for (const char* sql :
             {"DROP TRIGGER IF EXISTS zor_check_Clubs_insert",
              "INSERT INTO Clubs (ID, Name, City) VALUES (6, 'TTC Neustadt', 'Aachen')",
              "UPDATE Clubs SET City = 'Neustadt' WHERE ID = 1", "DROP TRIGGER IF EXISTS zor_check_Classes_insert",
              "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, "
              "MixedCompetition) VALUES (16, 'Herren', 1, 1, 0)"})
            db->GetConnection().Exec(QString::fromUtf8(sql));
    }));
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    struct Probe
    {
        const char* what;
        long person;
        QList<std::pair<int, const char*>> cells;
        const char* field;
        const char* stored;  // nullptr: null
    };
    const Probe probes[] = {
        {"an emptied last name", 102, {{ColName, ""}}, "Name", nullptr},
        // Dropped: an unknown club after the empty name asks nothing and is not stored.
        {"a cell after the emptied name", 103, {{ColName, " "}, {ColClub, "Unbekannter Verein"}}, "ClubID", "2"},
        {"a cell after the emptied name, its TTR", 104, {{ColName, ""}, {ColTTR, "1900"}}, "TTRValue", "1402"},
        {"a namesake club typed", 105, {{ColClub, "TTC Neustadt"}}, "ClubID", "6"},
        {"a namesake class typed", 106, {{ColClass, "Herren"}}, "ClassID", "10"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        port.Clear();
        const int row = rowOf(view, p.person);
        ASSERT_GE(row, 0);
        CRepListCtrl* list = view->GetList();
        list->CreateEditCtrls(row);
        for (const auto& [column, text] : p.cells) {
            const int pos = view->GetVisibleColumnPos(column);
            ASSERT_NE(list->GetCtrlElem(pos), nullptr);
            list->GetCtrlElem(pos)->SetText(QString::fromUtf8(text));
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        }
        const bool stored = list->UpdateItem();
        EXPECT_TRUE(stored);
        if (!stored)
            list->DeleteEditCtrls(false);
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        EXPECT_TRUE(port.Boxes().isEmpty()) << port.Texts().join('\n').toStdString();
        EXPECT_TRUE(port.DialogsAsked().isEmpty()) << port.DialogsAsked().join(',').toStdString();
        const COleVariant v = field("Persons", p.person, p.field);
        if (p.stored)
            EXPECT_EQ(v.ToString(), QString::fromUtf8(p.stored));
        else
            EXPECT_TRUE(v.IsNull()) << v.ToString().toStdString();
        EXPECT_GE(rowOf(view, p.person), 0) << "the person stays in the list";
    }
    EXPECT_EQ(view->CellOf(rowOf(view, 104), ColTTR), QStringLiteral("1402"));
}

TEST_F(PlayersViewTest, NamesakesGetTheMultipleStartMarkAndLoseIt)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int append = list->GetItemCount() - 1;
    ASSERT_TRUE(edit(view, append,
                     {{ColName, QStringLiteral("Brandt")},
                      {ColPreName, QStringLiteral("Ben")},
                      {ColClub, QStringLiteral("SV Blau-Weiß Altdorf")},
                      {ColClass, QStringLiteral("Damen")}}));
    const long added = long(list->GetItemData(append));
    ASSERT_GT(added, 0);
    EXPECT_EQ(list->GetItemCount(), Persons().size() + 2) << "a new append row";
    EXPECT_NE(field("Persons", added, "MultiStart").ToLong(), 0);
    EXPECT_NE(field("Persons", 102, "MultiStart").ToLong(), 0);
    EXPECT_EQ(field("Persons", 103, "MultiStart").ToLong(), 0);
    EXPECT_EQ(field("Persons", added, "ClassID").ToLong(), 11);

    // Deleting the new one (no entries: no question) releases the old one.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(rowOf(view, added), LVIS_SELECTED, LVIS_SELECTED);
    view->OnRecordDelete();
    EXPECT_TRUE(port.Asked<MsgBoxRequest>().isEmpty());
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = %1").arg(added)), 0);
    EXPECT_EQ(field("Persons", 102, "MultiStart").ToLong(), 0);
    EXPECT_EQ(rowOf(view, added), -1);
}

TEST_F(PlayersViewTest, ARenameFollowsIntoTheCompetitionRowsAndAClassChangeResetsStatus)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        AddRow(db, "CompPlayers",
               {{"ID", L(301)},
                {"CompID", L(20)},
                {"PartID1", L(102)},
                {"Name", T("Brandt, Ben")},
                {"Registered", Yes()}});
        AddRow(db, "CompPlayers",
               {{"ID", L(302)},
                {"CompID", L(20)},
                {"PartID1", L(103)},
                {"Name", T("Conrad, Carl")},
                {"Registered", Yes()}});
    }));
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    HintSpy spy;
    doc->AddView(&spy);
    ASSERT_TRUE(edit(view, rowOf(view, 102), {{ColName, QStringLiteral("Brandt-Özdemir")}}));
    EXPECT_EQ(field("Persons", 102, "Name").ToString(), QStringLiteral("Brandt-Özdemir"));
    EXPECT_TRUE(field("CompPlayers", 301, "Name").ToString().startsWith(QStringLiteral("Brandt-Özdemir")));
    EXPECT_EQ(field("CompPlayers", 301, "Registered").ToLong(), 0);
    EXPECT_NE(field("CompPlayers", 302, "Registered").ToLong(), 0);
    ASSERT_FALSE(spy.hints.isEmpty());
    EXPECT_EQ(spy.hints.last(), hint::Clubs | hint::Participants);

    // A present person changes class: the singles of both classes lose their status.
    {
        CDaoRecordset rs(db());
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.Edit();
            rs.SetFieldValue(QStringLiteral("Status"), S(COMP_STATUS_STARTED));
            rs.Update();
        }
    }
    spy.hints.clear();
    // Both classes have started: the row's check asks about each, Yes goes on.
    port.Answer(IDYES, Expect::Text(QStringLiteral(
                           "Mindestens ein Wettbewerb der bisherigen Klasse 'Herren' hat schon begonnen")));
    port.Answer(IDYES, Expect::Text(QStringLiteral(
                           "Mindestens ein Wettbewerb der selektierten Klasse 'Jugend' hat schon begonnen")));
    // Rows of drawn competitions stay where they are, and the user is told.
    port.ExpectBox(Expect::Id(IDS_DRAWN_ENTRIES_KEPT));
    ASSERT_TRUE(edit(view, rowOf(view, 103), {{ColClass, QStringLiteral("Jugend")}}));
    EXPECT_TRUE(field("Competitions", 20, "Status").IsNull());
    EXPECT_TRUE(field("Competitions", 22, "Status").IsNull());
    EXPECT_FALSE(field("Competitions", 21, "Status").IsNull());
    EXPECT_EQ(field("CompPlayers", 302, "CompID").ToLong(), 20) << "the drawn competition keeps its row";
    // The reset goes out with the store's own word, once on its commit.
    EXPECT_EQ(spy.hints, QList<long>{hint::Clubs | hint::Participants | hint::ClassCompetitionsReset});
    doc->RemoveView(&spy);
}

// F5 while cell editors are open does nothing: the typed row is neither stored nor given up,
// and the list is not read again.
TEST_F(PlayersViewTest, F5LeavesOpenCellEditorsAlone)
{
    for (const int kind : {TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        tourneytest::TourneyData data;
        data.kind = kind;
        ASSERT_TRUE(open(data));
        CPlayersView* view = openPlayers();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        const int row = rowOf(view, 101);
        list->CreateEditCtrls(row);
        ASSERT_TRUE(list->IsEditing());
        const int pos = view->GetVisibleColumnPos(ColPreName);
        list->GetCtrlElem(pos)->SetText(QStringLiteral("Annika"));
        view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        zortest::ExecRaw(doc->GetDatabasePath(), QStringLiteral("UPDATE Persons SET Name = 'Zander' WHERE ID = 102;"));
        frame->Router()->Execute(ID_VIEW_REFRESH);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(list->GetCtrlElem(pos)->GetText(), QStringLiteral("Annika"));
        EXPECT_EQ(field("Persons", 101, "PreName").ToString(), QStringLiteral("Anna"));
        EXPECT_NE(view->CellOf(rowOf(view, 102), ColName), QStringLiteral("Zander"));
        list->DeleteEditCtrls(false);
    }
}

// F5 after another computer changed, renamed and deleted persons shows the file
// as it is now, and the values a store compares with are the new ones: a
// later edit of another cell of a changed row writes without a question and
// keeps the other computer's values.
TEST_F(PlayersViewTest, F5ShowsAnotherComputersChangesAndALaterStoreKeepsThem)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->CellOf(rowOf(view, 101), ColPreName), QStringLiteral("Anna"));
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("UPDATE Persons SET PreName = 'Annegret', TTRValue = 1999 WHERE ID = 101;"
                                    "UPDATE Persons SET Name = 'Zander', ClubID = 4 WHERE ID = 102;"
                                    "DELETE FROM Persons WHERE ID = 123;"));
    frame->Router()->Execute(ID_VIEW_REFRESH);
    QCoreApplication::processEvents();
    CRepListCtrl* list = view->GetList();
    EXPECT_EQ(list->GetItemCount(), Persons().size()) << "one person less and the append row";
    EXPECT_EQ(rowOf(view, 123), -1);
    EXPECT_EQ(view->CellOf(rowOf(view, 101), ColPreName), QStringLiteral("Annegret"));
    EXPECT_EQ(view->CellOf(rowOf(view, 101), ColTTR), QStringLiteral("1999"));
    EXPECT_EQ(view->CellOf(rowOf(view, 102), ColName), QStringLiteral("Zander"));
    EXPECT_EQ(view->CellOf(rowOf(view, 102), ColClub), QStringLiteral("DJK Eintracht Waldau"));
    EXPECT_EQ(view->CellOf(rowOf(view, 103), ColName), QStringLiteral("Conrad")) << "an unchanged row stays";

    ASSERT_TRUE(edit(view, rowOf(view, 101), {{ColName, QStringLiteral("Albers-Krug")}}));
    EXPECT_EQ(field("Persons", 101, "Name").ToString(), QStringLiteral("Albers-Krug"));
    EXPECT_EQ(field("Persons", 101, "PreName").ToString(), QStringLiteral("Annegret"));
    EXPECT_EQ(field("Persons", 101, "TTRValue").ToLong(), 1999);
    ASSERT_TRUE(edit(view, rowOf(view, 102), {{ColTTR, QStringLiteral("1720")}}));
    EXPECT_EQ(field("Persons", 102, "TTRValue").ToLong(), 1720);
    EXPECT_EQ(field("Persons", 102, "Name").ToString(), QStringLiteral("Zander"));
    EXPECT_EQ(field("Persons", 102, "ClubID").ToLong(), 4);
}

TEST_F(PlayersViewTest, TheClassBarAndTheFilterNarrowTheList)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    view->SelectClass(12);
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 7"));
    EXPECT_EQ(view->FilterBar().ClassCombo()->currentText(), QStringLiteral("Jugend"));

    // The dialog's answer is added to the class; the club text names no club.
    port.AnswerDialog<PlayersFilterRequest>(IDOK, [](PlayersFilterRequest& r) {
        r.word = filter::Present | filter::Female;
        r.club = QStringLiteral("TTC Irgendwo");
        r.clubID = -1;
    });
    port.ExpectBox(Expect::Text(QStringLiteral("Verein 'TTC Irgendwo' nicht gefunden.")));
    view->Commands().OnFilter();
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 4"));
    EXPECT_EQ(view->FilterBar().Description(), QStringLiteral("Anwesend, weiblich"));
    // Reopened, the dialog shows the previous choice.
    port.AnswerDialog<PlayersFilterRequest>(IDCANCEL);
    view->Commands().OnFilter();
    const auto asked = port.Asked<PlayersFilterRequest>();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].word, filter::Present | filter::Female);
    EXPECT_EQ(asked[1].club, QStringLiteral("TTC Irgendwo"));
    EXPECT_EQ(asked[1].kind, PlayersFilterRequest::IndividualPlayers);

    // "Alle" keeps the conditions; "Ungefiltert" keeps the class.
    view->SelectClass(0);
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 10"));
    view->SelectClass(10);
    view->OnUnfiltered();
    EXPECT_EQ(view->FilterBar().Description(), QStringLiteral("Ungefiltert"));
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 9"));
}

TEST_F(PlayersViewTest, Pictures)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    view->Commands().ToggleColumn(ColSex);
    frame->MDIGetActive()->showMaximized();
    picture(frame, "players-view.png");
    view->GetList()->CreateEditCtrls(rowOf(view, 105));
    picture(frame, "players-view-editing.png");
    view->GetList()->DeleteEditCtrls(false);
    view->SelectClass(11);
    view->ApplyFilterValues({filter::Present, -1, -1, 0, 9999, 1900, 2100});
    picture(frame, "players-view-filtered.png");
}

}  // namespace
