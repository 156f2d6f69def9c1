#pragma once
// After a federation import has been committed: the competitions it created
// may be looked at once more. In a "BTTV Junior-Race" tournament small
// competitions become one group and larger ones a Swiss system; when
// "Click-TT"/"CheckCompetitions" is set, "Wettbewerbe überprüfen" asks whether
// every created competition is to be looked at once more ("In Zukunft nicht
// mehr überprüfen" clears the value). On "Ja" each is opened in the
// competition configuration dialog (ImportCompConfRequest); otherwise, when
// the file left some without a play mode (or, in a team tournament, without
// a team play system), 16904 names what is missing and those alone are
// opened. Abbrechen ends the review, and a competition it leaves without a
// play mode that can be drawn makes the import fail (the caller restores the
// backup).

#include "port/UiPort.h"

#include <QList>
#include <QString>

class CCompetitionsSet;
class CZorDocument;

class CImportedCompReview
{
public:
    CImportedCompReview(CZorDocument* doc, const QList<long>& created) : m_pDoc(doc), m_created(created) {}

    // False when a competition was left incomplete.
    bool Run();
    // The end code of the last configuration dialog (IDOK when none was shown).
    int LastResult() const { return m_last; }

private:
    bool isTeam() const;
    static bool lacksParameters(CCompetitionsSet& comp, bool team);
    // "Austragungssystem", "Mannschaftsspielsystem" or both, as 16904 names
    // what the created competitions lack; empty when nothing is missing.
    QString missingParameters(bool team) const;
    void adjustJuniorRace();
    // Whether the competition can be drawn: a play mode, and groups either
    // one group or followed by a second stage.
    bool isComplete(long compId) const;

    CZorDocument* m_pDoc;
    QList<long> m_created;
    int m_last = IDOK;
};
