#pragma once
// The dialog that shows one inconsistency of double or mixed partners and
// offers its corrections. Rows 0 to 3 are the persons A (the one examined), B
// (A's partner), C (B's partner) and D (C's partner), as far as the case has
// them. The dialog ends with IDOK ("Weiter") or IDCANCEL ("Abbrechen").

#include "port/DialogRequest.h"

#include <QStringList>

struct InconsDoubleRequest
{
    static constexpr const char* kDialog = "CInconsDoubleDlg";

    // Kind in the low four bits.
    static constexpr int kKindDoubles = 0x1;
    static constexpr int kKindMixed = 0x2;
    // Case in the high four bits: 1 partner missing, 2 and 3 partner taken by
    // another, 4 wrong class, 8 class missing, 6 partner and class.
    static constexpr int CaseCode(int partnerCase, bool mixed)
    {
        const int high = partnerCase == 1   ? 0x10
                         : partnerCase <= 3 ? 0x20
                         : partnerCase == 4 ? 0x40
                         : partnerCase == 5 ? 0x80
                                            : 0x60;
        return high | (mixed ? kKindMixed : kKindDoubles);
    }

    // No correction ("Korrigieren ?" answered "Nein", or no option chosen).
    static constexpr int kNoCorrection = -1;

    int caseCode = 0;
    // Per row: "Name, first name", club, partner's name, class of the kind.
    QStringList names;
    QStringList clubs;
    QStringList partners;
    QStringList classes;
    int choice = kNoCorrection;  // out: 0 the first option, 1 the second

    template <class Wire> void Inputs(Wire& w)
    {
        w("CaseCode", caseCode);
        w("Names", names);
        w("Clubs", clubs);
        w("Partners", partners);
        w("Classes", classes);
    }
    template <class Wire> void Answers(Wire& w) { w("Choice", choice); }
};
