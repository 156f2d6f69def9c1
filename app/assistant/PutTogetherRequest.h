#pragma once
// The merge dialog of classes (template 340) and of competitions (339). Core
// code fills both candidate lists ahead: the dialog only switches between
// them with the sex mode and lets the user tick rows and edit the name; it
// writes nothing. Row 0 of each list is the record the dialog was opened for.
// After a refusal the request is asked again with the user's answers as they
// were, so the dialog comes back as it was left.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PutTogetherRequest
{
    static constexpr const char* kDialog = "CPutTogetherDlg";
    enum SexMode { Same = 0, Different = 1 };

    bool classes = true;  // in: classes (340) or competitions (339)
    // in: the rows of the mode "Gleich" and of "Unterschiedlich", identifiers
    // and names, and the name each mode proposes.
    QList<int> sameIds;
    QStringList sameNames;
    QString sameProposal;
    QList<int> otherIds;
    QStringList otherNames;
    QString otherProposal;

    int sexMode = Same;      // in and out
    QList<int> checkedIds;   // in and out: ticked rows (row 0 included)
    QString name;            // in and out: the merged name
    bool keepEmpty = false;  // in and out: "Leere Klassen nicht löschen"

    template <class Wire> void Inputs(Wire& w)
    {
        w("Classes", classes);
        w("SameIds", sameIds);
        w("SameNames", sameNames);
        w("SameProposal", sameProposal);
        w("OtherIds", otherIds);
        w("OtherNames", otherNames);
        w("OtherProposal", otherProposal);
        Answers(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("SexMode", sexMode);
        w("CheckedIds", checkedIds);
        w("Name", name);
        w("KeepEmpty", keepEmpty);
    }
};
