/*
 * Builds tournament files with a known set of records and gives tests a fixture that opens them in
 * the program window. The records go into the database first, through small helpers that wrap C++
 * values as variants, and only then is the file opened. open() keeps the document in doc, and the
 * helpers for views, rows and fields work on that document, so it has to come before them. Tests
 * then open a view by its command, find rows by record ID, edit cells through the list's own
 * editors and read the stored values back from the database.
 */
#pragma once
// The players view in the program window over a club championship: three
// classes, five clubs and two dozen persons, some with competition rows.

#include "../../tournament/TourneyFixture.h"
#include "ResourceIds.h"
#include "app/document/DocTestUtil.h"

#include "players/ui/PlayersView.h"

#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "ui/CommandRouter.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace playerstest {

using zordoctest::AddRow;
using zordoctest::FieldOf;

inline COleVariant Yes(bool v = true)
{
    return COleVariant::Bool(v);
}
// The helper's parameter type picks the variant's type: IDs are written as long, while CompType,
// TTRValue and Sex go through S as short.
inline COleVariant L(long v)
{
    return COleVariant(v);
}
// Narrows to short without a check, so values must stay within 32767; the highest rating below is
// 1804.
inline COleVariant S(int v)
{
    return COleVariant(short(v));
}
// Reads the literal as UTF-8, which names such as "Ilić" and "Schäfer" need.
inline COleVariant T(const char* v)
{
    return COleVariant(QString::fromUtf8(v));
}

// The championship's records; IDs of persons start at 101 in this order.
struct PersonRow
{
    const char* name;
    const char* first;
    // A Clubs ID from 1 to 5, counted from one and not an index into the clubs array.
    long club;
    // A Classes ID: 10 Herren, 11 Damen, 12 Jugend. In the rows below class 10 has only sex 1 and
    // class 11 only sex 0; class 12 is mixed.
    long cls;
    int ttr;
    const char* license;
    // Only the year varies; day and month are the 14th of March for everyone.
    int year;
    int sex;
    bool present;
    // The three persons who are not present, Dietrich, Jäger and Thomas, have not paid either; six
    // others are present but unpaid.
    bool paid;
};

// Built once and shared by reference. The place in the list sets the ID, 101 plus the index:
// "Ilić" at index 8 is person 109, and the 23 rows end at 123. A row put in the middle shifts the
// IDs of all after it, so new persons belong at the end.
inline const QList<PersonRow>& Persons()
{
    static const QList<PersonRow> rows = {
        {"Albers", "Anna", 1, 11, 1320, "104233", 1996, 0, true, true},
        {"Brandt", "Ben", 2, 10, 1712, "105871", 1989, 1, true, true},
        {"Conrad", "Carl", 2, 10, 1545, "102044", 1978, 1, true, false},
        {"Dietrich", "Doris", 3, 11, 1402, "101998", 2001, 0, false, false},
        {"Ebert", "Emil", 4, 12, 1105, "106312", 2009, 1, true, true},
        {"Fischer", "Frieda", 5, 12, 988, "107005", 2010, 0, true, false},
        {"Günther", "Gerd", 1, 10, 1804, "100877", 1985, 1, true, true},
        {"Hoffmann", "Hanna", 3, 11, 1251, "103456", 1999, 0, true, true},
        {"Ilić", "Ivan", 4, 10, 1633, "104987", 1993, 1, true, false},
        {"Jäger", "Jonas", 5, 12, 1190, "105533", 2008, 1, false, false},
        {"Krause", "Klara", 2, 11, 1477, "101203", 1995, 0, true, true},
        {"Lorenz", "Lukas", 3, 10, 1566, "102765", 1991, 1, true, true},
        {"Meier", "Mia", 4, 12, 1023, "108112", 2011, 0, true, true},
        {"Neumann", "Nils", 1, 10, 1699, "103341", 1987, 1, true, false},
        {"O'Connor", "Owen", 5, 10, 1488, "106620", 1990, 1, true, true},
        {"Peters", "Paula", 1, 11, 1388, "104410", 1997, 0, true, true},
        {"Richter", "Rolf", 2, 10, 1755, "100455", 1983, 1, true, true},
        {"Schäfer", "Sophie", 3, 12, 1144, "107721", 2009, 0, true, false},
        {"Thomas", "Tim", 4, 10, 1602, "102290", 1994, 1, false, false},
        {"Ulrich", "Ute", 5, 11, 1299, "105054", 2000, 0, true, true},
        {"Vogel", "Viktor", 1, 12, 1210, "106998", 2008, 1, true, true},
        {"Weber", "Wiebke", 2, 11, 1433, "103987", 1998, 0, true, false},
        {"Zimmermann", "Zoe", 3, 12, 1077, "108456", 2010, 0, true, true},
    };
    return rows;
}

// Writes clubs and classes before the competitions and persons that refer to them by ID. These IDs
// are fixed, so rows added by a caller must use others.
inline void WriteChampionship(CDaoDatabase* db)
{
    // Name, district, region, in that order: "TTC Neustadt" lies in district "Nord" of region
    // "Oberland".
    const char* clubs[][3] = {{"TTC Neustadt", "Nord", "Oberland"},
                              {"SV Blau-Weiß Altdorf", "Nord", "Oberland"},
                              {"TSV Bergheim", "Süd", "Oberland"},
                              {"DJK Eintracht Waldau", "Süd", "Unterland"},
                              {"TTF Seeblick", "West", "Unterland"}};
    for (long i = 0; i < 5; ++i)
        AddRow(db, "Clubs",
               {{"ID", L(i + 1)}, {"Name", T(clubs[i][0])}, {"District", T(clubs[i][1])}, {"Region", T(clubs[i][2])}});
    // The index gives the ID, so "Herren" becomes 10 and "Jugend" 12. "Jugend" is the one class
    // without doubles, which matches PlaysDouble being off for persons of class 12.
    const char* classes[] = {"Herren", "Damen", "Jugend"};
    for (long i = 0; i < 3; ++i)
        AddRow(db, "Classes",
               {{"ID", L(10 + i)},
                {"Name", T(classes[i])},
                {"SingleCompetition", Yes()},
                {"DoubleCompetition", Yes(i != 2)},
                {"MixedCompetition", Yes(false)}});
    // One competition for each class: 20 for class 10, 21 for 11 and 22 for 12.
    AddRow(db, "Competitions", {{"ID", L(20)}, {"Name", T("Herren-Einzel")}, {"CompType", S(0)}, {"ClassID", L(10)}});
    AddRow(db, "Competitions", {{"ID", L(21)}, {"Name", T("Damen-Einzel")}, {"CompType", S(0)}, {"ClassID", L(11)}});
    AddRow(db, "Competitions", {{"ID", L(22)}, {"Name", T("Jugend-Einzel")}, {"CompType", S(0)}, {"ClassID", L(12)}});
    long id = 101;
    for (const PersonRow& p : Persons()) {
        AddRow(db, "Persons",
               {{"ID", L(id)},
                {"Name", T(p.name)},
                {"PreName", T(p.first)},
                {"ClubID", L(p.club)},
                {"ClassID", L(p.cls)},
                {"TTRValue", S(p.ttr)},
                {"LicenseNum", T(p.license)},
                {"BirthDate", COleVariant(COleDateTime(p.year, 3, 14, 0, 0, 0))},
                {"Sex", S(p.sex)},
                {"Present", Yes(p.present)},
                {"Paid", Yes(p.paid)},
                {"Announced", Yes()},
                {"PlaysSingle", Yes()},
                {"PlaysDouble", Yes(p.cls != 12)}});
        ++id;
    }
}

// Tests derive from this to work on the championship in a running program; the frame and the
// opening of files come from ProgramFixture.
class PlayersViewFixture : public zortest::ProgramFixture
{
protected:
    PlayersViewFixture() : ProgramFixture(QSize(1280, 760)) {}
    // A tournament with the championship's records, written before the file is opened.
    CZorDoc* open(const tourneytest::TourneyData& data = {}, const std::function<void(CDaoDatabase*)>& more = {})
    {
        // more runs while the file is being written, so its rows are already there when the
        // document loads.
        doc = openFile(championship(QStringLiteral("Vereinsmeisterschaften.zorx"), data, more));
        return doc;
    }
    // The same file, not opened: its statements run after the championship's records.
    static QString buildChampionship(const QString& name, const tourneytest::TourneyData& data,
                                     const QStringList& statements)
    {
        // The lambda holds statements by reference, which is enough because Build finishes within
        // this same expression. Each statement is prepared and stepped once, in list order.
        return championship(name, data,
                            [&statements](CDaoDatabase* db) {
                                for (const QString& statement : statements)
                                    db->GetConnection().Prepare(statement).Step();
                            })
            .Build();
    }
    static zortest::TournamentBuilder championship(const QString& name, const tourneytest::TourneyData& data,
                                                   const std::function<void(CDaoDatabase*)>& more)
    {
        // data and more are captured by value because the builder is returned and may run this
        // after the caller's arguments, often temporaries, are gone. The order counts: more comes
        // last, so it can change or add to the championship's records.
        return zortest::TournamentBuilder(name).Write([data, more](CZorDoc& prep) {
            tourneytest::WriteTourney(prep, data);
            WriteChampionship(prep.GetDatabase());
            // open() passes an empty function by default, and calling that would throw.
            if (more)
                more(prep.GetDatabase());
        });
    }
    CPlayersView* openPlayers()
    {
        // Goes through the command router, the same command the program uses, and does not
        // construct the view by hand.
        frame->Router()->Execute(ID_VIEW_PARTICIPANTS);
        QCoreApplication::processEvents();
        return doc ? doc->GetView<CPlayersView>() : nullptr;
    }
    // Needs an open document; before open() doc is null.
    CDaoDatabase* db() const { return doc->GetDatabase(); }
    // The list view the command opened (the first: a teams view brings its members' list along).
    CZorView* openView(unsigned command)
    {
        // Remembers the views there before the command, so that only a new one is returned. If the
        // command merely brings up a view that was already open, the result is null.
        const QList<CViewBase*> before = doc->GetViews();
        frame->Router()->Execute(command);
        QCoreApplication::processEvents();
        // Views that are no CZorView are passed over, and the first new one in the document's
        // order wins.
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CZorView*>(v); list && !before.contains(v))
                return list;
        return nullptr;
    }
    // The row of the record in a list view; -1 when not shown.
    static int rowOfId(CZorView* view, long id)
    {
        // Each row carries its record's ID as item data, so the search does not depend on sorting
        // or on which columns are shown.
        CRepListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (long(list->GetItemData(row)) == id)
                return row;
        return -1;
    }
    COleVariant field(const char* table, long id, const char* name) const
    {
        // Reads the database and not the view, so it shows what was really stored. The table needs
        // an ID column.
        return FieldOf(db(), table, QStringLiteral("ID = %1").arg(id), name);
    }
    // The row of the person in the view; -1 when not shown.
    int rowOf(CPlayersView* view, long id) const { return rowOfId(view, id); }
    // Opens the row's editors, puts the texts into the cells of the logical columns and commits.
    bool edit(CPlayersView* view, int row, std::initializer_list<std::pair<int, QString>> cells)
    {
        CRepListCtrl* list = view->GetList();
        list->CreateEditCtrls(row);
        for (const auto& [column, text] : cells) {
            // EXPECT notes the failure but does not stop, so the check below closes the editors
            // without saving and gives up on the edit.
            EXPECT_TRUE(view->Columns().IsShown(column)) << "column " << column << " is hidden";
            if (!view->Columns().IsShown(column)) {
                list->DeleteEditCtrls(false);
                return false;
            }
            // Callers name logical columns, while the editors are numbered by visible position, so
            // the column has to be translated first.
            const int pos = view->GetVisibleColumnPos(column);
            CCtrlElem* editor = list->GetCtrlElem(pos);
            if (!editor)
                return false;
            editor->SetText(text);
            // Reports the change by hand, as the view would hear of it from the editor, whose
            // control ID is the base plus its position: position 3 gives kCellEditorBaseId + 3.
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        }
        const bool ok = list->UpdateItem();
        QCoreApplication::processEvents();
        // A refused commit leaves the editors open; they are dropped without saving so that the
        // next edit starts afresh.
        if (!ok)
            list->DeleteEditCtrls(false);
        return ok;
    }

    // Null until open() sets it; buildChampionship only writes a file and leaves it alone.
    CZorDoc* doc = nullptr;
};

}  // namespace playerstest
