#pragma once
// The questions of the player data commands and of the club entry by name,
// asked through the UI port; app/players/ui answers them with dialogs.

#include "ResourceIds.h"
#include "port/DialogRequest.h"
#include "foundation/lists/SimilarClubRequest.h"

#include <QString>
#include <QStringList>

// A person of the selection is not in the Q-TTR list (251). entry is
// "last;first;club;TTR"; proposals are the list's similar entries in the same
// form. IDOK ("Ja") with chosen >= 0 takes that alternative's name; IDCANCEL
// ("Nein") leaves the row; Stop ("Abbrechen") ends the update after the row.
struct NameNotInListRequest
{
    static constexpr const char* kDialog = "CNameNotFndInListDlg";
    enum Result { Stop = 3 };

    QString entry;          // in
    QStringList proposals;  // in
    int chosen = -1;        // out: index into proposals

    template <class Wire> void Inputs(Wire& w)
    {
        w("Entry", entry);
        w("Proposals", proposals);
        w("Chosen", chosen);
    }
    template <class Wire> void Answers(Wire& w) { w("Chosen", chosen); }
};

// The person's club differs from the list's (252): the list's entries for the
// person ("last;first;club;TTR") and what to do with the chosen one.
struct ClubNotInListRequest
{
    static constexpr const char* kDialog = "CClubNotFndInListDlg";
    enum Result { Stop = 3 };
    enum Choice { NewClub = 0, AdaptClubName = 1, ClubIsCorrect = 2 };

    QString entry;          // in
    QStringList proposals;  // in
    int chosen = -1;        // out
    int choice = NewClub;   // in and out

    template <class Wire> void Inputs(Wire& w)
    {
        w("Entry", entry);
        w("Proposals", proposals);
        w("Chosen", chosen);
        w("Choice", choice);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Chosen", chosen);
        w("Choice", choice);
    }
};

// The parameters of a new club (357): federation, region and district.
struct ClubParamRequest
{
    static constexpr const char* kDialog = "CClubParamDlg";

    QString name;         // in
    QString federation;   // in and out
    QString region;       // in and out
    QString district;     // in and out
    QStringList federations;  // in: the rule sets offered

    template <class Wire> void Inputs(Wire& w)
    {
        w("Name", name);
        w("Federation", federation);
        w("Region", region);
        w("District", district);
        w("Federations", federations);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Federation", federation);
        w("Region", region);
        w("District", district);
    }
};

// A person's TTR value or birth date does not fit a class (IDD_PD_INCONS_TTR,
// IDD_PD_INCONS_BIRTH). IDOK ("Weiter") or IDCANCEL. The dialog shows the person's value,
// the class's limits and the classes to choose from; after IDOK the check
// box (ignore lower TTR values, or ignore the age limit) and the class chosen
// (0: the same).
struct InconsistentClassRequest
{
    static constexpr const char* kDialog = "CInconsClassDlg";
    enum Kind { TTR = IDD_PD_INCONS_TTR, Birth = IDD_PD_INCONS_BIRTH };

    int kind = TTR;            // in
    QString person;            // in: "Name, PreName (club)"
    QString value;             // in: the TTR value or the birth date as shown
    QString className;         // in
    QString limits;            // in: the class's limits as shown
    QString typeName;          // in: Einzel, Doppel, Mixed, Mannschaft
    QStringList classes;       // in: names of the classes to choose from
    bool ignore = false;       // in and out: the check box
    int chosenClass = -1;      // out: index into classes, -1 none

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        w("Person", person);
        w("Value", value);
        w("ClassName", className);
        w("Limits", limits);
        w("TypeName", typeName);
        w("Classes", classes);
        w("Ignore", ignore);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Ignore", ignore);
        w("ChosenClass", chosenClass);
    }
};
