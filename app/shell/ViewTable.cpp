/*
 * Keeps one constant list that describes the window for each view kind, and searches it by kind.
 * Find hands out a pointer into that list, which is built once and never changed, so callers may
 * keep the pointer but do not own it.
 */
#include "shell/ViewTable.h"

#include "kit/ShellCommandIds.h"

const QList<CViewTable::Row>& CViewTable::Rows()
{
    using namespace shellcmd;
    // Kinds must be unique here, since Find stops at the first match. Commands need not be:
    // ID_VIEW_PARTICIPANTS and ID_VIEW_CALLGAMES each stand in two rows, so a command alone does
    // not identify a row.
    static const QList<Row> rows = {
        {ViewKind::Tourney, 131, ID_VIEW_TOURNEY, Frame::Child},
        {ViewKind::TourneyOverview, 287, ID_VIEW_OVERVIEW, Frame::Child},
        {ViewKind::IndivPlayers, 141, ID_VIEW_PARTICIPANTS, Frame::Child},
        {ViewKind::TeamPlayers, 141, ID_VIEW_PARTICIPANTS, Frame::Child},
        {ViewKind::Teams, 290, ID_VIEW_TEAMS, Frame::Split},
        {ViewKind::Evaluation, 144, ID_VIEW_DRAW, Frame::Child},
        {ViewKind::TimePlan, 278, ID_VIEW_TIMEPLAN, Frame::Child},
        {ViewKind::CallGames, 147, ID_VIEW_CALLGAMES, Frame::Split},
        {ViewKind::CallTeamMatches, 147, ID_VIEW_CALLGAMES, Frame::Split},
        {ViewKind::MatchPlanDisplay, 151, ID_VIEW_MATCHPLANS, Frame::Child},
        {ViewKind::MatchPlanMonitor, 324, ID_VIEW_MONITOR, Frame::Child},
        {ViewKind::Results, 179, ID_VIEW_RESULTS, Frame::Child},
        {ViewKind::Clubs, 137, ID_VIEW_CLUBS, Frame::Child},
        {ViewKind::WinnerList, 183, ID_VIEW_WINNERLISTS, Frame::Child},
        {ViewKind::Classes, 134, ID_VIEW_CLASSES, Frame::Child},
        {ViewKind::Competitions, 135, ID_VIEW_COMPETITIONS, Frame::Child},
        {ViewKind::DocumentForm, 171, ID_VIEW_CERTIFICATE, Frame::Child},
        {ViewKind::EntryFeeForm, 347, ID_VIEW_RECEIPT, Frame::Child},
    };
    return rows;
}

const CViewTable::Row* CViewTable::Find(ViewKind kind)
{
    for (const Row& row : Rows())
        if (row.kind == kind)
            return &row;
    return nullptr;
}
