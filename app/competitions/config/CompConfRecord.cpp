/*
 * Moves the stage fields between a competition's record set and the plain StageFields, and stores
 * a chosen configuration. Save reads the current record, lets ApplyChoice change that copy, and
 * writes it back in a transaction together with the team play system. It does not copy a user's
 * play system into the file; CopyUserPlaySystem does that in a transaction of its own and has to
 * come first. The helpers at the top translate between a null field and an empty optional.
 */
#include "competitions/config/CompConfRecord.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompetitionsSet.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/compconfig.h"
#include "foundation/names/ClassNames.h"

namespace zor::compconf {

namespace {

// The set identifies a field by the address of its member, so member must be a reference to the
// set's own variable; a copy would have a different address. The template covers members of
// different integer types.
template <class M> std::optional<int> readInt(const CCompetitionsSet& set, const M& member)
{
    if (set.IsFieldNull(&member))
        return std::nullopt;
    return int(member);
}

std::optional<QString> readText(const CCompetitionsSet& set, const QString& member)
{
    if (set.IsFieldNull(&member))
        return std::nullopt;
    return member;
}

// The value is narrowed to short, the type of the record's member. An empty optional becomes a
// null field rather than 0, which matters because 0 is a real placement.
void writeShort(CCompetitionsSet& set, short& member, const std::optional<int>& value)
{
    if (value)
        set.SetValue(member, short(*value));
    else
        set.SetNull(member);
}

void writeText(CCompetitionsSet& set, QString& member, const std::optional<QString>& value)
{
    if (value)
        set.SetValue(member, *value);
    else
        set.SetNull(member);
}

}  // namespace

StageFields CCompConfRecord::Read(const CCompetitionsSet& s)
{
    StageFields f;
    f.playMode = readInt(s, s.m_PlayMode);
    f.nextPlayMode = readInt(s, s.m_NextPlayMode);
    f.winSets = readInt(s, s.m_WinSets);
    f.nextWinSets = readInt(s, s.m_NextWinSets);
    f.devWinSetsCnt = readInt(s, s.m_DevWinSetsCnt);
    f.devWinSetsFromRnd = readInt(s, s.m_DevWinSetsFromRnd);
    f.matchesForRanks = readInt(s, s.m_MatchesForRanks);
    f.nextMatchesForRanks = readInt(s, s.m_NextMatchesForRanks);
    f.roundCnt = readInt(s, s.m_RoundCnt);
    f.groupCnt = readInt(s, s.m_GroupCnt);
    f.tourneyStage = readInt(s, s.m_TourneyStage);
    // A null flag reads as false, and Write stores false as 0, so a null flag does not survive a
    // read and write.
    f.takeOverResults = !s.IsFieldNull(&s.m_TakeOverResults) && s.m_TakeOverResults != 0;
    f.looserRounds = !s.IsFieldNull(&s.m_LooserRounds) && s.m_LooserRounds != 0;
    f.match3rdRank = !s.IsFieldNull(&s.m_Match3rdRank) && s.m_Match3rdRank != 0;
    f.nextMatch3rdRank = !s.IsFieldNull(&s.m_NextMatch3rdRank) && s.m_NextMatch3rdRank != 0;
    f.name = s.m_Name;
    f.commonName = s.m_CommonName;
    f.tourneyStageText = readText(s, s.m_TourneyStageText);
    f.prelimPlayMode = readText(s, s.m_PrelimPlayMode);
    f.finalPlayMode = readText(s, s.m_FinalPlayMode);
    return f;
}

// TourneyStage is read but not written back, as ApplyChoice only tests it. The caller has to call
// Edit before and Update after.
void CCompConfRecord::Write(CCompetitionsSet& s, const StageFields& f)
{
    writeShort(s, s.m_PlayMode, f.playMode);
    writeShort(s, s.m_NextPlayMode, f.nextPlayMode);
    writeShort(s, s.m_WinSets, f.winSets);
    writeShort(s, s.m_NextWinSets, f.nextWinSets);
    writeShort(s, s.m_DevWinSetsCnt, f.devWinSetsCnt);
    writeShort(s, s.m_DevWinSetsFromRnd, f.devWinSetsFromRnd);
    writeShort(s, s.m_MatchesForRanks, f.matchesForRanks);
    writeShort(s, s.m_NextMatchesForRanks, f.nextMatchesForRanks);
    writeShort(s, s.m_RoundCnt, f.roundCnt);
    writeShort(s, s.m_GroupCnt, f.groupCnt);
    s.SetValue(s.m_TakeOverResults, f.takeOverResults ? 1 : 0);
    s.SetValue(s.m_LooserRounds, f.looserRounds ? 1 : 0);
    s.SetValue(s.m_Match3rdRank, f.match3rdRank ? 1 : 0);
    s.SetValue(s.m_NextMatch3rdRank, f.nextMatch3rdRank ? 1 : 0);
    s.SetValue(s.m_Name, f.name);
    s.SetValue(s.m_CommonName, f.commonName);
    writeText(s, s.m_TourneyStageText, f.tourneyStageText);
    writeText(s, s.m_PrelimPlayMode, f.prelimPlayMode);
    writeText(s, s.m_FinalPlayMode, f.finalPlayMode);
}

bool CCompConfRecord::Save(CZorDoc& doc, CCompetitionsSet& set, const ChoiceState& state, const QString& name,
                           const TeamChoice* team)
{
    if (doc.GetCompetitionStatus(set.m_ID) != COMP_STATUS_NOT_STARTED) {
        AfxMessageBox(zor::FormatString(IDS_CC_COMP_STARTED, set.m_Name), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Starting from the stored values keeps what ApplyChoice leaves alone, such as the group count
    // of a two-stage choice or the round count of a Swiss one.
    StageFields fields = Read(set);
    fields.name = name;
    // Must be set before ApplyChoice, which may copy commonName into name for a first-stage
    // knockout.
    fields.commonName = CClassNames::GetCommonCompName(name);
    // Tested before the transaction and Edit, so a missing choice leaves nothing to undo.
    if (!ApplyChoice(state, fields))
        return false;

    CDaoTransaction trans(doc.GetDatabase());
    set.Edit();
    Write(set, fields);
    // A team without a chosen code (kNone is -1) keeps the play system already in the record.
    if (team && team->playSystem >= 0)
        set.SetValue(set.m_TeamPlaySystem, short(team->playSystem));
    set.Update();
    // The competitions and the stage settings shown beside them.
    doc.AnnounceChange(hint::Competitions | hint::sender::Evaluation);
    trans.Commit();
    return true;
}

bool CCompConfRecord::CopyUserPlaySystem(CZorDoc& doc, int code)
{
    // Codes below the user range, kNone included, need no copy and count as success.
    if (code < PLAY_SYSTEM_USER_FIRST)
        return true;
    CDaoTransaction trans(doc.GetDatabase());
    if (!CPlaySystem().CheckInDb(code, &doc)) {
        // Rolled back before the message appears, so the transaction is not held open while the
        // box waits for the user.
        trans.Rollback();
        AfxMessageBox(zor::FormatString(IDS_BAD_PLAY_SYSTEM, QString::number(code)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    trans.Commit();
    return true;
}

}  // namespace zor::compconf
