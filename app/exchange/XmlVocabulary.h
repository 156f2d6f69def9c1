#pragma once
// The coded values of the federation's interface file: competition types,
// tournament types, team play systems, play modes of the stages, the age
// limits of a competition, and the convention that comments a line out.

#include <QString>

class CompetitionParam;

class CXmlVocabulary
{
public:
    // "Einzel" 0, "Doppel" 1, "Mixed" 2, "Mannschaft" 3; any other text -1.
    static int CompTypeCode(const QString& type);
    // The text of a competition type; "unbekannt" for any other code.
    static QString CompTypeText(int code);
    // The document's tournament type code of a "tournament-type" text.
    static int TourneyTypeCode(const QString& type);

    // The written text of a built-in team play system (0 to 12); empty otherwise.
    static QString TeamPlaySystemText(int code);
    // The code of a team play system text by its key words; -1 when none
    // matches (user-defined systems are found by the caller, CXmlTeamPlaySystems).
    static int BuiltInTeamPlaySystemCode(const QString& text);

    // The age limits and the sex of a competition read from a file, made
    // plain for a tournament of the year (the number at the start of the
    // tournament year, 0 when none).
    static void NormaliseAges(CompetitionParam& param, int tourneyYear);
    // Whether a text names an age group ("Herren", "Jugend", "Unter 22", ...).
    static bool IsAgeGroupName(const QString& text);
    // The class name of an age group ("Senioren (Mixed)" gives "Senioren/-innen");
    // whether it names an age group.
    static bool ClassBaseName(const QString& ageGroup, QString& className);
    // The age-class span of a cleaned tournament name ("Damen/Herren A B");
    // rest gets the name without it. Empty when the name has no age word.
    static QString SplitAgeClasses(const QString& name, QString& rest);

    // A line other readers skip: every "<" becomes "<!-- " and every ">" " -->"
    // (unchanged when it holds "<!--" already); and back.
    static QByteArray CommentOut(const QByteArray& line);
    static QByteArray UnComment(const QByteArray& line);
    // Whether the file was written by this program (a line "<!-- Created by Zor20...").
    static bool IsOwnFileMark(const QByteArray& line);
    // The comment the writer puts after the DOCTYPE line.
    static QByteArray OwnFileComment();
};
