#pragma once
// The configuration dialog on a competition the classes list has just
// created: the play settings, and the name among the proposals. It writes the
// competition on OK; Cancel of a run over several classes stops the run.

#include "port/DialogRequest.h"

#include <QList>
#include <QStringList>

class CZorDoc;

struct ClassCompConfRequest
{
    static constexpr const char* kDialog = "CClassCompConfDlg";

    CZorDoc* doc = nullptr;
    long compId = 0;
    bool team = false;
    QStringList proposals;  // names offered
    QList<int> templates;   // their template ids, in the same order
    bool showApplyFurther = false;
    bool applyFurther = false;  // out: "Für weitere Wettbewerbe übernehmen"
    int chosenTemplate = 0;     // out: template of the chosen proposal, 0 none

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("CompID", compId);
        w("Team", team);
        w("Proposals", proposals);
        w("Templates", templates);
        w("ShowApplyFurther", showApplyFurther);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("ApplyFurther", applyFurther);
        w("ChosenTemplate", chosenTemplate);
    }
};
