#pragma once
// A plain elimination-like field for the tests of the field base (positions
// numbered 1..n, areas spread over the bracket, byes as jokers), a list in
// memory, and tournament files with clubs, districts, regions and entrants.

#include "app/document/DocTestUtil.h"
#include "drawfields/CompField.h"
#include "drawfields/FieldServices.h"
#include "foundation/vocab/Kinds.h"
#include "progress/SwissRounds.h"
#include "support/RawSql.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace drawtest {

// Indexes 0..length-1 in bracket order: consecutive ones fall into
// different halves, quarters, ... so an area of at most half the range never
// holds both positions of a first-round pair.
inline QList<int> BracketOrder(int length)
{
    int bits = 0;
    while ((1 << bits) < length)
        ++bits;
    QList<int> order;
    for (int i = 0; i < (1 << bits); ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (i & (1 << b))
                r |= 1 << (bits - 1 - b);
        if (r < length)
            order << r;
    }
    return order;
}

class TestField : public CCompField
{
public:
    explicit TestField(CZorDoc* doc, int size) : CCompField(doc), m_size(size) { m_fieldKind = PLAY_MODE_KO; }

    bool OpenForQualifiers(const QList<GroupData>&) override { return false; }
    bool Open(long comp, IDrawList* list) override
    {
        m_compID = comp;
        m_pPosList = list;
        if (ReadCompetition() < 0)
            return false;
        CreatePositions(m_size);
        return true;
    }
    void CreatePositions(int count) override
    {
        m_positions.clear();
        for (int i = 0; i < count; ++i) {
            FieldElem e;
            e.position = i + 1;
            m_positions << e;
        }
    }
    void LoadPositions() override {}
    void SavePositions() override {}
    bool WriteSubCompetitions() override { return false; }
    bool CreateMatches() override { return false; }
    bool FillFromPreviousStage() override { return false; }

    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override
    {
        ++reserveCalls;
        end = end <= 0 ? GetPosCount() : end;
        long need = count - shortBy;
        for (int i = first; i < end; ++i) {
            const FieldElem& p = m_positions[i];
            if (p.participant > 0 && TextAt(p, code) == name)
                --need;
        }
        for (int o : BracketOrder(end - first)) {
            if (need <= 0)
                break;
            FieldElem& p = m_positions[first + o];
            if (p.participant != zor::draw::kEmpty)
                continue;
            p.participant = code;
            TextAt(p, code) = (misnameFirst && reserveCalls == 1) ? QStringLiteral("?") : name;
            --free;
            --need;
        }
        return need <= 0;
    }
    bool PrepareDrawArea(int, int byes, int& free, int first, int end) override
    {
        end = end <= 0 ? GetPosCount() : end;
        QList<int> order = BracketOrder(end - first);
        for (int k = int(order.size()) - 1; k >= 0 && byes > 0; --k) {
            FieldElem& p = m_positions[first + order[k]];
            if (p.participant != zor::draw::kEmpty)
                continue;
            p.participant = zor::draw::kJoker;
            --free;
            --byes;
        }
        return byes <= 0;
    }

    static QString& TextAt(FieldElem& p, long code)
    {
        return code == zor::draw::kClubArea ? p.club : code == zor::draw::kDistrictArea ? p.district : p.region;
    }
    static QString TextAt(const FieldElem& p, long code)
    {
        return code == zor::draw::kClubArea ? p.club : code == zor::draw::kDistrictArea ? p.district : p.region;
    }

    // Entrants in positions, in position order (0 for other codes).
    QList<long> Participants() const
    {
        QList<long> out;
        for (const FieldElem& p : Positions())
            out << p.participant;
        return out;
    }

    int reserveCalls = 0;
    // Hooks that break their contract: this many positions fewer than asked;
    // the first area's positions under a wrong name.
    long shortBy = 0;
    bool misnameFirst = false;

    using CCompField::m_prevCompID;

private:
    int m_size;
};

// A list control in memory.
class MemoryList : public IDrawList
{
public:
    struct Row
    {
        QMap<int, QString> texts;
        long id = 0;
        bool checked = false;
    };
    struct Column
    {
        QString title;
        int align = 0;
        int width = 0;
        int editType = 0;
    };

    int GetColumnCount() const override { return int(columns.size()); }
    void InsertColumn(int c, const QString& title, int align, int width) override
    {
        columns.insert(c, Column{title, align, width, 0});
    }
    void DeleteColumn(int c) override { columns.removeAt(c); }
    void SetEditType(int c, int type) override
    {
        if (c >= 0 && c < columns.size())
            columns[c].editType = type;
    }
    int GetItemCount() const override { return int(rows.size()); }
    void RemoveAllItems() override { rows.clear(); }
    int InsertItem(int row, const QString& text) override
    {
        Row r;
        r.texts[0] = text;
        rows.insert(row, r);
        return row;
    }
    void SetItemText(int row, int c, const QString& text) override
    {
        while (rows.size() <= row)
            rows.append(Row{});
        rows[row].texts[c] = text;
    }
    void SetItemID(int row, long id) override { rows[row].id = id; }
    void SetItemChecked(int row, int, bool checked) override { rows[row].checked = checked; }

    QStringList Titles() const
    {
        QStringList t;
        for (const Column& c : columns)
            t << c.title;
        return t;
    }

    QList<Column> columns;
    QList<Row> rows;
};

// The draw view's column choice: the listed kinds, in that order, after the name.
class ChosenColumns : public IDrawColumns
{
public:
    QList<int> entrantKinds;
    QList<int> positionKinds;
    int GetColumnIndex(int kind, int side) override
    {
        if (kind == zor::draw::COL_NAME)
            return 0;
        const QList<int>& kinds = side == zor::draw::kEntrantList ? entrantKinds : positionKinds;
        const qsizetype i = kinds.indexOf(kind);
        return i < 0 ? -1 : int(i) + 1;
    }
    void SetColumnOrder(IDrawList&, int) override {}
};

// Rows of a tournament file for draws: clubs with district and region,
// persons and the entries of competition 1.
class DrawFile
{
public:
    explicit DrawFile(int tourneyKind = TOURNEY_KIND_INDIVIDUAL) : m_kind(tourneyKind) {}

    // A club; empty district or region texts stay null.
    void Club(long id, const QString& district, const QString& region)
    {
        m_sql += QStringLiteral("INSERT INTO Clubs (ID, Name, District, Region) VALUES (%1, 'Verein %1', %2, %3);\n")
                     .arg(QString::number(id), Quoted(district), Quoted(region));
    }
    // An entry of competition 1 (and its person or team) with the person's club (0: none).
    void Entrant(long id, long club, long club2OrPartner = 0)
    {
        const QString clubText = club ? QString::number(club) : QStringLiteral("NULL");
        if (m_kind == TOURNEY_KIND_TEAM) {
            m_sql += QStringLiteral("INSERT INTO Teams (ID, Name, ClubID, ClubID2) VALUES (%1, 'T%1', %2, %3);\n")
                         .arg(QString::number(id), clubText,
                              club2OrPartner ? QString::number(club2OrPartner) : QStringLiteral("NULL"));
            m_sql += QStringLiteral("INSERT INTO CompTeams (ID, Name, PartID1, CompID, Present, OnWaitingList) "
                                    "VALUES (%1, 'T%1', %1, 1, -1, 0);\n")
                         .arg(id);
            return;
        }
        m_sql += QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (%1, 'P%1', %2);\n")
                     .arg(QString::number(id), clubText);
        m_sql +=
            QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, PartID2, CompID, Present, OnWaitingList) "
                           "VALUES (%1, 'P%1', %1, %2, 1, -1, 0);\n")
                .arg(QString::number(id), club2OrPartner ? QString::number(club2OrPartner) : QStringLiteral("NULL"));
    }
    // A second person of a pair (no entry of its own).
    void Person(long id, long club)
    {
        m_sql += QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (%1, 'P%1', %2);\n")
                     .arg(QString::number(id), club ? QString::number(club) : QStringLiteral("NULL"));
    }
    void Sql(const QString& sql) { m_sql += sql; }

    // Writes the rows (and the competition) into the file at path.
    void WriteTo(const QString& path, int compType = COMP_TYPE_SINGLES) const
    {
        zortest::ExecRaw(path,
                         QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1);"
                                        "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets) "
                                        "VALUES (1, 'Herren', %2, 0, 3);\n")
                                 .arg(m_kind)
                                 .arg(compType) +
                             m_sql +
                             // The entry count as the board keeps it, unless the rows set their own.
                             QStringLiteral("UPDATE Competitions SET ParticipCnt = (SELECT COUNT(*) FROM CompPlayers "
                                            "WHERE CompID = 1 AND Present <> 0 AND OnWaitingList = 0) + (SELECT "
                                            "COUNT(*) FROM CompTeams WHERE CompID = 1 AND Present <> 0 AND "
                                            "OnWaitingList = 0) WHERE ID = 1 AND ParticipCnt IS NULL;\n"));
    }

private:
    static QString Quoted(const QString& text)
    {
        return text.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    int m_kind;
    QString m_sql;
};

// The fixture: a fresh file, a scripted UI, the separation setting; match
// progress reaches the Swiss field as the program's start hands it over.
class DrawTest : public zordoctest::DocTest
{
protected:
    DrawTest() { context.swissRounds = MakeSwitzerFieldRounds; }
    void SetDependence(int bits) { zordoctest::SetProfileInt("ViewEvaluation", "Dependence", bits); }
    std::unique_ptr<CZorDoc> OpenWith(const DrawFile& file, int compType = COMP_TYPE_SINGLES)
    {
        file.WriteTo(path, compType);
        return Open();
    }
};

}  // namespace drawtest
