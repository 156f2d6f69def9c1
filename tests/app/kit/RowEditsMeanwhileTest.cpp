// Every list view and form that stores an edited record, over one file with
// a second connection playing another computer: the other computer changed
// the field the user changed too (refused with what it stored, nothing
// written), changed another field (both changes kept), or deleted the record
// (the "missing" message).

#include "app/players/ui/PlayersFixture.h"

#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"
#include "tournament/TourneyForm.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "foundation/controls/RepListCtrl.h"
#include "stringids/listview.h"

#include <functional>

using zortest::Expect;
using namespace playerstest;

namespace {

// The other computer's write of one field (or of nothing: deletes the record).
struct OtherWrite
{
    const char* field;
    COleVariant value;
};

struct Case
{
    const char* name;
    unsigned command;  // opens the view; 0: the tournament form
    const char* table;
    long ids[3];          // the records of the three scenarios: same field, other field, deleted
    const char* heading;  // the edited column (form: the field's number in the form)
    const char* typed;
    const char* typedWhenDeleted;  // names are unique in their lists
    const char* field;             // the field the column writes
    QString typedStored;           // the field's value after the store
    OtherWrite same;               // the other computer's value of that field
    const char* sameShown;
    OtherWrite other;   // another field the other computer changes
    bool team = false;  // a team tournament
};

// Two teams besides the championship's persons: 50 (Herren, club 1) with
// Günther (107) and Neumann (114), 51 (Damen) with Albers (101), 52 (Jugend).
void WriteTeams(CDaoDatabase* db)
{
    const struct
    {
        long id;
        const char* name;
        long cls;
    } teams[] = {{50, "TTC Neustadt I", 10}, {51, "Damen Nord", 11}, {52, "Jugend Süd", 12}};
    for (const auto& t : teams)
        AddRow(db, "Teams",
               {{"ID", L(t.id)},
                {"Name", T(t.name)},
                {"ClassID", L(t.cls)},
                {"ClubID", L(1)},
                {"ClubID2", L(1)},
                {"Announced", Yes()}});
    for (const auto& [person, team] : {std::pair{107L, 50L}, std::pair{114L, 50L}, std::pair{101L, 51L}}) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(person);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TeamID"), L(team));
        rs.Update();
    }
}

class RowEditsMeanwhileTest : public PlayersViewFixture
{
protected:
    static int positionOf(CZorView* view, const char* heading)
    {
        CRepListCtrl* list = view->GetList();
        for (int pos = 0; pos < list->GetColumnCount(); ++pos)
            if (list->GetColumnHeading(pos) == QString::fromUtf8(heading))
                return pos;
        QStringList all;
        for (int pos = 0; pos < list->GetColumnCount(); ++pos)
            all << list->GetColumnHeading(pos);
        ADD_FAILURE() << "no column " << heading << " in " << all.join(QLatin1Char('|')).toStdString();
        return -1;
    }
    // The record; 0: the table's one record (the form's).
    static QString criteria(long id) { return id ? QStringLiteral("ID = %1").arg(id) : QString(); }
    // The other computer, through a connection of its own.
    void otherComputer(const char* table, long id, const OtherWrite* write)
    {
        CDaoDatabase other;
        other.Open(doc->GetDatabasePath());
        CDaoRecordset rs(&other);
        rs.m_strFilter = criteria(id);
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QString::fromUtf8(table)));
        ASSERT_FALSE(rs.IsEOF());
        if (!write) {
            rs.Delete();
            return;
        }
        rs.Edit();
        rs.SetFieldValue(QString::fromUtf8(write->field), write->value);
        rs.Update();
    }
    QString stored(const char* table, long id, const char* name)
    {
        const COleVariant v = FieldOf(db(), table, criteria(id), name);
        return v.IsNull() ? QString() : v.ToString();
    }
    // Opens the row's editors, types into the column, lets the other computer write, commits.
    void editRow(CZorView* view, const Case& c, long id, const OtherWrite* write, bool deleted)
    {
        const QString typed = QString::fromUtf8(deleted ? c.typedWhenDeleted : c.typed);
        const int row = rowOfId(view, id);
        ASSERT_GE(row, 0);
        const int pos = positionOf(view, c.heading);
        ASSERT_GE(pos, 0);
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(row);
        CCtrlElem* editor = list->GetCtrlElem(pos);
        ASSERT_NE(editor, nullptr);
        editor->SetText(typed);
        view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        if (deleted)
            otherComputer(c.table, id, nullptr);
        else if (write)
            otherComputer(c.table, id, write);
        list->UpdateItem();
        QCoreApplication::processEvents();
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
    }
    // The form: the field typed, the other computer writes, Apply.
    void editForm(const Case& c, const OtherWrite* write)
    {
        struct Host : ITourneyFormHost
        {
            void EnableViewCommands(bool) override {}
            void SetApplyEnabled(bool) override {}
            void FocusField(tourney::Field, int) override {}
            void ShowForm() override {}
            void MiniChampionshipChanged(bool) override {}
        } host;
        CTourneyForm form(*doc, host);
        form.Initialise(QString());
        tourney::FormTexts& t = form.Texts();
        QString* fields[] = {&t.title, &t.subtitle, &t.city, &t.year};
        *fields[QByteArray(c.heading).toInt()] = QString::fromUtf8(c.typed);
        form.FieldChanged();
        if (write)
            otherComputer(c.table, c.ids[0], write);
        form.Apply();
    }
};

const QList<Case>& Cases()
{
    static const QList<Case> cases = {
        {"players: a number",
         ID_VIEW_PARTICIPANTS,
         "Persons",
         {101, 102, 103},
         "TTR-Wert",
         "1500",
         "1500",
         "TTRValue",
         QStringLiteral("1500"),
         {"TTRValue", COleVariant(short(1700))},
         "TTR-Wert '1700'",
         {"PreName", COleVariant(QStringLiteral("Hanna-Maria"))}},
        {"players: a text",
         ID_VIEW_PARTICIPANTS,
         "Persons",
         {104, 105, 106},
         "Vorname",
         "Dora",
         "Dora",
         "PreName",
         QStringLiteral("Dora"),
         {"PreName", COleVariant(QStringLiteral("Doreen"))},
         "'Doreen'",
         {"TTRValue", COleVariant(short(1700))}},
        {"players: a chosen club",
         ID_VIEW_PARTICIPANTS,
         "Persons",
         {107, 108, 109},
         "Verein",
         "TSV Bergheim",
         "TSV Bergheim",
         "ClubID",
         QStringLiteral("3"),
         {"ClubID", COleVariant(long(5))},
         "'TTF Seeblick'",
         {"Paid", COleVariant::Bool(false)}},
        {"clubs: a text",
         ID_VIEW_CLUBS,
         "Clubs",
         {1, 2, 4},
         "Verein",
         "TTC Neustadt 1948",
         "TTC Neustadt 1949",
         "Name",
         QStringLiteral("TTC Neustadt 1948"),
         {"Name", COleVariant(QStringLiteral("TTC Neustadt e.V."))},
         "'TTC Neustadt e.V.'",
         {"District", COleVariant(QStringLiteral("Ost"))}},
        {"classes: a text",
         ID_VIEW_CLASSES,
         "Classes",
         {10, 11, 12},
         "Klasse",
         "Herren A",
         "Herren B",
         "Name",
         QStringLiteral("Herren A"),
         {"Name", COleVariant(QStringLiteral("Herren S"))},
         "'Herren S'",
         {"DoubleCompetition", COleVariant::Bool(false)}},
        {"competitions: a text",
         ID_VIEW_COMPETITIONS,
         "Competitions",
         {20, 21, 22},
         "Wettbewerb",
         "Herren-Einzel A",
         "Herren-Einzel B",
         "Name",
         QStringLiteral("Herren-Einzel A"),
         {"Name", COleVariant(QStringLiteral("Herren-Einzel S"))},
         "'Herren-Einzel S'",
         {"WinSets", COleVariant(short(4))}},
        {"teams: a text",
         ID_VIEW_TEAMS,
         "Teams",
         {50, 51, 52},
         "Mannschaft",
         "TTC Neustadt II",
         "TTC Neustadt III",
         "Name",
         QStringLiteral("TTC Neustadt II"),
         {"Name", COleVariant(QStringLiteral("TTC Neustadt 1"))},
         "'TTC Neustadt 1'",
         {"ClassID", COleVariant(long(12))},
         true},
        {"team players: a text",
         ID_VIEW_PARTICIPANTS,
         "Persons",
         {107, 114, 101},
         "Vorname",
         "Gert",
         "Gert",
         "PreName",
         QStringLiteral("Gert"),
         {"PreName", COleVariant(QStringLiteral("Gerhard"))},
         "'Gerhard'",
         {"TTRValue", COleVariant(short(1700))},
         true},
        {"tournament form: a text",
         0,
         "Configuration",
         {0, 0, 0},
         "2",
         "Altstadt",
         "",
         "TourneyCity",
         QStringLiteral("Altstadt"),
         {"TourneyCity", COleVariant(QStringLiteral("Neustadt-Süd"))},
         "'Neustadt-Süd'",
         {"TourneySubTitle", COleVariant(QStringLiteral("Jugend"))}},
    };
    return cases;
}

TEST_F(RowEditsMeanwhileTest, AStoreKeepsWhatAnotherComputerChangedAndRefusesTheSameField)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        tourneytest::TourneyData data;
        if (c.team) {
            data.kind = TOURNEY_KIND_TEAM;
            data.title = QStringLiteral("Mannschaftsmeisterschaften");
        }
        // Competitions the view accepts as they are: a play mode and the sets to win.
        ASSERT_TRUE(open(data, [&c](CDaoDatabase* db) {
            if (c.team)
                WriteTeams(db);
            CDaoRecordset rs(db);
            rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                rs.Edit();
                rs.SetFieldValue(QStringLiteral("PlayMode"), COleVariant(short(0)));
                rs.SetFieldValue(QStringLiteral("WinSets"), COleVariant(short(3)));
                rs.Update();
            }
        }));
        CZorView* view = nullptr;
        if (c.command) {
            view = openView(c.command);
            ASSERT_NE(view, nullptr);
        }
        const QString otherBefore = stored(c.table, c.ids[0], c.other.field);

        // The same field: refused, the file keeps the other computer's value.
        port.ExpectBox(Expect::Text(QString::fromUtf8(c.sameShown)));
        if (view)
            editRow(view, c, c.ids[0], &c.same, false);
        else
            editForm(c, &c.same);
        port.VerifyAllUsed();
        EXPECT_EQ(stored(c.table, c.ids[0], c.field), c.same.value.ToString());
        EXPECT_EQ(stored(c.table, c.ids[0], c.other.field), otherBefore) << "nothing else written";

        // Another field: the user's change and the other computer's are both kept.
        if (view)
            editRow(view, c, c.ids[1], &c.other, false);
        else
            editForm(c, &c.other);
        port.VerifyAllUsed();
        EXPECT_EQ(stored(c.table, c.ids[1], c.field), c.typedStored);
        EXPECT_EQ(stored(c.table, c.ids[1], c.other.field), c.other.value.ToString());

        // Deleted meanwhile: the record stays gone, the user is told.
        if (view) {
            port.Answer(IDOK, Expect::Id(IDS_LISTVIEW_RECORD_GONE));
            editRow(view, c, c.ids[2], nullptr, true);
            port.VerifyAllUsed();
            EXPECT_EQ(zordoctest::CountRows(db(), c.table, QStringLiteral("ID = %1").arg(c.ids[2])), 0);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
