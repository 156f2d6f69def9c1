#pragma once
// Loads the draw sheet of one competition from the tournament file into a
// CMatchPlanData: reads the competition, hands over to the loader of its
// play mode, and gives the titles and round texts the renderers show. It
// fills the sheet's facts and the load's outcome and only reads the user's
// choices; the layout for the device is the holder's.

#include "dao/KeptRead.h"
#include "drawsheets/MatchPlanData.h"
#include "foundation/document/HintObject.h"

#include <QList>
#include <QString>

class CZorDoc;
class CViewBase;

namespace zor::drawsheets {

// A competition's groups as a holder read them (the chooser of the sheet's view lists them), kept under the key
// taken before they were read: a load while that read is current takes them instead of reading them again.
struct StageGroupRows
{
    struct Row
    {
        long id = 0;
        bool hasNumber = false;
        int number = 0;
        int participants = 0;
    };
    long compID = 0;
    zor::dao::KeptRead read;  // what the rows were read from
    QList<Row> rows;          // every group of the competition
};

class CMatchPlanLoader
{
public:
    CMatchPlanLoader(CZorDoc* doc, CMatchPlanData& data)
        : m_pDoc(doc), m_d(data.facts), m_outcome(data.outcome), m_choices(data.choices),
          m_waitCursor(!data.device.m_bFitToWindow), m_fitToWindow(data.device.m_bFitToWindow)
    {}

    // False when the competition does not exist (nothing changes then) or
    // its loader found nothing to show. subComp may be changed (groups of a
    // later stage always show all groups). With a hint word, or with the
    // user's "OptimizeWindowUpdates" off, the standings of what is read are
    // recomputed first and told to the views but sender (SumsBeforeReading),
    // unless StandingsChecked() said they were just now.
    bool LoadPlan(long compID, long& subComp, long hint = 0, CViewBase* sender = nullptr);

    // The loaders' first step for each sub-competition they read (mode: the plan type). The sums recomputed are
    // told once per load, with the competition and, when the load read one sub-competition, that one.
    void SumsBeforeReading(long compID, long subCompID, int mode);

    // Only that step of LoadPlan with a hint word: the standings of what it would read recomputed and told,
    // the sheet not read. Into a scratch copy of the holder's data (the loaders size their tables before the
    // step); a holder whose kept read the step leaves current has nothing more to read.
    void CheckStandings(long compID, long subComp, long hint, CViewBase* sender);
    // Whether the loaders stop after the standings' step.
    bool StandingsOnly() const { return m_standingsOnly; }
    // The standings were checked just now (CheckStandings): LoadPlan reads without checking them again.
    void StandingsChecked() { m_standingsChecked = true; }

    // No sheet shown: the choice names no competition (compID 0), or the
    // one loaded is gone (its ID kept).
    static void Unload(CMatchPlanData& data, long compID);
    static void Unload(CMatchPlanData& data) { Unload(data, data.facts.m_CompID); }

    // 0 stands for the loaded competition and sub-competition.
    QString GetCompTitle(long compID = 0, long subCompID = 0);
    QString GetSubCompName(long subCompID = 0);
    QString GetRoundText(int round, unsigned fmtRound, unsigned fmtPlace) const;

    // Groups the holder read; used only for their competition and while the file is as it was when they were
    // read. The rows must outlive the load.
    void TakeGroups(const StageGroupRows* known) { m_known = known; }
    // The groups taken, when they still stand for the file and belong to compID; else null.
    const StageGroupRows* KnownGroups(long compID) const;

    CZorDoc* Doc() const { return m_pDoc; }
    SheetFacts& Facts() { return m_d; }
    const SheetFacts& Facts() const { return m_d; }
    SheetLoadOutcome& Outcome() { return m_outcome; }
    const SheetLoadOutcome& Outcome() const { return m_outcome; }
    const SheetChoices& Choices() const { return m_choices; }

private:
    CZorDoc* m_pDoc;
    SheetFacts& m_d;
    SheetLoadOutcome& m_outcome;
    const SheetChoices& m_choices;
    bool m_waitCursor;   // none on a monitor
    bool m_fitToWindow;  // a monitor's page: the sums are not told to the views
    long m_hint = 0;
    CViewBase* m_sender = nullptr;
    const StageGroupRows* m_known = nullptr;
    bool m_standingsOnly = false;
    bool m_standingsChecked = false;
    // What SumsBeforeReading recomputed, told once when the loader is done.
    void tellStandings();
    CHintObject m_told;
    bool m_toldAny = false;
};

}  // namespace zor::drawsheets
