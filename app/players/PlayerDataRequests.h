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

    QString name;             // in
    QString federation;       // in and out
    QString region;           // in and out
    QString district;         // in and out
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
// IDD_PD_INCONS_BIRTH): the class as is (row "Nein") against a proposed class
// of the same group whose limits take the value (row "Ja", only with
// proposedId). IDOK ("Weiter") or IDCANCEL (the check stops). After IDOK:
// the check box (ignore lower TTR values, or the age limit), whether the
// "Ja" row was chosen, the class of the chosen row and whether the value
// fits it.
struct InconsistentClassRequest
{
    static constexpr const char* kDialog = "CInconsClassDlg";
    enum Kind { TTR = IDD_PD_INCONS_TTR, Birth = IDD_PD_INCONS_BIRTH };

    int kind = TTR;           // in
    QString person;           // in: "Name, PreName (club)"
    QString value;            // in: the TTR value, the birth date "dd.mm.yyyy" or the birth year
    QString typeName;         // in: Einzel, Doppel, Mixed, Mannschaft
    int classId = 0;          // in: row "Nein"
    QString className;        // in
    QString lower;            // in: the class's limits as shown
    QString upper;            // in
    int proposedId = 0;       // in: row "Ja", 0 none
    QString proposedName;     // in
    QString proposedLower;    // in
    QString proposedUpper;    // in
    bool showIgnore = true;   // in: the check box is shown
    bool ignore = false;      // in and out: the check box
    bool correction = false;  // out: the "Ja" row was chosen
    int chosenClass = 0;      // out: the class of the chosen row (the player's class without a choice)
    bool consistent = false;  // out: the value fits the chosen row

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        w("Person", person);
        w("Value", value);
        w("TypeName", typeName);
        w("ClassId", classId);
        w("ClassName", className);
        w("Lower", lower);
        w("Upper", upper);
        w("ProposedId", proposedId);
        w("ProposedName", proposedName);
        w("ProposedLower", proposedLower);
        w("ProposedUpper", proposedUpper);
        w("ShowIgnore", showIgnore);
        w("Ignore", ignore);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Ignore", ignore);
        w("Correction", correction);
        w("ChosenClass", chosenClass);
        w("Consistent", consistent);
    }
};
