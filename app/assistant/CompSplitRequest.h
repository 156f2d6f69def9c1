#pragma once
// The competition split dialog ("Wettbewerb nach Klassen splitten"), asked
// by the placings view's "Wettbewerb splitten". The dialog reads the
// competition and its class group and writes nothing: it answers the mode,
// the (possibly renamed) old row and one row per new competition, which
// CCompSplit writes and hands to the match administration in one transaction.

#include "port/DialogRequest.h"

#include <QStringList>

class CZorDoc;

struct CompSplitRequest
{
    static constexpr const char* kDialog = "CSplitCompDlg";

    CZorDoc* doc = nullptr;                   // in
    long compID = 0;                          // in
    bool byTTR = false;                       // out: performance classes (TTR), else age classes (birth dates)
    QString oldName;                          // out: the old competition's name
    QString oldClass;                         // out: its class's name
    QStringList names, classes, lows, highs;  // out: one entry per new competition

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("CompID", compID);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("ByTTR", byTTR);
        w("OldName", oldName);
        w("OldClass", oldClass);
        w("Names", names);
        w("Classes", classes);
        w("Lows", lows);
        w("Highs", highs);
    }
};
