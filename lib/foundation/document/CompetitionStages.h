#pragma once
// The chain of competitions of one event: which competitions feed a
// competition (as its next competition or through its loser list), and the
// common names, stage numbers, stage texts and names that follow from the
// chain. Works on the database given, or on the document's.

#include <QString>

class CDaoDatabase;
class IRecordsetDocument;

class CCompetitionStages
{
public:
    explicit CCompetitionStages(IRecordsetDocument* doc) : m_doc(doc) {}

    // Criteria of the competitions whose loser list names the competition id
    // as a whole item (so 12 does not match "123;"), and of the competitions
    // that feed it (NextCompID or loser list).
    static QString LooserListCriteria(long id);
    static QString FeederCriteria(long id);

    // Corrects stage numbers and stage texts of the competitions of db (null:
    // the document's); true when a record was written.
    bool CheckFinalTourneyStage(CDaoDatabase* db = nullptr);
    // Whether CheckFinalTourneyStage would write; reads only (one statement, the same rules).
    bool FinalStagesToMend(CDaoDatabase* db = nullptr);
    // Splits old competition names into common name, stage and part, then
    // builds the names again; true when a record was written.
    bool UpdateCompetitionsList(CDaoDatabase* db = nullptr);

private:
    bool checkFinalStages(CDaoDatabase* db);

    IRecordsetDocument* m_doc;
};
