#pragma once
// The "group" text of a match line of the federation's interface file: it
// names the stage, the group or bracket and the round of a game, so that our
// own file, read again, rebuilds the draw. Written from a competition, its
// sub-competition and the game; read back into a play mode, a
// sub-competition name, a group number and a round.
//
// The texts are the file's own words ("Gruppe", "KO-System",
// "Doppel-KO-System", "Schweizer System"); the round names are those of the
// draw fields (same string ids).

#include <QString>

struct XmlMatchGroup
{
    // What the text is built from.
    QString stageText;            // the competition's TourneyStageText
    QString partCompetition;      // the competition's PartCompetition
    int playMode = 0;             // the competition's PlayMode
    QString subName;              // the sub-competition's Name
    int groupNum = 0;             // the sub-competition's GroupNum, 0 when null
    int firstPlace = 0;           // the sub-competition's FirstPlace, 0 when null
    int prevOffset = 0;           // the competition's PrevOffset, 0 when null
    int participCnt = 0;          // the sub-competition's ParticipCnt
    int round = 0;                // the game's Round
    bool hasWinnerMatch = false;  // the game has a follow-up game

    // The text as written; empty for a play mode the file does not know.
    QString Format() const;
    // The text of a single game inside a team match: like Format, but the
    // team match's number (matchNum, 0 for none) may follow as ", Spiel n"
    // in the rounds that do not name a decision.
    QString FormatGame(int matchNum) const;

    // What a group text tells when read.
    struct Parsed
    {
        int playMode = -1;
        QString name;  // the sub-competition's name ("Gruppe 2", "5-8", ...)
        int groupNum = 0;
        int round = 0;
        int firstPlace = 0;  // KO: from a name "a-b"
        int lastPlace = 0;
    };
    // False for a text that names no known kind or an unreadable round.
    static bool Parse(const QString& text, Parsed& parsed);
    // The text of the stage without its round part ("Vorrunde", "Endrunde 5-8 KO-System").
    static QString StageOf(const QString& text);
    // The stage word of a text ("Vorrunde", "Endrunde", "Zwischenrunde"), empty when none.
    static QString StageWord(const QString& text);

    // The double-elimination round of a title ("Hauptrunde 2", "Trostrunde 1",
    // "1. Finale", ...); false when it is none.
    static bool DoubleKoRound(const QString& title, int& round);
    static QString KoRoundName(int round, int entrants);
    static QString DoubleKoRoundName(int round, int entrants);
};
