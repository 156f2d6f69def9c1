#pragma once
// Turns the configuration assistant's choices into classes and competitions:
// one class per chosen row and ticked sex of every chosen age group, then its
// competitions (singles, doubles, team as chosen; never team for minis), and
// a mixed competition for a row with both sexes. A class or competition whose
// name the file already holds is not added again (an existing class keeps
// its record and takes the new competitions). Runs inside the caller's
// transaction.

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigNames.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

class CZorDoc;

namespace assistant {

struct GenerationResult
{
    QStringList classes;       // added, in order
    QStringList competitions;  // added, in order
};

class CConfigGeneration
{
public:
    // today decides the youth scheme (against "Settings"/"NewSeasonDate").
    CConfigGeneration(CZorDoc& doc, CConfigAssState& state, QDate today = QDate::currentDate());

    GenerationResult Run();

    // Whether the youth rows follow the current scheme (ages) or the earlier
    // one (a row without key and the letters A to C).
    static bool CurrentYouthScheme(QDate today);

private:
    struct GroupWords
    {
        int maleKind, femaleKind, bothKind;
        unsigned male, female, both, mixed;
    };
    void generateGroup(int group);
    void createRowsOf(int group, const GroupWords& words);
    void createRow(int group, const QString& key, Ticks ticks, const GroupWords& words);
    long createClass(int group, const QString& key, int kind, unsigned wordId, bool otherSex);
    void createCompetition(int group, const QString& key, const QString& groupWord, int type, long classId,
                           long classId2);

    CZorDoc& m_doc;
    CConfigAssState& m_state;
    QDate m_today;
    QList<TtrRange> m_ranges;
    GenerationResult m_result;
};

}  // namespace assistant
