#pragma once
// The chain of competitions of one event: which competitions feed a
// competition (as its next competition or through its loser list), and the
// common names, stage numbers, stage texts and names that follow from the
// chain. Works on the database given, or on the document's.

#include <QList>
#include <QString>

#include <optional>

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
    // A competition as the stage check and the chooser's events read it.
    struct StageRow
    {
        bool named = false;  // CommonName is not null
        QString name;
        std::optional<int> stage, mode, groups;
        QString text;
        long id = 0;
        QString compName, part;

        int Stage() const { return stage.value_or(1); }
        bool GroupStage() const { return mode == 1 && groups && *groups > 1; }
        bool AnyGroups() const { return mode && *mode != 0 && *mode != 2 && groups && *groups > 1; }
    };
    // Every competition of db by one statement, in the competitions' list order (common name, stage, rank
    // offset).
    static QList<StageRow> ReadStageRows(CDaoDatabase* db);
    // Whether CheckFinalTourneyStage would write; reads only (one statement, the same rules).
    bool FinalStagesToMend(CDaoDatabase* db = nullptr);
    // The same on rows ReadStageRows gave (a view that lists them too reads them once).
    static bool StagesToMend(QList<StageRow> rows);
    // Splits old competition names into common name, stage and part, then
    // builds the names again; true when a record was written.
    bool UpdateCompetitionsList(CDaoDatabase* db = nullptr);

private:
    bool checkFinalStages(CDaoDatabase* db);

    IRecordsetDocument* m_doc;
};
