/*
 * Opens one dialog per team and moves an index back or forward by its answer.
 */
#include "games/lineups/LineupRequests.h"

#include "port/UiPort.h"

void EditTeamLineups(CZorDocument* doc, CViewBase* sender, const std::vector<long>& teamIDs, int playSystem)
{
    const int count = int(teamIDs.size());
    int index = 0;
    while (index >= 0 && index < count) {
        TeamLineupRequest request;
        request.doc = doc;
        request.sender = sender;
        request.teamID = teamIDs[size_t(index)];
        request.playSystem = playSystem;
        request.index = index + 1;
        request.count = count;
        // Previous on the first team makes the index -1, and IDOK on the last makes it equal to
        // count; both end the loop just as a cancel does.
        const int end = zor::AskDialog(request);
        if (end == TeamLineupRequest::Previous)
            --index;
        else if (end == IDOK || end == TeamLineupRequest::Next)
            ++index;
        else
            break;
    }
}
