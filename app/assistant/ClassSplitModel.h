#pragma once
// The rows of the class split dialog without windows: the modes, the
// "Altersklasse" proposals, the cell rules with their German refusals, the
// player counts of each row (read from the class's players), the chaining of
// bounds from row to row and the rest of players no row covers. The last row
// is the append row (identifier 0); it shows the rest and is never deleted.

#include "assistant/ClassSplitPlan.h"

#include "competitions/classes/ClassCellRules.h"

#include <QList>
#include <QStringList>

#include <optional>

class CZorDoc;

namespace assistant {

class CClassSplitModel
{
public:
    enum Column { ColName, ColAgeClass, ColLow, ColHigh, ColCount, kColumnCount };
    enum SubMode {
        kByTTR = 0,
        kByPlayerCount = 1,
    };
    struct Row
    {
        long id = 0;  // 0: the append row
        QStringList cells;
    };

    CClassSplitModel(CZorDoc& doc, long classID);

    // Reads the class and counts its players; false when the class is missing.
    bool Open();
    const QString& ClassName() const { return m_name; }
    int GroupCode() const { return m_group; }
    // "Nach Geschlecht aufspalten" is offered for a class of both sexes only.
    bool OffersBySex() const { return m_sex == 2; }
    // Junior and under-22 classes are divided by performance only.
    bool OffersAgeClasses() const { return m_group < 6 || m_group > 9; }
    int Total() const { return m_total; }

    // A mode change rebuilds the rows (only the append row is left).
    void SetMode(bool bySex, int kind);
    // The sub-mode changes which cells are typed; the rows stay.
    void SetSubMode(int subMode) { m_subMode = subMode; }
    bool BySex() const { return m_bySex; }
    int Kind() const { return m_kind; }
    int Sub() const { return m_subMode; }

    QString ColumnTitle(int column) const;
    bool Editable(int column) const;
    const QList<Row>& Rows() const { return m_rows; }
    const QStringList& Proposals() const { return m_proposals; }
    // The proposals the "Altersklasse" drop-down of a row offers.
    QStringList DropDown(int row) const;

    // One cell's rule on the row's texts (cells may be rewritten, also other
    // cells of the row); a refusal names the German message.
    classview::Refusal CheckCell(int row, int column, QStringList& cells);
    // Every typed cell of the row in column order; the first refusal refuses the row.
    classview::Refusal CheckRow(int row, QStringList& cells);
    // The checked row is taken: the append row becomes a row of its own when
    // its "Altersklasse" is set; bounds and counts follow.
    void Commit(int row, const QStringList& cells);
    // False for the append row.
    bool DeleteRow(int row);

    int Rest() const;
    // Every player covered by at least one row of its own (a class without
    // players needs a row too: no rows would leave nothing to split into).
    bool CanConfirm() const { return m_rows.size() > 1 && Rest() == 0; }
    ClassSplitPlan Plan() const;

    // The default name of a group for a sex and an age ("Jungen 15", "Senioren 60").
    static QString MakeClassName(int group, int sex, int age);

private:
    void rebuild();
    void fillProposals();
    int countWhere(const QString& condition) const;
    int countTTR(const QString& min, const QString& max) const;
    int countDates(const QString& low, const QString& high) const;
    void lowestTTRFromCount(QStringList& cells) const;
    static void performanceName(QStringList& cells);
    classview::Refusal checkAgeClass(int row, QStringList& cells);
    void recomputeTTRRows();
    void recomputeAgeRows();
    void updateRest();

    CZorDoc& m_doc;
    long m_classID;
    QString m_name;
    QString m_suffix;  // from the first "[" after the first character
    int m_group = 0;
    int m_sex = 0;
    int m_age = 0;
    std::optional<int> m_ttrMax;
    int m_total = 0;
    bool m_bySex = false;
    int m_kind = kSplitPerformanceClasses;
    int m_subMode = kByTTR;
    QStringList m_proposals;
    QList<Row> m_rows;
};

}  // namespace assistant
