#pragma once
// A club name of a club-change list that the federation's club list does not
// know (318, "Falscher Vereinsname in Wechselliste"): the name and the list's
// clubs like it ("club;place;region;district"). IDOK ("Ja") with the chosen
// candidate, IDCANCEL ("Nein": the row stays) or Stop ("Abbrechen": the
// check ends).

#include <QString>
#include <QStringList>

namespace zor::clubs {

struct WrongClubRequest
{
    static constexpr const char* kDialog = "CWrongClubDlg";
    enum Result { Stop = 3 };

    QString entry;           // in: the club name
    QStringList candidates;  // in
    int chosen = -1;         // out: index into candidates

    template <class Wire> void Inputs(Wire& w)
    {
        w("Entry", entry);
        w("Candidates", candidates);
        w("Chosen", chosen);
    }
    template <class Wire> void Answers(Wire& w) { w("Chosen", chosen); }
};

}  // namespace zor::clubs
