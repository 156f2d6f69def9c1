#pragma once
// The legend of the time plan ("Legende für Zeitplan"): the competitions'
// abbreviations used in the grid labels, the grid font and the marking and
// block colours. The dialog answers "Übernehmen" with Apply: the values are
// stored, the plan is rebuilt and the dialog is shown again, reloaded;
// "Schließen" ends it and discards what was not applied.

#include "kit/QuestionBasis.h"
#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

class CZorDoc;

namespace zor::timeplan {

// Longest abbreviation stored; longer entries are cut.
constexpr int kMaxAbbreviation = 8;

struct LegendRequest
{
    static constexpr const char* kDialog = "CLegendDlg";
    enum Result { Apply = 1158 };

    QList<int> ids;             // in: the competitions in stored order
    QStringList names;          // in
    QStringList made;           // in: the abbreviation made from each name ("Initialisieren")
    QStringList abbreviations;  // in and out: one per competition
    int smallFont = 1;          // in and out: 1 "Schmal", 0 "Normal"
    int markColour = 65280;     // in and out: colour values 0x00BBGGRR
    int blockColour = 255;      // in and out

    template <class Wire> void Inputs(Wire& w)
    {
        w("Ids", ids);
        w("Names", names);
        w("Made", made);
        w("Abbreviations", abbreviations);
        w("SmallFont", smallFont);
        w("MarkColor", markColour);
        w("BlockColor", blockColour);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Abbreviations", abbreviations);
        w("SmallFont", smallFont);
        w("MarkColor", markColour);
        w("BlockColor", blockColour);
    }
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
    // told once and BasisMoved says so).
    bool Store(const LegendRequest& legend);
    bool BasisMoved() const { return m_basisMoved; }

private:
    CZorDoc* m_doc;
    // The shown competitions' names and abbreviations: the rows written back are those the user saw.
    zor::kit::CQuestionBasis m_basis;
    bool m_basisMoved = false;
};

}  // namespace zor::timeplan
