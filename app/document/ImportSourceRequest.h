#pragma once
// The source chooser of an import from another tournament file ("Daten
// importieren aus einer anderen Turnierdatei"): what is taken over
// (competitions, configuration, options, clubs, participants or teams of
// chosen classes). The lists are read from the source by the caller.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ImportSourceRequest
{
    static constexpr const char* kDialog = "CImportDialog";
    // Ends with IDOK or IDCANCEL.

    // The data types, in the order of the radio buttons (CTourneyImport::DataType).
    enum DataType { Competitions = 0, Configuration = 1, Options = 2, Clubs = 3, Participants = 4, Teams = 5 };

    QString fileName;         // in: the source file's name (for the caption)
    bool towns = false;       // in: a mini championship: "Vereine" reads "Ortsnamen"
    bool offerTeams = false;  // in: "Mannschaften" is offered
    // in: the source's competitions; a group line (id 0) is followed by its
    // part lines, which start with a tab.
    QStringList compTexts;
    QList<int> compIds;
    QStringList classTexts;  // in: the source's classes
    QList<int> classIds;

    int dataType = Competitions;  // out
    QList<int> ids;               // out: chosen competitions or classes, in list order
    bool withPlayers = true;      // out: "einschließlich Teilnehmer"

    template <class Wire> void Inputs(Wire& w)
    {
        w("fileName", fileName);
        w("towns", towns);
        w("offerTeams", offerTeams);
        w("compTexts", compTexts);
        w("compIds", compIds);
        w("classTexts", classTexts);
        w("classIds", classIds);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("dataType", dataType);
        w("ids", ids);
        w("withPlayers", withPlayers);
    }
};
