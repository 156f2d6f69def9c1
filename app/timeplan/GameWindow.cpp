/*
 * Collects the texts shown for one game, read afresh from the database by its ID. Make builds the
 * heading, start time and table from the game's row, looks up each side's name by its reference,
 * and asks CParticipantTexts only when a side has no name.
 */
#include "timeplan/GameWindow.h"

#include "stringids/printlists.h"
#include "stringids/printref.h"
#include "timeplan/GameLabel.h"
#include "timeplan/ParticipantTexts.h"

#include "document/ZorDoc.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"

namespace zor::timeplan {

namespace {

// ref must be the set's own member, not a copy: IsFieldNull recognises the field by its address.
// No reference, a missing row and an empty name all give an empty text, which makes the caller use
// the placeholder.
QString sideName(CZorDoc* doc, CMatches2Set& game, long& ref)
{
    if (game.IsFieldNull(&ref) || ref <= 0)
        return QString();
    CCompParticipantsSet side(doc, doc->GetDatabase());
    side.m_strFilter = QStringLiteral("ID = %1").arg(ref);
    side.Open();
    return side.IsEOF() ? QString() : side.m_Name;
}

}  // namespace

bool GameWindowRequest::Make(CZorDoc* doc, long gameId, CParticipantTexts& placeholders, GameWindowRequest& r)
{
    CMatches2Set g(doc, doc->GetDatabase());
    g.m_strFilter = QStringLiteral("ID = %1").arg(gameId);
    g.Open();
    if (g.IsEOF())
        return false;
    // Stays 1 for groups and Swiss rounds, whose games are numbered; the bracket classes can clear
    // it through the pointer, and the game number is then left out.
    int numbered = 1;
    QString round;
    if (g.m_PlayMode == PLAY_MODE_KO)
        round = CKoField::GetRoundName(g.m_Round, g.m_ParticipCnt, &numbered);
    else if (g.m_PlayMode == PLAY_MODE_DOUBLE_KO)
        round = CDoubleKoField::GetRoundName(g.m_Round, g.m_ParticipCnt, &numbered);
    else
        round = QStringLiteral("%1 %2").arg(zor::LoadString(IDS_ML_ROUND), QString::number(g.m_Round));
    r.competition = QStringLiteral("%1   %2   %3").arg(g.m_CompName, g.m_SubName, round);
    if (numbered && !g.IsFieldNull(&g.m_MatchNum))
        r.competition += QStringLiteral(", %1 %2").arg(zor::LoadString(IDS_RP_GAME), QString::number(g.m_MatchNum));
    r.start = g.IsFieldNull(&g.m_StartTime) ? QString() : doc->FormatStartTime(g.m_StartTime);
    r.table = g.IsFieldNull(&g.m_PlannedTable1) ? QString() : QString::number(g.m_PlannedTable1);
    r.sideA = sideName(doc, g, g.m_RefID1);
    r.sideB = sideName(doc, g, g.m_RefID2);
    if (r.sideA.isEmpty() || r.sideB.isEmpty()) {
        const QPair<QString, QString> texts = placeholders.Texts(GameLabelInput::FromSet(g));
        if (r.sideA.isEmpty())
            r.sideA = texts.first;
        if (r.sideB.isEmpty())
            r.sideB = texts.second;
    }
    // Reset so that a request filled a second time does not carry over an earlier choice.
    r.remove = false;
    return true;
}

}  // namespace zor::timeplan
