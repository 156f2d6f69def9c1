/*
 * Adapts the match administration and the Swiss field to the two interfaces through which match
 * progress reaches them. Most calls are passed straight on; what is added is the state kept
 * between calls and some translation of arguments. At the end of a group stage the order matters:
 * the follow-ups are created first, and the fills on the same object reuse the competition and
 * losers noted there. The Swiss adapter keeps one field across its calls, so CreateMatches, which
 * takes no arguments, works on what earlier calls left in it.
 */
#include "drawfields/FieldServices.h"

#include "document/ZorDoc.h"
#include "drawfields/GroupStageProgress.h"
#include "drawfields/SwitzerField.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SwissRounds.h"

#include <QList>
#include <QString>

namespace {

// Draw results cross as plain ints both ways, out of DrawNextRound and back into
// StopAfterPreviousRound, so the two enums must keep equal values; a difference stops the build
// here.
static_assert(int(ISwissRounds::kDrawFailed) == int(kSwissDrawFailed) &&
              int(ISwissRounds::kDrawn) == int(kSwissDrawn) &&
              int(ISwissRounds::kNoFurtherRound) == int(kSwissNoNewRound) &&
              int(ISwissRounds::kEndChosen) == int(kSwissStageEnded));

// The group field's calls at the end of a stage. The follow-ups made by
// CreateNextCompetitions are remembered for the two fills after it.
class CGroupStageProgress : public IGroupStageProgress
{
public:
    explicit CGroupStageProgress(CZorDoc* doc) : m_admin(doc), m_doc(doc) {}

    bool CreateNextCompetitions(long comp) override
    {
        m_comp = comp;
        // Notes of an earlier stage are dropped first, so the fills cannot pick up another
        // competition's losers.
        m_next = 0;
        m_losers.clear();
        return m_admin.CreateNextCompetitions(comp, m_next, m_losers, false) != 0;
    }
    bool FillNextCompetition(long nextComp) override
    {
        // The source is the noted competition; false until CreateNextCompetitions has been called.
        return m_comp != 0 && m_admin.FillNextCompetition(m_comp, nextComp);
    }
    bool FillLooserCompetitions(long comp) override
    {
        // An empty loser list also gives false, so false need not mean a failed fill.
        return comp == m_comp && !m_losers.isEmpty() && m_admin.FillLooserCompetitions(comp, m_losers);
    }
    bool GiveUp(long entry) override
    {
        CCompParticipantsSet row(m_doc, m_doc->GetDatabase());
        row.m_strFilter = QStringLiteral("ID = %1").arg(entry);
        row.Open();
        if (row.IsEOF())
            return false;
        // The caller passes only the entry; both competition IDs come from its row, a null
        // SubCompID becoming 0.
        const long comp = row.m_CompID;
        const long subComp = row.IsFieldNull(&row.m_SubCompID) ? 0 : row.m_SubCompID;
        row.Close();
        return m_admin.GiveUp(entry, comp, subComp, false) != 0;
    }

private:
    CMatchesAdminEx m_admin;
    CZorDoc* m_doc;
    long m_comp = 0;
    long m_next = 0;
    QList<long> m_losers;
};

// Match progress's view of the Swiss field of one sub-competition.
class CSwitzerFieldRounds : public ISwissRounds
{
public:
    explicit CSwitzerFieldRounds(CZorDoc* doc) : m_field(doc) {}

    bool Open(long comp, long subComp, int currentRound) override
    {
        if (!m_field.OpenSubCompetition(comp, subComp, nullptr))
            return false;
        // The field is set to the round after currentRound, 4 when 3 is passed, and only once
        // opening succeeded.
        m_field.SetCurrentRound(currentRound + 1);
        return true;
    }
    int RoundCount(long comp, long subComp) override { return m_field.DetermineRoundCount(comp, subComp); }
    int CurrentRound(long comp, long subComp, bool nextWhenFinished) override
    {
        return m_field.DetermineCurrentRound(comp, subComp, nextWhenFinished);
    }
    int DrawNextRound(int compType, long subComp) override { return m_field.DrawNextRound(compType, subComp); }
    bool CreateMatches() override { return m_field.CreateMatches(); }
    void StopAfterPreviousRound(int drawResult, long subComp) override
    {
        m_field.StopAfterPreviousRound(drawResult, subComp);
    }

private:
    CSwitzerField m_field;
};

}  // namespace

std::unique_ptr<IGroupStageProgress> MakeGroupStageProgress(CZorDoc* doc)
{
    return doc ? std::make_unique<CGroupStageProgress>(doc) : nullptr;
}

std::unique_ptr<ISwissRounds> MakeSwitzerFieldRounds(CZorDoc* doc)
{
    return doc ? std::make_unique<CSwitzerFieldRounds>(doc) : nullptr;
}
