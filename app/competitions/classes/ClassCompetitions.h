#pragma once
// The competitions of a class: ticking a type creates the class's competition
// of that type (asked first, configured in the configuration dialog), unticking
// deletes it (only without entries), and a row edit the user cancels is put
// back as it was stored. One object serves one run (a row edit or a command
// over the selected classes): it keeps the last answer and its "for all" box,
// the "apply to further competitions" choice and one snapshot per type of a
// competition deleted (kind 0) or created (kind 1) during the run.
// A mixed competition joins the class with its partner class of the other
// sex; the partner's Mixed flag follows.

#include "competitions/RecordCopy.h"
#include "competitions/classes/ClassCompNames.h"
#include "kit/QuestionBasis.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class CCompetitionsSet;
class CViewBase;
class CZorDoc;

namespace classview {

// The class as it is now (open editors, else the record).
struct ClassValues
{
    long id = 0;
    QString name;
    short group = 0;
    short sex = 1;
    short stage = 0;
    short age = 0;      // 0: none
    QString lowerDate;  // "dd.MM.yyyy" or empty
    QString upperDate;
    QString ttrMin;
    QString ttrMax;
    bool mixedFlag = false;                 // stored MixedCompetition (for the cancelled edit)
    bool flags[3] = {false, false, false};  // stored type flags
};

class CClassCompetitions
{
public:
    CClassCompetitions(CZorDoc& doc, CViewBase* sender);

    // A new run: no answer yet, nothing applied further; several rows add Cancel.
    void BeginRun(int selectedRows);
    // The run ends: snapshots emptied, answers forgotten.
    void EndRun();
    // The last answer was Cancel: the running command stops.
    bool Cancelled() const { return m_cancelled; }

    // What follows asks and writes on what the question saw: when another computer changed it meanwhile,
    // nothing is written, the user is told once in run (run.Moved(): the view shows the file again).
    // Ensures the class has its competition of the type (0, 1, 2); true when it has one afterwards.
    bool Create(const ClassValues& cls, int type, zor::kit::CBasisRun& run);
    // Removes it; true when it is gone afterwards.
    bool Remove(const ClassValues& cls, int type, zor::kit::CBasisRun& run);
    // A new class of a team tournament is offered its team competition.
    bool CreateTeamCompetition(const ClassValues& cls, zor::kit::CBasisRun& run);
    // A cancelled row edit: competitions back to the stored flags, the partner's Mixed flag too.
    void Reconcile(const ClassValues& stored);

    // The first class of the paired group at the same stage that is not mixed; 0 when none.
    long FindPartnerClass(int group, int stage) const;
    // Writes the partner's Mixed flag; the partner's ID (0 when none).
    long SetPartnerMixed(int group, int stage, bool mixed);
    bool PartnerChanged() const { return m_partnerChanged; }
    // Told when a partner's Mixed flag was written (to tick its row).
    std::function<void(long classId, bool mixed)> onPartnerMixed;

    // The competition of the class and type; 0 when none.
    long FindCompetition(long classId, int type) const;
    const CRecordCopy& Snapshot(int type) const { return m_snapshots[size_t(type)]; }

    // The descriptive fields of the class's competitions after a stored change
    // (changed: the view's column bits); the number of competitions changed.
    static int UpdateCompetitionsOfClass(CZorDoc& doc, long classId, unsigned changed);
    // AgeFrom and AgeTo of a competition for a class.
    static void AgeRange(int docKind, const ClassValues& cls, QString& from, QString& to);

private:
    // Another competition's link to a deleted one: as its next stage, and
    // its place in that competition's loser list (-1: not there).
    struct CompReference
    {
        long comp = 0;
        bool next = false;
        int loserIndex = -1;
    };
    QList<CompReference> referencesTo(long compId) const;
    // The links of a competition brought back, where the other competition
    // still exists and has not been linked elsewhere meanwhile.
    void restoreReferences(long compId, const QList<CompReference>& references);
    int ask(const QString& text, unsigned type);
    void restoreClassFlag(const ClassValues& cls, int type);
    // The configuration dialog on the new competition; false unless OK.
    bool configure(long compId, const CompNameInput& names, bool team);
    // Inside a write: the competitions changed, heard of on its commit.
    void announce();

    CZorDoc& m_doc;
    CViewBase* m_sender;
    std::array<CRecordCopy, 3> m_snapshots;
    std::array<QList<CompReference>, 3> m_references;  // of the deleted competition of each snapshot
    bool m_several = false;
    bool m_forAll = false;
    int m_lastAnswer = 0;
    bool m_cancelled = false;
    bool m_applyFurther = false;
    bool m_partnerChanged = false;
};

}  // namespace classview
