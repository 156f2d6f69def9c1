#pragma once
// Names and numbers of the classes and competitions the configuration
// assistant generates: the name templates ("$1" group word, "$2" row key,
// "$3" competition type, "$4" always removed), the stage and age of a row,
// the storage of a class kind, the TTR range of a class from a rule set, and
// the competition fields of a play-system choice. Pure, no record set.

#include "competitions/config/CompConfChoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace assistant {

// Removes the placeholder from text; for "$2" the word before it goes too
// ("Jungen bis $2" -> "Jungen"), unless that word is itself a placeholder.
// Blanks up to the next placeholder go with it; a word cut with "$2" leaves
// one blank before that placeholder ("Jungen bis $2 $3" -> "Jungen $3").
void RemovePlaceholder(const QString& placeholder, QString& text);
// Whether key (without its leading blanks) stands in text as a word of its
// own, not as part of a longer word ("D" is not in "Damen").
bool ContainsWord(const QString& text, const QString& key);
// A class name (typeWord null) or a competition name from a template text.
QString ExpandName(const QString& templateText, const QString& groupWord, const QString& key,
                   const QString& typeWord = QString());

// The class kinds: 0..11 the group codes (even male, odd female), 12..17 both
// sexes together.
struct KindStorage
{
    int groupCode;
    int sex;  // 0 female, 1 male, 2 both
};
KindStorage StorageOf(int kind);

// Stage of a row of the group (AgeGroup) by its key.
int StageOf(int group, const QString& key);
// The age a key names (the number after its last '-'); 0 when none.
int AgeOf(const QString& key);

// A rule set's class range as stored: "minimum;maximum".
struct TtrRange
{
    QString name;
    QString value;
};
// The first range whose name holds the group word and, before it (or after
// it when it starts the name), the key. Empty texts when none matches.
void ClassTtrRange(const QList<TtrRange>& ranges, const QString& key, const QString& groupWord, QString& minimum,
                   QString& maximum);

// The competition fields a play-system row of the assistant gives.
struct CompFields
{
    int playMode = 1;
    std::optional<int> nextPlayMode;
    std::optional<int> winSets, nextWinSets, devWinSetsFromRnd;
    bool devWinSetsCntSet = false;  // DevWinSetsCnt is written (with devWinSetsCnt, null or not)
    std::optional<int> devWinSetsCnt;
    bool takeOverResults = false, looserRounds = false;
    bool match3rdRankSet = false, match3rdRank = false;
    bool matchesForRanksSet = false;
    std::optional<int> matchesForRanks;
    bool nextMatch3rdRankSet = false, nextMatch3rdRank = false;
    bool nextMatchesForRanksSet = false;
    std::optional<int> nextMatchesForRanks;

    bool operator==(const CompFields&) const = default;
};
CompFields FieldsOf(const zor::compconf::ChoiceState& row);

}  // namespace assistant
