#pragma once
// The legend of the time plan ("Legende für Zeitplan"): the competitions'
// abbreviations used in the grid labels, the grid font and the marking and
// block colours. The modeless dialog stays open: "Übernehmen" stores the
// values and the plan is rebuilt; "Schließen" hides it and discards what was
// not applied; each showing reloads what is stored.

#include "kit/QuestionBasis.h"

#include <QList>
#include <QString>
#include <QStringList>

class CZorDoc;

namespace zor::timeplan {

// Longest abbreviation stored; longer entries are cut.
constexpr int kMaxAbbreviation = 8;

struct LegendRequest
{
    QList<int> ids;  // the competitions in stored order
    QStringList names;
    QStringList made;           // the abbreviation made from each name ("Initialisieren")
    QStringList abbreviations;  // one per competition
    int smallFont = 1;          // 1 "Schmal", 0 "Normal"
    int markColour = 65280;     // colour values 0x00BBGGRR
    int blockColour = 255;
};

class CTimePlanLegend
{
public:
    explicit CTimePlanLegend(CZorDoc* doc) : m_doc(doc) {}

    // The stored abbreviations (made from the name where none is stored) and
    // the profile values of "ViewTimePlan".
    LegendRequest Read();
    // Stores the abbreviations (at most kMaxAbbreviation characters, an empty
    // one as none) in one transaction and the profile values. False when the
    // write failed, or when another computer changed a shown competition's
    // name or abbreviation since Read (then nothing is written, the user was
    // told once and run.Moved() says so).
    bool Store(const LegendRequest& legend, zor::kit::CBasisRun& run);

private:
    CZorDoc* m_doc;
    // The shown competitions' names and abbreviations: the rows written back are those the user saw.
    zor::kit::CQuestionBasis m_basis;
};

}  // namespace zor::timeplan
