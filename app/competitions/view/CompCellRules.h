#pragma once
// The rules of the competitions list's cells, free of records and windows:
// what a typed text must look like, the text it becomes, and the names that
// follow from class, type and stage. Each check answers with the message
// that refuses the text (0: accepted) and the text the message names.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace compview {

struct Refusal
{
    unsigned message = 0;  // string id; 0 accepted
    QString arg;
    explicit operator bool() const { return message != 0; }
};

// The four competition type texts (index = CompType) and the play mode texts (index = PlayMode).
QStringList TypeTexts();
QStringList PlayModeTexts();
// Exact index of text in texts; -1 when missing.
int IndexOfText(const QStringList& texts, const QString& text);

// The stage part of a name must be "Vorrunde", "Endrunde" or "Zwischenrunde",
// after a leading number ("2. Zwischenrunde"); a class's "(gemischt)" is no stage part.
Refusal CheckStagePart(const QString& name);

// Another row of the list with its name and part-competition cells.
struct NameRow
{
    QString name;
    QString part;
};
// The name must not be another row's (case-insensitive). With the part column
// shown, rows that differ in the part competition may share it; editedPart is
// the edited row's part text (none: no row open, the search goes on).
Refusal CheckNameClash(const QString& name, const QList<NameRow>& others, bool partShown,
                       const std::optional<QString>& editedPart);

// "03" -> "3"; only the digits 0, 2, 3, 4 and a value from 2 to 4.
bool NormalizeWinSets(QString& text);
// "12,5" -> "12,50"; digits and at most one ',' or '.'. Empty stays empty.
bool NormalizeFee(QString& text);
// The stored form of a fee cell: two decimals with a point ("12.50"); empty for none.
QString FeeForStorage(const QString& cell);
// The limit cell: empty is 0 (none); otherwise a whole number from 1 to the
// largest field size. False for anything else.
bool ParseLimit(const QString& text, int& value);
constexpr int kMaxFieldSize = 128;

// Sex text of a competition: "gemischt" for mixed, otherwise by the class's
// Sex (1 "männlich", 0 "weiblich", 2 "gemischt"); empty without a class.
QString SexText(std::optional<int> classSex, int compType);
// The group code paired with group (0-1, 2-3, ... 10-11); -1 for none.
int PartnerGroup(int group);

// A mixed competition's class text from its two classes ("Herren A", "Damen A"
// -> "Damen/Herren A"). docKind picks the group rules of mini championships.
QString FormMixedClassName(const QString& className, const QString& secondClass, int docKind);

// The stored Name: common name, then " (" part ")" or else " (" stage text ")".
QString ComposeName(const QString& common, const QString& part, const QString& stageText);
// The list's name cell: common name, then " (" stage text ")".
QString NameCell(const QString& common, const QString& stageText);

}  // namespace compview
