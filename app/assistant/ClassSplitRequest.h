#pragma once
// The class split dialog ("Klasse aufspalten"), asked by the classes view's
// command. The dialog reads the class and its players from the document and
// writes nothing to it (its OK makes the backup before the change): it
// answers the mode and the target rows, which CClassSplit then writes in one
// transaction.

#include "assistant/ClassSplitPlan.h"

#include "port/DialogRequest.h"

#include <QStringList>

class CZorDoc;

struct ClassSplitRequest
{
    static constexpr const char* kDialog = "CClassSplitDlg";

    CZorDoc* doc = nullptr;                          // in
    long classID = 0;                                // in
    bool bySex = false;                              // out
    int kind = assistant::kSplitPerformanceClasses;  // out
    QStringList names, ageClasses, lows, highs;      // out: one entry per target row
    bool backedUp = false;                           // out: the dialog made the backup before the change

    assistant::ClassSplitPlan Plan() const
    {
        assistant::ClassSplitPlan plan;
        plan.bySex = bySex;
        plan.kind = kind;
        for (qsizetype i = 0; i < names.size(); ++i)
            plan.rows.append({names[i], ageClasses.value(i), lows.value(i), highs.value(i)});
        return plan;
    }
    void SetPlan(const assistant::ClassSplitPlan& plan)
    {
        bySex = plan.bySex;
        kind = plan.kind;
        names.clear();
        ageClasses.clear();
        lows.clear();
        highs.clear();
        for (const assistant::ClassSplitRow& r : plan.rows) {
            names << r.name;
            ageClasses << r.ageClass;
            lows << r.low;
            highs << r.high;
        }
    }

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("ClassID", classID);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("BySex", bySex);
        w("Kind", kind);
        w("Names", names);
        w("AgeClasses", ageClasses);
        w("Lows", lows);
        w("Highs", highs);
        w("BackedUp", backedUp);
    }
};
