#pragma once
// The seeding list dialog ("Setzliste"), asked by the draw view. The dialog
// writes nothing: it answers the number of seeded entrants and the entrant of
// each row in order (0 for an empty row); the draw view checks the answer and
// stores it in one transaction.

#include "port/DialogRequest.h"

#include <QList>

class CZorDoc;

namespace zor::drawview {
struct SettingListEntries;
}

struct SettingListRequest
{
    static constexpr const char* kDialog = "CSettingListDlg";

    CZorDoc* doc = nullptr;  // in: its settings; the entrants are read from it when none are given
    // in: the entrant rows the dialog shows (the entries the draw would enter and
    // the list as checked or made automatically, none of it written yet)
    const zor::drawview::SettingListEntries* entrants = nullptr;
    long compID = 0;        // in
    int playMode = 0;       // in: of the stage shown
    bool followUp = false;  // in: another competition names it as its next
    int seedingMode = 0;    // in: "SetModeFinalKO" as the draw view uses it
    int minCount = 0;       // in
    int maxCount = 32;      // in
    int count = 8;          // in and out
    QList<qlonglong> ids;   // out: the entrant of row k is seed k + 1

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("Entrants", entrants);
        w("CompID", compID);
        w("PlayMode", playMode);
        w("FollowUp", followUp);
        w("SeedingMode", seedingMode);
        w("MinCount", minCount);
        w("MaxCount", maxCount);
        w("Count", count);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Count", count);
        w("IDs", ids);
    }
};
