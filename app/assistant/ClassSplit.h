#pragma once
// Dividing one class of an individual tournament into the target classes of
// a plan, as one operation: a backup first, then one transaction that
// creates or takes over the target classes with copies of the class's
// singles and doubles competitions, moves the players (a player who also
// plays mixed in the class is copied and stays for the mixed only; a namesake
// already in the target takes the entries over), dissolves doubles pairs that
// end up in different classes, empties the class's competitions and deletes
// the class when nothing needs it any more. Any error rolls everything back.

#include "assistant/ClassSplitPlan.h"

#include <QHash>
#include <QList>
#include <QString>

class CDaoRecordset;
class CZorDoc;

namespace assistant {

class CClassSplit
{
public:
    enum class Outcome {
        Split,
        NoBackup,  // the backup before the change failed: nothing written
        Failed,    // the class is missing or a write failed: nothing written (said so)
    };

    explicit CClassSplit(CZorDoc& doc);
    virtual ~CClassSplit() = default;

    // A competition the split copies is added under its row's name also where another competition
    // bears that name. A write the file itself refuses (a record deleted meanwhile) is rolled back
    // and thrown on: the command's dispatch names the record, once.
    // backedUp: the dialog made the backup before the change already.
    Outcome Run(long classID, const ClassSplitPlan& plan, bool backedUp = false);

protected:
    // Called after each row was carried out (inside the transaction).
    virtual void RowDone(int) {}

private:
    struct SplitClass
    {
        long id = 0;
        QString name;
        bool single = false, doubles = false, mixed = false;
        int sex = 2;
    };
    bool readClass(long classID);
    long createTargetClass(const ClassSplitRow& row, const ClassSplitPlan& plan);
    void copyCompetitions(long target, const ClassSplitRow& row);
    void movePlayers(long target, const ClassSplitPlan& plan);
    // What moving a row's players gave: old identifier -> identifier in the
    // target, and the players whose entries went to a namesake.
    struct MovedPlayers
    {
        QHash<long, long> newIds;
        QList<long> emptied;
    };
    // One player of the class into the target: stays (a row named like the
    // class), copied (plays mixed here), hands over to a namesake, or moves.
    void movePlayer(long target, long pid, const QHash<QString, long>& inTarget, MovedPlayers& moved);
    // A copy of the player in the target for singles and doubles; the player
    // keeps only the mixed. The copy's identifier.
    long copyForTarget(CDaoRecordset& p, long target);
    void removeSplitClass(bool keep);

    CZorDoc& m_doc;
    SplitClass m_class;
};

}  // namespace assistant
