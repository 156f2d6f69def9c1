#pragma once
// The seeding list dialog ("Setzliste"), asked by the draw view. The dialog
// writes nothing: it answers the number of seeded entrants and the entrant of
// each row in order (0 for an empty row); the draw view checks the answer and
// stores it in one transaction.

#include "port/DialogRequest.h"

#include <QList>

class CZorDoc;

struct SettingListRequest
{
    static constexpr const char* kDialog = "CSettingListDlg";

    CZorDoc* doc = nullptr;  // in: the entrants are read from it
    long compID = 0;         // in
    int playMode = 0;        // in: of the stage shown
    bool followUp = false;   // in: another competition names it as its next
    int seedingMode = 0;     // in: "SetModeFinalKO" as the draw view uses it
    int minCount = 0;        // in
    int maxCount = 32;       // in
    int count = 8;           // in and out
    QList<qlonglong> ids;    // out: the entrant of row k is seed k + 1

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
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
