#pragma once
// The configuration dialog of one competition an import created, opened by
// the review after the import: how the competition is played. The dialog
// writes the competition on OK; Abbrechen ends the review. A finished
// competition is shown without being changed.

#include "port/DialogRequest.h"

class CZorDocument;

struct ImportCompConfRequest
{
    static constexpr const char* kDialog = "CImportCompConfDlg";

    CZorDocument* doc = nullptr;  // in: the program's document
    long compId = 0;              // in
    bool finished = false;        // in: Status 1, shown read-only

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("CompID", compId);
        w("Finished", finished);
    }
    template <class Wire> void Answers(Wire&) {}
};
