#pragma once
// The check of a new Swiss round (rule bit "with check"): the standings after
// the previous round with the tie-break criteria that decided them, a draw
// that can be repeated, the resulting pairings and the choice to drop the
// check for later rounds. Core side of the dialog (ui/SwitzerEvalDlg): it
// fills the dialog's two lists through IDrawList and answers its buttons.
//
// A criteria column is shown when any participant's CompareFlags holds one
// of its bits; a difference column has a bit of its own beside the bit of
// its "all" column, and either shows it. With "relevant only" a row shows a
// value only when its own flags hold one of the column's row bits.

#include "drawfields/DrawList.h"
#include "port/DialogRequest.h"

#include <QList>
#include <QString>

class CSwitzerField;
class CZorDoc;

class CSwissRoundCheck
{
public:
    // Fixed columns before the criteria: rank, name, score.
    static constexpr int kFixedColumns = 3;
    enum ValueKind {
        Single,
        Pair,
        Difference,
    };
    struct Column
    {
        unsigned title = 0;  // string id
        int width = 65;
        int columnBits = 0;
        int rowBits = 0;
        ValueKind kind = Single;
        int field = 0;  // index into Row::values (a pair: field and field + 1)
    };
    struct Row
    {
        long id = 0;
        QString name;
        int flags = 0;
        QString rank;
        QString score;
        // Values by field index; empty when null.
        QList<QString> values;
        QList<bool> nulls;
    };

    CSwissRoundCheck(CSwitzerField* field, int compType);

    // Reads the rules, the round, the names and the standings.
    void Load();
    // The criteria columns of the tournament kind.
    static const QList<Column>& Criteria(bool team);
    // Bit kFixedColumns + i set: criteria column i is hidden.
    unsigned HiddenMask() const;
    QStringList VisibleTitles() const;
    void SetRelevantOnly(bool only);
    bool RelevantOnly() const { return m_relevantOnly; }
    void FillStandings(IDrawList& list) const;
    // Draws the round anew; the draw result (0 failed, 1 drawn, 2 no new
    // round), the user told of a failure. The end code follows.
    int Draw();
    bool HasPairings() const { return m_drawn; }
    void FillPairings(IDrawList& list) const;
    // Drops (or keeps) the check for later rounds; stored at once, the other
    // rule bits as the file holds them.
    void SetWithoutCheckInFuture(bool without);
    // 8 closed without a draw, 3 the stage ends, 1 after OK (set by the dialog).
    int EndCode() const { return m_endCode; }
    void Accept() { m_endCode = 1; }

    int Round() const { return m_round; }
    bool IsTeam() const { return m_team; }
    QString CompetitionName() const { return m_compName; }
    QString GroupName() const { return m_groupName; }
    const QList<Row>& Rows() const { return m_rows; }
    QString Caption() const;
    QString StandingsTitle() const;
    QString PairingsTitle() const;

private:
    QString CellOf(const Row& row, const Column& c) const;
    QString RankOf(long id) const;
    QString NameOf(long id) const;

    CSwitzerField* m_field;
    CZorDoc* m_doc;
    int m_compType;
    int m_rules = 0;
    int m_round = 1;
    bool m_team = false;
    bool m_relevantOnly = false;
    bool m_drawn = false;
    int m_endCode = 8;
    int m_flagsUnion = 0;
    QString m_compName;
    QString m_groupName;
    QList<Row> m_rows;
};

// The dialog of the check; its end code is the Swiss draw's code.
struct SwissRoundCheckRequest
{
    static constexpr const char* kDialog = "CSwitzerEvalNextDlg";
    CSwissRoundCheck* check = nullptr;  // in: the data and the buttons' work

    template <class Wire> void Inputs(Wire& w) { w("Check", check); }
    template <class Wire> void Answers(Wire&) {}
};
