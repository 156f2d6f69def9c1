#pragma once
// The tournament's names and small readings of its configuration record:
// title and address texts, the display name and its split into two lines,
// tournament identifiers, the mini-championship level, the season's reference
// date, the Swiss-system rule word, team rating sums, and file names stored
// relative to the tournament file. They take the record's texts and the
// file's path as arguments; the document feeds them its record.

#include "foundation/vocab/TourneyParam.h"
#include "ole/OleDateTime.h"

#include <QList>
#include <QString>

#include <optional>

class CTourneyNames
{
public:
    // The texts of the configuration record these helpers read.
    struct Texts
    {
        QString title;          // TourneyTitle
        QString subtitle;       // TourneySubTitle
        QString city;           // TourneyCity
        QString year;           // TourneyYear
        QString ageClasses;     // TourneyAgeClasses
        QString zipCode;        // TourneyZipCode
        QString street;         // TourneyStreet
        QString locationName;   // TourneyLocationName
        QString organizerClub;  // OrganizerClubName
    };

    // Kind and document kind always; the texts only when there is a record
    // (texts not null). Texts in angle brackets are template placeholders.
    static void GetTourneyParam(TourneyParam& param, int kind, int docKind, const Texts* texts);

    // Title, subtitle, age classes, city and year as one line.
    static QString ConstructTourneyName(const Texts& texts);

    // Splits a name of more than 40 characters into two lines near its middle.
    static void SplitTourneyName(const QString& name, QString* first, QString* second);
    // A new parameter record with the two lines as title and subtitle.
    static TourneyParam SplitTourneyName(const QString& name);

    // A stored tournament name made fit for display.
    static QString GetTourneyName(const QString& name);

    // Whether two tournament identifiers name the same tournament: between 30
    // and 44 characters they need to agree in more than half of their 5-letter
    // pieces; outside that range they must be equal.
    static bool CompareTourneyIDs(const QString& a, const QString& b, int* hits);

    // Level 1 ("Ortsentscheid") to 5 ("Bundesfinale") of a mini championship
    // (document kind 5) from its subtitle; 0 otherwise.
    static int GetMiniChampLevel(int docKind, const QString& subtitle);
    // The level's word as the subtitle writes it.
    static QString GetMiniChampLevelString(int docKind, const QString& subtitle);

    // Reference date of the season: 1 July of the first year of a season
    // "2021/22", else the start date, else now.
    static COleDateTime GetDate(const QString& year, const COleDateTime& startDate);

    // The user's Swiss-system rule word ("Settings"/"SwitzerSystemRules"), for
    // a tournament that stores none yet.
    static int DefaultSwitzerRules(const QString& title);

    // One player of a team for the rating sum: record id and TTR value (none
    // when the field is null).
    struct TeamPlayer
    {
        long id = 0;
        std::optional<int> ttr;
    };
    // Sum of the best n - w players of the first list (the team sorted with
    // men first, best first) and of the best w women of the second list (the
    // team's women, best first) that the first part did not count already.
    static int SumTeamTTR(const QList<TeamPlayer>& team, const QList<TeamPlayer>& women, int n, int w);

    // File names of forms and lists, stored relative to the tournament file's
    // folder. Stored names may use "/" or "\"; written names use "/".
    static QString GetDeviceString(const QString& path);
    static QString GetRelFileName(const QString& path, const QString& databasePath);
    static QString GetFullFileName(const QString& name, const QString& databasePath);
};
