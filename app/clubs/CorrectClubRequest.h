#pragma once
// A club name that no club list holds (254, "Vereinsname nicht in Datei
// gefunden"): the entry "club;place;region;district" and the list's clubs
// that resemble it, in the same form. IDOK ("Ja") with the chosen candidate,
// IDCANCEL ("Nein") or Stop ("Abbrechen": the whole check ends).

#include <QString>
#include <QStringList>

namespace zor::clubs {

struct CorrectClubRequest
{
    static constexpr const char* kDialog = "CCorrectClubDlg";
    enum Result { Stop = 3 };

    QString entry;           // in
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
