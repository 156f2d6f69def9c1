#pragma once
// After a federation import has been committed: the competitions it created
// may be looked at once more. In a "BTTV Junior-Race" tournament small
// competitions become one group and larger ones a Swiss system; when
// "Click-TT"/"CheckCompetitions" is set, "Wettbewerbe überprüfen" asks whether
// every created competition is to be looked at once more ("In Zukunft nicht
// mehr überprüfen" clears the value). On "Ja" each is opened in the
// competition configuration dialog (ImportCompConfRequest); Abbrechen ends
// the review, and a competition it leaves without a play mode that can be
// drawn makes the import fail (the caller restores the backup).

#include <QList>

class CZorDocument;

class CImportedCompReview
{
public:
    CImportedCompReview(CZorDocument* doc, const QList<long>& created) : m_pDoc(doc), m_created(created) {}

    // False when a competition was left incomplete.
    bool Run();

private:
    void adjustJuniorRace();
    // Whether the competition can be drawn: a play mode, and groups either
    // one group or followed by a second stage.
    bool isComplete(long compId) const;

    CZorDocument* m_pDoc;
    QList<long> m_created;
};
