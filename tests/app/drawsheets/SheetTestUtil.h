/*
 * Builds tournament files for the loader tests row by row and loads them into a plan. SetUp opens
 * a document and keeps its database; Comp, Sub, Entry and Game each insert through it and return
 * the new ID, which the next helper takes as its parent or side. So rows are written from
 * competition down to game, and Load comes last, running the loader over the file to fill data.
 * The recordset helpers write through the open document, ExecRawOnFile goes to the path beside it.
 */
#pragma once
// Tournament files with competitions, groups, entries and games written row
// by row, for the draw-sheet loaders; and a sheet model with a layout set
// for the page-division cases.

#include "app/document/DocTestUtil.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/MatchPlanLoader.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"
#include "docview/ViewBase.h"
#include "foundation/document/HintObject.h"

#include <QList>
#include <QPair>
#include <QString>

namespace sheettest {

// The words a view of the file heard, each with the sub-competition it named ("hint:subname", hint in hex).
class HeardWords : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject* object) override
    {
        // A null object and an object of another type both end as a null pointer here, and are
        // then recorded with subname -1.
        const auto* named = dynamic_cast<const CHintObject*>(object);
        heard << QStringLiteral("%1:%2").arg(QString::number(hint, 16), QString::number(named ? named->subname : -1));
    }
    QStringList heard;
};

using Row = QList<QPair<QString, COleVariant>>;

inline void Insert(CDaoDatabase* db, const char* table, const Row& values)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    rs.AddNew();
    for (const auto& v : values)
        rs.SetFieldValue(v.first, v.second);
    // AddNew only fills an edit buffer; without Update the new row would be dropped at Close.
    rs.Update();
    rs.Close();
}

inline COleVariant I(int v)
{
    // Cut to 16 bits, so IDs and other values that may pass 32767 go through L.
    return COleVariant(short(v));
}
inline COleVariant L(long v)
{
    return COleVariant(v);
}
inline COleVariant T(const char* v)
{
    return COleVariant(QString::fromUtf8(v));
}

class SheetTest : public zordoctest::DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Written before Open, so the document cannot have read another kind first.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET TourneyKind = 4"));
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
    }
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }

    // extra is appended last and Insert sets fields in order, so it can replace a default:
    // CompType 3 in extra overrides the 0 written here.
    long Comp(const char* name, int playMode, bool drawn, Row extra = {})
    {
        const long id = ++nextID;
        Row row{
            {"ID", L(id)}, {"Name", T(name)}, {"CommonName", T(name)}, {"CompType", I(0)}, {"PlayMode", I(playMode)}};
        if (drawn)
            row << qMakePair(QStringLiteral("Status"), I(1));
        Insert(db, "Competitions", row + extra);
        return id;
    }
    long Sub(long comp, int groupNum, int participants, const char* name = "")
    {
        const long id = ++nextID;
        Row row{{"ID", L(id)}, {"CompID", L(comp)}, {"ParticipCnt", I(participants)}};
        if (*name)
            row << qMakePair(QStringLiteral("Name"), T(name));
        // Group 0 leaves the field unset instead of storing a 0.
        if (groupNum > 0)
            row << qMakePair(QStringLiteral("GroupNum"), I(groupNum));
        Insert(db, "SubCompetitions", row);
        return id;
    }
    // An entrant: a person and the entry in the sub-competition at position.
    long Entry(long comp, long sub, int position, const char* last, Row extra = {})
    {
        // Takes two IDs, the person's first: after one Comp (1001) and one Sub (1002) the person
        // is 1003 and the returned entry 1004. Games refer to the entry.
        const long person = ++nextID;
        Insert(db, "Persons", {{"ID", L(person)}, {"Name", T(last)}, {"PreName", T("A")}});
        const long id = ++nextID;
        Row row{{"ID", L(id)},
                {"CompID", L(comp)},
                {"SubCompID", L(sub)},
                {"PartID1", L(person)},
                {"Name", COleVariant(QString::fromUtf8(last) + QStringLiteral(" (TTC)"))}};
        if (position > 0)
            row << qMakePair(QStringLiteral("Position"), I(position));
        Insert(db, "CompPlayers", row + extra);
        return id;
    }
    // A game; won < 0 leaves the result empty.
    long Game(long sub, int round, int num, long ref1, long ref2, int won = -1, int lost = -1, Row extra = {})
    {
        const long id = ++nextID;
        Row row{{"ID", L(id)}, {"SubCompID", L(sub)}, {"Round", I(round)}, {"MatchNum", I(num)}};
        // A side of 0 stays empty in the row, which is how a bye is written.
        if (ref1)
            row << qMakePair(QStringLiteral("RefID1"), L(ref1));
        if (ref2)
            row << qMakePair(QStringLiteral("RefID2"), L(ref2));
        if (won >= 0)
            row << qMakePair(QStringLiteral("ResultWon"), I(won)) << qMakePair(QStringLiteral("ResultLost"), I(lost));
        Insert(db, "Games", row + extra);
        return id;
    }

    // SQL on the open file beside the document (fields the helpers do not write).
    void ExecRawOnFile(const QString& sql) { zortest::ExecRaw(path, sql); }

    bool Load(long comp, long sub = 0)
    {
        data.choices.m_OptimizeWindowUpdates = 1;
        zor::drawsheets::CMatchPlanLoader loader(doc.get(), data);
        return loader.LoadPlan(comp, sub);
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
    zor::drawsheets::CMatchPlanData data;
    // One counter serves all tables, so an ID taken from the wrong table finds no row instead of a
    // chance match.
    long nextID = 1000;
};

}  // namespace sheettest
