#pragma once
// Splitting a competition into one competition per class, as one operation:
// the answer of the competition split dialog creates or takes over the
// classes and competitions of the rows (and renames the old ones), then the
// match administration's SplitCompetition distributes persons, entries and
// games - everything in one transaction, rolled back when any step fails or
// nobody fits a target.

#include "assistant/CompSplitRequest.h"

#include <QList>

class CViewBase;
class CZorDoc;

class CDaoDatabase;

namespace assistant {

class CCompSplit
{
public:
    enum class Outcome {
        Split,
        NobodyFitted,  // said so by the match administration; nothing written
        Failed,        // a record missing, a refusal or a write error; nothing written
        // A write the file itself refuses (dao/WriteRefusal.h) is thrown on, after the rollback.
    };

    explicit CCompSplit(CZorDoc& doc);

    Outcome Run(long compID, const CompSplitRequest& answer);
    // Whether a new row may take over the competition of its name: only one
    // that has not begun and belongs to the row's class (0: a class still to
    // be made) -- another's games or entries would lose their play mode or class.
    static bool MayTakeOver(CDaoDatabase* db, long compID, long classID);
    // The identifier of the class (or competition) of that name, ignoring case; 0 when none.
    static long FindByName(CDaoDatabase* db, bool classes, const QString& name);
    // The target competitions of the last run, in row order.
    const QList<long>& Targets() const { return m_targets; }

private:
    bool prepare(long compID, const CompSplitRequest& answer);

    CZorDoc& m_doc;
    QList<long> m_targets;
};

// The placings view's "Wettbewerb splitten" for the competition: asks the
// dialog, splits, tells every view and reports the end in a message box
// (compName as the view shows it). True when the competition was split.
bool SplitCompetitionCommand(CZorDoc& doc, long compID, const QString& compName, CViewBase* sender);

}  // namespace assistant
