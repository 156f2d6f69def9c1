/*
 * Moves one competition row between the assistant's store and its page. RowFromAssistant starts
 * from a default ChoiceState and adds only what the stored choice uses on that page.
 * RowToAssistant goes the other way and leaves a stored answer alone where the page has none.
 */
#include "competitions/config/CompConfigAssistant.h"

namespace zor::compconf {

ChoiceState RowFromAssistant(const ChoiceState& stored, bool generated, bool teamPage)
{
    ChoiceState row;
    if (!generated)
        return row;
    row.choice = stored.choice;
    row.winSets = stored.winSets;
    row.devMode = stored.devMode;
    row.devNumber = stored.devNumber;
    const int c = stored.choice;
    if (c == kKo || c == kKoContinued || c == kGroupsKo || c == kGroupsKoContinued)
        row.placement = stored.placement;
    if (c == kGroups || (!teamPage && c == kGroupsRanking)) {
        row.takeOver = stored.takeOver;
        row.looserRounds = stored.looserRounds;
    } else if (c == kGroupsKo || c == kGroupsKoContinued) {
        row.looserRounds = stored.looserRounds;
    }
    return row;
}

bool RowToAssistant(const ChoiceState& row, ChoiceState& stored)
{
    if (row.choice < 0)
        return false;
    stored.choice = row.choice;
    stored.winSets = row.winSets;
    stored.devMode = row.devMode;
    stored.devNumber = row.devNumber;
    // A negative value means the question has no answer on the page. Keeping the stored one lets
    // it reappear when a later choice asks for it.
    if (row.takeOver >= 0)
        stored.takeOver = row.takeOver;
    if (row.looserRounds >= 0)
        stored.looserRounds = row.looserRounds;
    if (row.placement >= 0)
        stored.placement = row.placement;
    return true;
}

}  // namespace zor::compconf
