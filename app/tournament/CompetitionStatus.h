#pragma once
// How far a competition has got, as the tournament overview says it: not
// drawn, drawn, the round being played or finished, how many groups or
// sub-competitions are finished, or that all games are finished. Read from
// the competition's sub-competitions and games on the document's connection
// (a set of its own opened the file again for each row); writes nothing.

#include <QString>

class CZorDocument;

namespace tourney {

// What the overview needs of a competition's record.
struct CompetitionState
{
    long id = 0;
    int status = -1;  // COMP_STATUS_*; -1 when null
    int playMode = 0;
    int groupCount = 0;
    int entrants = 0;
};

}  // namespace tourney

class CCompetitionStatus
{
public:
    explicit CCompetitionStatus(CZorDocument& doc) : m_doc(doc) {}

    QString Text(const tourney::CompetitionState& comp);

private:
    QString progressText(const tourney::CompetitionState& comp);
    // The round of the first game (main rounds first, highest first) that
    // matches criteria; found false when none does.
    int firstRound(const QString& criteria, bool& found);
    bool hasGame(const QString& criteria);
    QString roundText(const tourney::CompetitionState& comp, int round, bool open) const;

    CZorDocument& m_doc;
};
