#pragma once
// The similar-name questions of the imports: a club (263) or a participant
// (264) the file names that the tournament does not hold, with the similar
// ones it does hold; app/clubs/ui answers them with dialogs. The dialogs
// change nothing; the caller applies the answer: TakeSimilar takes the record
// of chosenId (or of the chosen name), AddNew creates the new record;
// IDCANCEL stops the import.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SimilarNameQuestion
{
    enum Choice { AddNew = 0, TakeSimilar = 1 };

    QString name;            // in: the missing name; out: the chosen similar name, empty when none
    QStringList names;       // in: the similar names, in the caller's order
    QList<int> ids;          // in: the record id of each name
    QString competition;     // in: shown by the participant dialog
    QString similarCaption;  // in: replaces the text of the second choice when not empty
    int choice = AddNew;     // out
    int chosenId = 0;        // out: the id of the selected name, 0 when none

    template <class Wire> void Inputs(Wire& w)
    {
        w("Name", name);
        w("Names", names);
        w("Ids", ids);
        w("Competition", competition);
        w("SimilarCaption", similarCaption);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Name", name);
        w("Choice", choice);
        w("ChosenId", chosenId);
    }
};

// 263 "Vereinsname nicht gefunden": starts on adding the new club.
struct SimilarClub2Request : SimilarNameQuestion
{
    static constexpr const char* kDialog = "CSimClub2Dlg";
};

// 264 "Teilnehmer nicht gefunden": starts on taking a similar participant.
struct SimilarPartRequest : SimilarNameQuestion
{
    static constexpr const char* kDialog = "CSimPartDlg";
};
