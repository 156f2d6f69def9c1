#pragma once
// Where the player (or team) of a draw-sheet entry is still represented: one
// row per competition entry in which it still plays, with competition, group
// or bracket, the round of its next open game, its table or tables and
// whether it has given up; in individual tournaments also through other
// person records of the same name and club.

#include <QList>
#include <QString>

class CZorDoc;
class CCompParticipantsSet;

namespace zor::drawsheets {

struct ParticipantInfoRow
{
    QString participant;  // empty on the further rows of a participant
    QString competition;
    QString group;
    QString round;
    QString tables;
    bool gaveUp = false;
};

class CParticipantInfo
{
public:
    explicit CParticipantInfo(CZorDoc* doc) : m_pDoc(doc) {}

    // entry: positioned on the selected entry.
    QList<ParticipantInfoRow> Rows(CCompParticipantsSet& entry);

private:
    // The text of the first row; empty when no such participant exists.
    QString ParticipantText(long id, const CCompParticipantsSet& entry, QList<long>& sameIDs);

    CZorDoc* m_pDoc;
};

}  // namespace zor::drawsheets
