// The clubs view in the program window over a club championship: opened from
// the menu with the federation's full name, a name typed again in another
// letter case refused, a full federation name typed stored as its short name,
// a duplicated row keeping the hidden values of its source, clubs that
// persons name kept on delete (OK goes on, Cancel stops), the district column
// following the federation structure, and the name check from the menu; the
// sort presets of a header click, the page count the print dialog asks for,
// the places of a mini championship, and the federation page telling the
// draw, teams and click-TT pages of a choice.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/CorrectClubRequest.h"
#include "clubs/ui/ClubParamsDlg.h"
#include "clubs/ui/ClubsView.h"
#include "clubs/ui/FederationPage.h"

#include "drawview/ui/EvaluationPage.h"
#include "kit/ui/ClickTTFederationPeer.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "players/ui/ParticipantsPage.h"
#include "printing/PrintRequests.h"
#include "printing/ui/PrinterParamList.h"
#include "support/PdfFiles.h"
#include "support/TextLiteral.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/MsgBoxRequest.h"
#include "port/StringTable.h"
#include "strings/StringUtil.h"
#include "stringids/clubs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace playerstest;
using namespace zor::clubs;
using zortest::Expect;

using zortest::u;

class ClubsViewTest : public PlayersViewFixture
{
protected:
    // The championship's five clubs of "NdTTV" and club 6 that nobody names.
    CClubsView* openClubs(int structure = 2, const tourneytest::TourneyData& data = {})
    {
        if (!tmp.isValid())
            return nullptr;
        const QString feds = tmp.path() + QStringLiteral("/federations.csv");
        zor::WriteTextFileLines(
            feds, {"Verband;Kürzel;Struktur", "Norddeutscher Verband;NdTTV;2", "Saarland-Verband;SaTTV;1"});
        zordoctest::SetMachineString(QString(), "FederationList", feds);
        const QString clubs = tmp.path() + QStringLiteral("/ndttv.zev");
        zor::WriteTextFileLines(
            clubs, {"Verein;Ortsname;Bezirk;Kreis;VereinsNr", "TTC Neustadt;Neustadt;Oberland;Nord;101",
                    "SV Blau-Weiß Altdorf;Altdorf;Oberland;Nord;102", "TSV Bergheim;Bergheim;Unterland;Ost;103"});
        zordoctest::SetMachineString(QStringLiteral("WO\\NdTTV"), "ClubList", clubs);
        zordoctest::SetProfileString("Settings", "DefaultWO", u("NdTTV"));
        zordoctest::SetProfileInt("Settings", "FederationStructure", structure);
        if (!open(data, [](CDaoDatabase* db) {
                AddRow(db, "Clubs",
                       {{"ID", L(6)},
                        {"Name", T("TTC Leerstadt")},
                        {"Region", T("Unterland")},
                        {"District", T("West")},
                        {"ClubNum", T("106")},
                        {"ShortName", T("Leer")}});
                for (long id = 1; id <= 6; ++id) {
                    CDaoRecordset rs(db);
                    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
                    rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
                    rs.Edit();
                    rs.SetFieldValue(QStringLiteral("Federation"), T("NdTTV"));
                    rs.Update();
                }
            }))
            return nullptr;
        frame->Router()->Execute(ID_VIEW_CLUBS);
        QCoreApplication::processEvents();
        return doc->GetView<CClubsView>();
    }
    int rowOf(CClubsView* view, long id) const { return view->GetList()->FindItemID(id); }
    void setClub(long id, const char* name, const QString& text)
    {
        CDaoRecordset rs(db());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        rs.Edit();
        rs.SetFieldValue(QString::fromLatin1(name), COleVariant(text));
        rs.Update();
    }
    // The rows' club IDs, top to bottom, without the append row.
    QList<long> rowIDs(CClubsView* view) const
    {
        QList<long> ids;
        for (int row = 0; row < view->GetList()->GetItemCount(); ++row)
            if (const long id = long(view->GetList()->GetItemData(row)))
                ids << id;
        return ids;
    }
    // The visible items of the main menu's popup with that title (without "&").
    QStringList menuItems(const QString& title) const
    {
        QStringList items;
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu() && top->text().remove(QLatin1Char('&')) == title)
                for (QAction* a : top->menu()->actions())
                    if (a->isVisible() && !a->isSeparator())
                        items << a->text().remove(QLatin1Char('&'));
        return items;
    }
    QString cell(CClubsView* view, long id, int column) const
    {
        return view->GetList()->GetItemText(rowOf(view, id), view->Columns().VisiblePos(column));
    }
    QString club(long id, const char* name) const
    {
        const COleVariant v = field("Clubs", id, name);
        return v.IsNull() ? u("<null>") : v.ToString();
    }
    // Selects the rows by clicks on their name cells (Ctrl for the second and later).
    void select(CClubsView* view, std::initializer_list<long> ids)
    {
        CRepListCtrl* list = view->GetList();
        bool first = true;
        for (long id : ids) {
            QRect rect;
            list->Geometry().GetSubItemRect(rowOf(view, id), 0, LVIR_BOUNDS, &rect);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              rect.center());
            first = false;
        }
        QCoreApplication::processEvents();
    }
    // Opens the row's editors and types into the cell of the column (its text replaced).
    QLineEdit* typeInto(CClubsView* view, int row, int column, const QString& text)
    {
        CRepListCtrl* list = view->GetList();
        if (!list->IsEditing())
            list->CreateEditCtrls(row);
        QLineEdit* edit = list->GetEditCtrl(view->Columns().VisiblePos(column));
        if (!edit)
            return nullptr;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }
    QAction* action(unsigned id)
    {
        frame->Router()->UpdateAll();
        return frame->Router()->Action(id);
    }

    QTemporaryDir tmp;
};

TEST_F(ClubsViewTest, OpensFromTheMenuWithTheFederationsFullName)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), u("Vereine"));
    EXPECT_EQ(view->GetList()->GetItemCount(), 7) << "six clubs and the append row";
    EXPECT_EQ(view->Columns().Shown(), 0x0Fu) << "the standard set: name, place, region, district";
    view->ToggleColumn(ClubColFederation);
    view->ToggleColumn(ClubColClubNum);
    EXPECT_EQ(cell(view, 1, ClubColFederation), u("Norddeutscher Verband"));
    EXPECT_EQ(cell(view, 6, ClubColClubNum), u("106"));
    // The place comes from the name ("Ortsnamen aktualisieren").
    select(view, {2});
    ASSERT_TRUE(action(ID_CV_CITY_NAMES)->isEnabled());
    action(ID_CV_CITY_NAMES)->trigger();
    EXPECT_EQ(cell(view, 2, ClubColCity), u("Altdorf"));
    EXPECT_EQ(club(2, "City"), u("Altdorf"));
    // Hiding and showing a column keeps its width.
    CRepListCtrl* list = view->GetList();
    list->SetColumnWidth(view->Columns().VisiblePos(ClubColRegion), 177);
    view->ToggleColumn(ClubColRegion);
    EXPECT_FALSE(view->Columns().IsShown(ClubColRegion));
    action(ID_PV_REGION)->trigger();
    EXPECT_TRUE(view->Columns().IsShown(ClubColRegion));
    EXPECT_EQ(list->GetColumnWidth(view->Columns().VisiblePos(ClubColRegion)), 177);
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    select(view, {3});
    picture(frame, "clubs-view.png");
}

TEST_F(ClubsViewTest, ANameInAnotherLetterCaseIsRefusedAndItsOwnNameAccepted)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    select(view, {6});
    QLineEdit* name = typeInto(view, rowOf(view, 6), ClubColName, u("ttc neustadt"));
    ASSERT_NE(name, nullptr);
    port.ExpectBox(Expect::Text(u("Der Verein 'ttc neustadt' ist bereits vorhanden.")));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(club(6, "Name"), u("TTC Leerstadt")) << "nothing stored";
    // The same club in another letter case, typed into its own row, is no duplicate.
    name = typeInto(view, rowOf(view, 6), ClubColName, u("TTC LEERSTADT-OST"));
    ASSERT_NE(name, nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(club(6, "Name"), u("TTC LEERSTADT-OST"));
    select(view, {6});
    name = typeInto(view, rowOf(view, 6), ClubColName, u("ttc leerstadt-ost"));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(club(6, "Name"), u("ttc leerstadt-ost"));
}

// A rename rewrites the entry names with the club's new name; a pair that
// held the club's person second holds that person first afterwards.
TEST_F(ClubsViewTest, ARenameRewritesTheEntryNamesWithTheClubsPersonFirst)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    AddRow(db(), "Competitions", {{"ID", L(23)}, {"Name", T("Herren-Doppel")}, {"CompType", S(1)}, {"ClassID", L(10)}});
    const struct
    {
        long entry, first, second;  // persons 101 and 107 belong to the renamed club 1
        const char* name;
        long firstAfter, secondAfter;
    } cases[] = {
        {301, 102, 101, "Albers, A. / Brandt, B. (TTC Neustadt-Ost / SV Blau-Weiß Altdorf)", 101, 102},
        {302, 107, 103, "Günther, G. / Conrad, C. (TTC Neustadt-Ost / SV Blau-Weiß Altdorf)", 107, 103},
    };
    for (const auto& c : cases)
        AddRow(db(), "CompPlayers",
               {{"ID", L(c.entry)},
                {"CompID", L(23)},
                {"PartID1", L(c.first)},
                {"PartID2", L(c.second)},
                {"Name", T("alt")},
                {"Present", Yes()}});
    select(view, {1});
    QLineEdit* name = typeInto(view, rowOf(view, 1), ClubColName, u("TTC Neustadt-Ost"));
    ASSERT_NE(name, nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(club(1, "Name"), u("TTC Neustadt-Ost"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(field("CompPlayers", c.entry, "PartID1").ToLong(), c.firstAfter);
        EXPECT_EQ(field("CompPlayers", c.entry, "PartID2").ToLong(), c.secondAfter);
        EXPECT_EQ(field("CompPlayers", c.entry, "Name").ToString(), u(c.name));
    }
}

TEST_F(ClubsViewTest, AFullFederationNameIsStoredAsItsShortName)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    view->ToggleColumn(ClubColFederation);
    select(view, {6});
    QLineEdit* federation = typeInto(view, rowOf(view, 6), ClubColFederation, u("Saarland-Verband"));
    ASSERT_NE(federation, nullptr);
    QTest::keyClick(federation, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(club(6, "Federation"), u("SaTTV"));
    EXPECT_EQ(cell(view, 6, ClubColFederation), u("Saarland-Verband"));
    select(view, {5});
    federation = typeInto(view, rowOf(view, 5), ClubColFederation, u("XyTTV"));
    QTest::keyClick(federation, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(club(5, "Federation"), u("XyTTV")) << "an unknown text is stored as typed";
}

TEST_F(ClubsViewTest, ADuplicatedRowKeepsTheHiddenValuesButNotNumberOrShortName)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    view->ToggleColumn(ClubColRegion);  // hidden: region and federation come from the source
    view->ToggleColumn(ClubColClubNum);
    select(view, {6});
    action(ID_EDIT_DUPLICATE)->trigger();
    CRepListCtrl* list = view->GetList();
    ASSERT_TRUE(list->IsEditing());
    const int row = list->GetEditItem();
    EXPECT_EQ(list->GetItemText(row, view->Columns().VisiblePos(ClubColClubNum)), QString());
    QLineEdit* name = typeInto(view, row, ClubColName, u("TTC Leerstadt II"));
    ASSERT_NE(name, nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    const COleVariant id = FieldOf(db(), "Clubs", u("Name = 'TTC Leerstadt II'"), "ID");
    ASSERT_FALSE(id.IsNull());
    EXPECT_EQ(club(id.ToLong(), "Region"), u("Unterland"));
    EXPECT_EQ(club(id.ToLong(), "District"), u("West"));
    EXPECT_EQ(club(id.ToLong(), "Federation"), u("NdTTV"));
    EXPECT_EQ(club(id.ToLong(), "ClubNum"), u("<null>"));
    EXPECT_EQ(club(id.ToLong(), "ShortName"), u("<null>"));
}

TEST_F(ClubsViewTest, AClubThatPersonsNameIsKeptOkGoesOnAndCancelStops)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    // One row: the message has OK only, and the club stays.
    select(view, {1});
    port.ExpectBox(Expect::Text(u("Der Verein TTC Neustadt kann nicht gelöscht werden, weil von diesem Verein ein oder "
                                  "mehrere Teilnehmer gemeldet sind.")));
    action(ID_RECORD_DELETE)->trigger();
    ASSERT_FALSE(port.Boxes().isEmpty());
    EXPECT_EQ(port.Boxes().last().type & 0xF, unsigned(MB_OK));
    EXPECT_EQ(club(1, "ID"), u("1"));

    // Several rows: OK keeps this club and goes on with the next.
    select(view, {1, 6});
    port.Answer(IDOK, Expect::Id(IDS_CV_CLUB_IN_USE));
    action(ID_RECORD_DELETE)->trigger();
    EXPECT_EQ(port.Boxes().last().type & 0xF, unsigned(MB_OKCANCEL));
    EXPECT_EQ(club(1, "ID"), u("1"));
    EXPECT_EQ(club(6, "ID"), u("<null>")) << "nobody names club 6";
    EXPECT_EQ(rowOf(view, 6), -1);

    // Cancel stops the whole deletion.
    zordoctest::AddRow(db(), "Clubs", {{"ID", L(7)}, {"Name", T("TTC Zell")}, {"City", T("Zell")}});
    view->RefillList(true);
    select(view, {2, 7});
    port.Answer(IDCANCEL, Expect::Id(IDS_CV_CLUB_IN_USE));
    action(ID_RECORD_DELETE)->trigger();
    EXPECT_EQ(club(7, "ID"), u("7")) << "the run stopped before club 7";
}

TEST_F(ClubsViewTest, TheDistrictColumnFollowsTheFederationStructure)
{
    CClubsView* view = openClubs(1);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Columns().IsShown(ClubColDistrict));
    view->ToggleColumn(ClubColDistrict);
    EXPECT_FALSE(view->Columns().IsShown(ClubColDistrict)) << "no districts: the column cannot be shown";
    EXPECT_FALSE(action(ID_PV_DISTRICT)->isEnabled());
    action(ID_VIEW_ALL_COLUMNS)->trigger();
    EXPECT_FALSE(view->Columns().IsShown(ClubColDistrict));
    zordoctest::SetProfileInt("Settings", "FederationStructure", 2);
    doc->AnnounceChange(hint::Options | hint::sender::Clubs);
    QCoreApplication::processEvents();
    EXPECT_TRUE(action(ID_PV_DISTRICT)->isEnabled());
    // All columns were in force: the district joins them again.
    EXPECT_TRUE(view->Columns().IsShown(ClubColDistrict))
        << std::hex << view->Columns().All() << " " << view->Columns().Hidden() << " " << view->Columns().Fixed() << " "
        << view->FederationStructure();
    view->ToggleColumn(ClubColDistrict);
    EXPECT_FALSE(view->Columns().IsShown(ClubColDistrict));
    view->ToggleColumn(ClubColDistrict);
    EXPECT_TRUE(view->Columns().IsShown(ClubColDistrict));
}

TEST_F(ClubsViewTest, CheckingNamesFromTheMenuSucceedsOnlyWhenAllAreFound)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    select(view, {1, 3});
    port.ExpectBox(Expect::Id(IDS_CV_CHECK_OK));
    ASSERT_TRUE(action(ID_CV_CHECK_NAMES)->isEnabled());
    action(ID_CV_CHECK_NAMES)->trigger();
    EXPECT_EQ(club(3, "Region"), u("Unterland")) << "the list's region";
    EXPECT_EQ(cell(view, 3, ClubColRegion), u("Unterland"));
    EXPECT_EQ(club(3, "District"), u("Ost"));

    // Club 6 is in no list: "Nein" deselects it and no success is reported.
    select(view, {1, 6});
    port.AnswerDialog<CorrectClubRequest>(IDCANCEL);
    action(ID_CV_CHECK_NAMES)->trigger();
    EXPECT_EQ(view->SelectedRecordIDs(), QList<long>{1});
    int successes = 0;
    for (const zortest::ScriptedUiPort::Box& box : port.Boxes())
        successes += box.text.contains(u("erfolgreich")) ? 1 : 0;
    EXPECT_EQ(successes, 1) << "only the first check reported success";
}

// The club parameters of a new club: a federation without districts hides
// the district, and OK stores the region as district and the short name.
TEST_F(ClubsViewTest, TheClubParametersOfAFederationWithoutDistrictsCopyTheRegion)
{
    ASSERT_NE(openClubs(0), nullptr);  // the structure by federation
    const QString regions = tmp.path() + QStringLiteral("/sattv.rgn");
    zor::WriteTextFileLines(regions, {"Bezirk;Kreis", "Saar-Ost;Saar-Ost", "Saar-West;Saar-West"});
    zordoctest::SetMachineString(QStringLiteral("WO\\SaTTV"), "RegionList", regions);
    ClubParamRequest request;
    request.name = u("TTC Neugründung");
    CClubParamsDlg dlg(request, doc, frame);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* federation = dlg.GetDlgItem<QComboBox>(IDC_PD_FEDERATION);
    auto* region = dlg.GetDlgItem<QComboBox>(IDC_PD_REGION);
    auto* district = dlg.GetDlgItem<QComboBox>(IDC_PD_DISTRICT);
    ASSERT_TRUE(federation && region && district);
    EXPECT_FALSE(region->isEnabled()) << "no federation chosen yet";
    federation->setFocus();
    while (federation->currentText() != u("Saarland-Verband") && federation->currentIndex() + 1 < federation->count())
        QTest::keyClick(federation, Qt::Key_Down);
    ASSERT_EQ(federation->currentText(), u("Saarland-Verband"));
    EXPECT_TRUE(region->isEnabled());
    EXPECT_FALSE(district->isVisible()) << "structure 1 hides the district";
    for (QWidget* control : dlg.Controls()) {
        if (auto* label = qobject_cast<QLabel*>(control); label && label->text() == u("Kreis:")) {
            EXPECT_FALSE(label->isVisible()) << "and its label";
        }
    }
    region->setFocus();
    QTest::keyClick(region, Qt::Key_Down);
    ASSERT_EQ(region->currentText(), u("Saar-Ost"));
    picture(&dlg, "club-parameters.png");
    QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
    EXPECT_EQ(request.federation, u("SaTTV"));
    EXPECT_EQ(request.region, u("Saar-Ost"));
    EXPECT_EQ(request.district, u("Saar-Ost"));
}

// A header click on the district sorts by district, place and name; on the
// region by region, district, place and name; the name alone by name.
TEST_F(ClubsViewTest, AHeaderClickSortsByTheHierarchyBelowTheColumn)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    // Districts Nord (1, 2), Süd (3, 4), West (5, 6): the places order each pair against its names.
    const char* places[] = {"Altstadt", "Zell", "Bergheim", "Waldau", "Seeblick", "Leerstadt"};
    for (long id = 1; id <= 6; ++id)
        setClub(id, "City", u(places[id - 1]));
    view->RefillList(true);
    CRepListCtrl* list = view->GetList();
    auto clickHeader = [&](int column) {
        QHeaderView* header = list->header();
        const int section = view->Columns().VisiblePos(column);
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
        QCoreApplication::processEvents();
    };
    struct Case
    {
        int column;
        QList<int> sequence;
        QList<long> rows;
    };
    const Case cases[] = {
        {ClubColDistrict, {ClubColDistrict, ClubColCity, ClubColName}, {1, 2, 3, 4, 6, 5}},
        {ClubColRegion, {ClubColRegion, ClubColDistrict, ClubColCity, ClubColName}, {1, 2, 3, 4, 6, 5}},
        {ClubColCity, {ClubColCity, ClubColName}, {1, 3, 6, 5, 4, 2}},
        {ClubColName, {ClubColName}, {4, 2, 3, 6, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        clickHeader(c.column);
        EXPECT_EQ(view->Sort().entries, c.sequence);
        EXPECT_EQ(rowIDs(view), c.rows);
    }
    // The district comes before the place: Oberland's Nord (Altstadt, Zell) before its Süd (Waldau).
    setClub(4, "Region", u("Oberland"));
    setClub(3, "Region", u("Unterland"));
    view->RefillList(true);
    clickHeader(ClubColDistrict);  // another column first: the region's click loads its sequence again
    clickHeader(ClubColRegion);
    EXPECT_EQ(rowIDs(view), (QList<long>{1, 2, 4, 3, 6, 5})) << "Oberland: Nord, Süd (Waldau); Unterland: Süd, West";
}

// The print dialog asks the clubs' printout for its pages on the settings it tries.
TEST_F(ClubsViewTest, ThePrintDialogCountsTheClubListsPages)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    for (long id = 10; id < 130; ++id)
        zordoctest::AddRow(db(), "Clubs", {{"ID", L(id)}, {"Name", COleVariant(QStringLiteral("Verein %1").arg(id))}});
    view->RefillList(true);
    const zortest::PdfPrinters printers([] { return zortest::TempRoot() + QStringLiteral("/clubs.pdf"); });
    int offered = -1, counted = -1;
    port.AnswerDialog<zor::printing::PrintSetupRequest>(IDCANCEL, [&](zor::printing::PrintSetupRequest& r) {
        offered = r.pages;
        ASSERT_NE(r.counter, nullptr);
        zor::printing::PrinterSettings trial;
        zor::printing::TakeSettings(r, trial);
        trial.paperLength = 2970;  // A4, as the dialog looks it up
        trial.paperWidth = 2100;
        counted = r.counter->CountPages(trial, true);
    });
    ASSERT_TRUE(action(ID_PRINT_CLUBS)->isEnabled());
    action(ID_PRINT_CLUBS)->trigger();
    EXPECT_GE(offered, 2) << "126 clubs fill more than a page";
    EXPECT_EQ(counted, offered) << "the dialog's count for the settings it shows";
}

// A mini championship's places: no club-name or club-number submenus, no
// place, number or short-name columns, places in the print items and in the
// name's column menu, and the club parameters speak of a place.
TEST_F(ClubsViewTest, AMiniChampionshipHasPlacesWithoutClubCommands)
{
    tourneytest::TourneyData mini;
    mini.title = u("Mini-Meisterschaften");
    mini.subtitle = u("Kreisentscheid 2025");
    CClubsView* view = openClubs(2, mini);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsMini());
    EXPECT_EQ(view->windowTitle(), u("Ortsnamen"));
    const QStringList edit = menuItems(u("Bearbeiten"));
    EXPECT_FALSE(edit.contains(u("Vereinsnamen"))) << edit.join(u(", ")).toStdString();
    EXPECT_FALSE(edit.contains(u("Vereinsnummern")));
    EXPECT_TRUE(edit.contains(u("Bezirksnamen")));
    const QStringList file = menuItems(u("Datei"));
    EXPECT_TRUE(file.contains(u("Ortsliste drucken..."))) << file.join(u(", ")).toStdString();
    EXPECT_TRUE(file.contains(u("Druckvorschau der Ortsliste...")));
    // The name's column menu: only duplicating, of a place.
    QRect cellRect;
    view->GetList()->Geometry().GetSubItemRect(rowOf(view, 1), 0, LVIR_BOUNDS, &cellRect);
    QMenu* names = view->ColumnPopupAt(cellRect.center());
    ASSERT_NE(names, nullptr);
    QStringList texts;
    for (QAction* a : names->actions())
        texts << (a->isSeparator() ? u("-") : a->text());
    EXPECT_EQ(texts, QStringList{u("Ort duplizieren")});

    ClubParamRequest request;
    request.name = u("Neustadt");
    CClubParamsDlg dlg(request, doc, frame);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), u("Ortsparameter"));
    bool labelled = false;
    for (QWidget* control : dlg.Controls())
        if (auto* label = qobject_cast<QLabel*>(control))
            labelled = labelled || label->text() == u("Ortsname:");
    EXPECT_TRUE(labelled);
}

// A club tournament keeps its club commands (the menu is shared with a mini championship's view).
TEST_F(ClubsViewTest, AClubTournamentKeepsItsClubSubmenus)
{
    CClubsView* view = openClubs();
    ASSERT_NE(view, nullptr);
    const QStringList edit = menuItems(u("Bearbeiten"));
    EXPECT_TRUE(edit.contains(u("Vereinsnamen")));
    EXPECT_TRUE(edit.contains(u("Vereinsnummern")));
    EXPECT_TRUE(menuItems(u("Datei")).contains(u("Vereinsliste drucken...")));
    ClubParamRequest request;
    CClubParamsDlg dlg(request, doc, frame);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), u("Vereinsparameter"));
}

// A fake click-TT page that takes the federation.
class TakingClickTTPage : public COptionsPage, public IClickTTFederationPeer
{
public:
    TakingClickTTPage(CZorDoc* doc, COptionsDlg* sheet, QStringList* told)
        : COptionsPage(IDD_OPTIONS_EXTENDED_PAGE, doc, sheet), m_told(told)
    {}
    void SetFederation(const QString& federation) override { *m_told << federation; }

private:
    QStringList* m_told;
};

class FederationPageTest : public ClubsViewTest
{
protected:
    void SetUp() override
    {
        ClubsViewTest::SetUp();
        zor::clubs::RegisterFederationPage();
        players::opts::RegisterParticipantsOptionsPages();
        RegisterEvaluationPage();
    }
    void TearDown() override
    {
        sheet.reset();
        ClubsViewTest::TearDown();
    }
    CClubsPage* openSheet()
    {
        sheet = std::make_unique<COptionsDlg>(doc, frame);
        sheet->m_nStartPage = IFederationPagePeer::kOptionsTab;
        EXPECT_TRUE(sheet->Create(frame));
        sheet->show();
        return dynamic_cast<CClubsPage*>(sheet->GetPage(IFederationPagePeer::kOptionsTab));
    }
    void chooseFederation(CClubsPage* page, const QString& name)
    {
        auto* box = page->GetDlgItem<QComboBox>(IDC_FP_FEDERATION);
        box->setFocus();
        const int target = box->findText(name);
        ASSERT_GE(target, 0);
        while (box->currentIndex() != target)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    void click(CDialog* page, int id)
    {
        auto* button = page->GetDlgItem<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }
    std::unique_ptr<COptionsDlg> sheet;
};

// In a team tournament, "Nur Bezirke" unchecks the draw page's district
// separation and the teams page's district teams (club teams instead), "Bezirke
// und Kreise" offers them again, and an automatic structure follows the federation.
TEST_F(FederationPageTest, TheStructureReachesTheDrawAndTeamsPages)
{
    tourneytest::TourneyData team;
    team.kind = TOURNEY_KIND_TEAM;
    ASSERT_NE(openClubs(2, team), nullptr);
    CClubsPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    auto* teams = dynamic_cast<CTeamsPage*>(sheet->GetPage(players::opts::kOptionsTab));
    auto* draw = dynamic_cast<CEvaluationPage*>(sheet->GetPage(CEvaluationPage::kOptionsTab));
    ASSERT_TRUE(teams && draw);
    QWidget* districtTeams = teams->GetDlgItem(IDC_PO_TEAMS_DISTRICTS);
    ASSERT_TRUE(districtTeams->isEnabled());
    teams->CheckRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_REGIONS, IDC_PO_TEAMS_DISTRICTS);
    draw->CheckDlgButton(IDC_EP_DISTRICT, 1);

    click(page, IDC_FP_REGIONS_ONLY);
    EXPECT_FALSE(page->IsDlgButtonChecked(IDC_FP_AUTOMATIC));
    EXPECT_FALSE(districtTeams->isEnabled());
    EXPECT_FALSE(teams->IsDlgButtonChecked(IDC_PO_TEAMS_DISTRICTS));
    EXPECT_TRUE(teams->IsDlgButtonChecked(IDC_PO_TEAMS_CLUBS)) << "a team kind stays chosen";
    EXPECT_EQ(teams->ShownValues().teamKind, 0);
    EXPECT_FALSE(draw->IsDlgButtonChecked(IDC_EP_DISTRICT));
    EXPECT_FALSE(draw->GetDlgItem(IDC_EP_DISTRICT)->isEnabled());

    click(page, IDC_FP_REGIONS_DISTRICTS);
    EXPECT_TRUE(districtTeams->isEnabled());
    EXPECT_TRUE(draw->GetDlgItem(IDC_EP_DISTRICT)->isEnabled());
    EXPECT_TRUE(teams->IsDlgButtonChecked(IDC_PO_TEAMS_CLUBS)) << "offered again, not chosen";

    // Automatic: the Saarland federation has regions only.
    click(page, IDC_FP_AUTOMATIC);
    ASSERT_TRUE(page->IsDlgButtonChecked(IDC_FP_AUTOMATIC));
    chooseFederation(page, u("Saarland-Verband"));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FP_REGIONS_ONLY));
    EXPECT_FALSE(districtTeams->isEnabled());
    EXPECT_FALSE(draw->GetDlgItem(IDC_EP_DISTRICT)->isEnabled());
    chooseFederation(page, u("Norddeutscher Verband"));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FP_REGIONS_DISTRICTS));
    EXPECT_TRUE(districtTeams->isEnabled());
    picture(sheet.get(), "federation-page.png");
}

// The click-TT page is told every federation the user chooses, not one the
// click-TT page itself selected; a page on that tab that cannot take it says so.
TEST_F(FederationPageTest, TheClickTTPageIsToldTheChosenFederation)
{
    ASSERT_NE(openClubs(), nullptr);
    QStringList told;
    zor::shell::RegisterOptionsPage(
        IClickTTFederationPeer::kOptionsTab, TOURNEY_KIND_INDIVIDUAL,
        [&told](CZorDoc* d, COptionsDlg* s) { return static_cast<COptionsPage*>(new TakingClickTTPage(d, s, &told)); });
    CClubsPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    chooseFederation(page, u("Saarland-Verband"));
    EXPECT_EQ(told, QStringList{u("Saarland-Verband")});
    auto* peer = dynamic_cast<IFederationPagePeer*>(sheet->GetPage(IFederationPagePeer::kOptionsTab));
    ASSERT_NE(peer, nullptr);
    peer->SelectFederation(u("Norddeutscher Verband"));
    EXPECT_EQ(page->GetDlgItem<QComboBox>(IDC_FP_FEDERATION)->currentText(), u("Norddeutscher Verband"));
    EXPECT_EQ(page->ShownValues().ruleSet, u("NdTTV"));
    EXPECT_EQ(told, QStringList{u("Saarland-Verband")}) << "not told back";
    sheet.reset();

    // A page on the click-TT tab that does not take the federation.
    zor::shell::RegisterOptionsPage(
        IClickTTFederationPeer::kOptionsTab, TOURNEY_KIND_INDIVIDUAL,
        [](CZorDoc* d, COptionsDlg* s) { return new COptionsPage(IDD_OPTIONS_EXTENDED_PAGE, d, s); });
    page = openSheet();
    ASSERT_NE(page, nullptr);
    zortest::ExpectNotBuilt notBuilt;
    chooseFederation(page, u("Saarland-Verband"));
    EXPECT_EQ(notBuilt.Calls().size(), 1);
}

// The list-file radios: the installed files need a federation (16686) and ask
// when the federation has none installed (Yes undoes, No keeps the installed
// choice); a region file made from a club file becomes the own one (17301),
// and cancelling either file dialog leaves the previous choice checked.
TEST_F(FederationPageTest, TheListFileRadiosKeepOrTakeTheChoice)
{
    ASSERT_NE(openClubs(), nullptr);
    const QString ownClubs = tmp.path() + QStringLiteral("/own.zev");
    zor::WriteTextFileLines(ownClubs, {"Verein;Ortsname;Bezirk;Kreis;VereinsNr", "TTC Weiler;Weiler;Oberland;Süd;201"});
    struct Case
    {
        const char* ruleSet;  // the federation the page opens with
        int button;
        std::optional<int> answer;  // the answer to the box, none: no box
        unsigned message;
        int clubChoice, regionChoice;  // afterwards
    } cases[] = {
        {"", IDC_FP_INSTALLED_CLUBS, IDOK, IDS_FP_NO_FEDERATION, 1, 1},
        {"", IDC_FP_INSTALLED_REGIONS, IDOK, IDS_FP_NO_FEDERATION, 1, 1},
        {"SaTTV", IDC_FP_INSTALLED_CLUBS, IDYES, IDS_FP_NO_CLUB_FILE, 1, 1},
        {"SaTTV", IDC_FP_INSTALLED_CLUBS, IDNO, IDS_FP_NO_CLUB_FILE, 0, 1},
        {"NdTTV", IDC_FP_INSTALLED_CLUBS, std::nullopt, 0, 0, 1},
        {"NdTTV", IDC_FP_INSTALLED_REGIONS, IDYES, IDS_FP_NO_REGION_FILE, 1, 1},
        {"NdTTV", IDC_FP_INSTALLED_REGIONS, IDNO, IDS_FP_NO_REGION_FILE, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.ruleSet);
        zordoctest::SetProfileString("Settings", "DefaultWO", u(c.ruleSet));
        zordoctest::SetProfileInt("ViewClubs", "GetClubList", 1);
        zordoctest::SetProfileString("ViewClubs", "ClubList", ownClubs);
        zordoctest::SetProfileInt("ViewClubs", "GetRegionList", 1);
        sheet.reset();
        CClubsPage* page = openSheet();
        ASSERT_NE(page, nullptr);
        const QString federation = page->ShownValues().federation;
        if (c.answer)
            port.Answer(*c.answer, Expect::Id(c.message));
        click(page, c.button);
        port.VerifyAllUsed();
        if (c.answer && c.message != IDS_FP_NO_FEDERATION) {
            EXPECT_EQ(port.Boxes().last().text, zor::FormatString(c.message, federation));
        }
        EXPECT_EQ(page->ShownValues().clubChoice, c.clubChoice);
        EXPECT_EQ(page->ShownValues().regionChoice, c.regionChoice);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FP_INSTALLED_CLUBS) != 0, c.clubChoice == 0);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FP_INSTALLED_REGIONS) != 0, c.regionChoice == 0);
    }

    // Making a region file: the second dialog cancelled keeps the installed
    // regions; both answered writes the file and takes it as the own one.
    zordoctest::SetProfileInt("ViewClubs", "GetRegionList", 0);
    sheet.reset();
    CClubsPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    const QString made = tmp.path() + QStringLiteral("/made.rgn");
    port.AnswerFile(ownClubs);
    port.AnswerFile(QString());
    click(page, IDC_FP_MAKE_REGIONS);
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FP_INSTALLED_REGIONS));
    EXPECT_EQ(page->ShownValues().regionChoice, 0);
    EXPECT_FALSE(QFile::exists(made));
    port.AnswerFile(ownClubs);
    port.AnswerFile(made);
    port.ExpectBox(Expect::Text(u("Bezirksdatei '%1' erzeugt.").arg(made)));
    click(page, IDC_FP_MAKE_REGIONS);
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(made));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FP_OWN_REGIONS));
    EXPECT_EQ(page->ShownValues().regionChoice, 1);
    EXPECT_EQ(page->ShownValues().regionFile, made);
}

}  // namespace
