#pragma once
// What the competition chooser of a federation import shows and what its
// answer does: one line per competition of the file that the tournament's
// kind can take, ranged names next to a plain one shown as the "A" class,
// the tournament's own competitions preselected; after OK the file's list
// keeps only the chosen records, and a tournament without kind takes the
// kind of the first chosen one.

#include "exchange/CompetitionParam.h"
#include "exchange/XmlImportCompRequest.h"

#include <QList>
#include <QStringList>

class CXmlImportCompChoice
{
public:
    // fileList: the competitions of the file (reduced by Apply); own: the
    // tournament's first-stage competitions.
    CXmlImportCompChoice(QList<CompetitionParam>& fileList, int tourneyKind, int docKind,
                         const QList<CompetitionParam>& own);

    const XmlImportCompRequest& Request() const { return m_request; }
    // The chosen lines (in list order) after OK: the file's list keeps their
    // records; the result is the tournament kind (the first chosen record's
    // when the tournament had none).
    int Apply(const QList<int>& chosen);

    // A competition as the chooser names it.
    static QString DisplayText(const CompetitionParam& param);
    // "Herren [1200 - 1500] Einzel" next to a plain "Herren Einzel" (and no
    // other ranged one of that age group and type) reads "Herren A Einzel".
    static void NameRangedAsA(QStringList& texts);

private:
    QList<CompetitionParam>& m_list;
    int m_nKind;
    QList<int> m_records;  // per line: its index in m_list
    XmlImportCompRequest m_request;
};
