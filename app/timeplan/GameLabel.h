#pragma once
// The short texts of the time plan: a competition's abbreviation made from
// its name, the round code of a game and the cell label of the grid
// ("H E VF", "D E 2-R3"), and the placeholder texts of a side whose
// participant is not known yet but follows from an earlier game.

#include <QPair>
#include <QString>

class CMatches2Set;

namespace zor::timeplan {

struct GameLabelInput
{
    long compId = 0;
    QString abbreviation;  // stored; empty: made from the name
    QString compName;
    QString subName;
    int playMode = 0;
    int round = 0;
    int matchNum = 0;
    int groupNum = 0;
    int groupCnt = 0;
    int participCnt = 0;
    int firstPlace = 1;  // 0 or below reads as 1
    int prevOffset = 0;
    long subCompId = 0;

    static GameLabelInput FromSet(CMatches2Set& set);
};

class CGameLabel
{
public:
    // "Damen Einzel (Vorrunde)" -> "D E Vr", "Jungen 18 Einzel (13-16)" -> "J18 E P13".
    static QString MakeAbbreviation(const QString& name);
    // "VF", "2-R3", "T2", "R4" ...
    static QString RoundCode(const GameLabelInput& in);
    // Abbreviation, a blank and the round code.
    static QString Label(const GameLabelInput& in);
    // The two placeholders of a game whose sides come from earlier games of
    // its own bracket (rounds after the first, third place, the double
    // elimination's loser and final rounds); empty where the bracket says
    // nothing. subLabel prefixes round names of a placement bracket.
    static QPair<QString, QString> BracketPlaceholders(const GameLabelInput& in, const QString& subLabel = QString());
};

}  // namespace zor::timeplan
