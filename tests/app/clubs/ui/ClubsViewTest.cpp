// The clubs view in the program window over a club championship: opened from
// the menu with the federation's full name, a name typed again in another
// letter case refused, a full federation name typed stored as its short name,
// a duplicated row keeping the hidden values of its source, clubs that
// persons name kept on delete (OK goes on, Cancel stops), the district column
// following the federation structure, and the name check from the menu.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/CorrectClubRequest.h"
#include "clubs/ui/ClubParamsDlg.h"
#include "clubs/ui/ClubsView.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/MsgBoxRequest.h"
#include "strings/StringUtil.h"
#include "stringids/clubs.h"

#include <QComboBox>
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

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class ClubsViewTest : public PlayersViewFixture
{
protected:
    // The championship's five clubs of "NdTTV" and club 6 that nobody names.
    CClubsView* openClubs(int structure = 2)
    {
        if (!tmp.isValid())
            return nullptr;
        const QString feds = tmp.path() + QStringLiteral("/federations.csv");
        zor::WriteTextFileLines(feds, {"Verband;Kürzel;Struktur", "Norddeutscher Verband;NdTTV;2",
                                       "Saarland-Verband;SaTTV;1"});
        zordoctest::SetMachineString(QString(), "FederationList", feds);
        const QString clubs = tmp.path() + QStringLiteral("/ndttv.zev");
        zor::WriteTextFileLines(clubs, {"Verein;Ortsname;Bezirk;Kreis;VereinsNr",
                                        "TTC Neustadt;Neustadt;Oberland;Nord;101",
                                        "SV Blau-Weiß Altdorf;Altdorf;Oberland;Nord;102",
                                        "TSV Bergheim;Bergheim;Unterland;Ost;103"});
        zordoctest::SetMachineString(QStringLiteral("WO\\NdTTV"), "ClubList", clubs);
        zordoctest::SetProfileString("Settings", "DefaultWO", u("NdTTV"));
        zordoctest::SetProfileInt("Settings", "FederationStructure", structure);
        if (!open({}, [](CDaoDatabase* db) {
                AddRow(db, "Clubs", {{"ID", L(6)}, {"Name", T("TTC Leerstadt")}, {"Region", T("Unterland")},
                                     {"District", T("West")}, {"ClubNum", T("106")}, {"ShortName", T("Leer")}});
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
            list->GetSubItemRect(rowOf(view, id), 0, LVIR_BOUNDS, &rect);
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
    doc->ExecUpdateAllViews(nullptr, hint::Options | hint::sender::Clubs);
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

}  // namespace
