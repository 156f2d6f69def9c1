#pragma once
// The rules of the classes list's cells, free of records and windows: what a
// typed text must look like and the text it becomes. Each check answers with
// the message that refuses the text (0: accepted) and the texts it names.
// Also the class-name edits of the list's commands.

#include <QString>
#include <QStringList>

#include <optional>

namespace classview {

struct Refusal
{
    unsigned message = 0;  // string id; 0 accepted
    QString arg;
    QString arg2;
    explicit operator bool() const { return message != 0; }
};

// The name must differ, ignoring case, from every other class's name.
Refusal CheckClassName(const QString& name, const QStringList& otherNames);
// The text must be a group of the list.
Refusal CheckGroupText(const QString& text, bool individual);
// Digits only, rewritten as a number; empty becomes "0".
Refusal NormalizeStage(QString& text);
// A cut-off date: empty is accepted; else a German date, rewritten as
// "dd.MM.yyyy"; with the other date given, the lower one lies at least 365
// days before the upper one.
Refusal CheckLowerDate(QString& lower, const QString& upper);
Refusal CheckUpperDate(QString& upper, const QString& lower);
// TTR bounds: empty (and "max" for the maximum) are accepted; else digits,
// rewritten as a number, the minimum below a maximum of digits.
Refusal CheckTtrMin(QString& min, const QString& max);
Refusal CheckTtrMax(QString& max, const QString& min);
// Empty or an age step of the group.
Refusal CheckAge(const QString& text, int groupCode);

// A date cell as stored ("dd.MM.yyyy"); nullopt for an empty or bad text.
std::optional<double> ParseDateCell(const QString& text);
// The TTR cells of a class: the minimum "0" when only a maximum is set, the
// maximum "max" when only a minimum is set.
QString TtrMinCell(std::optional<int> min, std::optional<int> max);
QString TtrMaxCell(std::optional<int> min, std::optional<int> max);

// The power part of a class name: from the first "[" or capital A to F after
// the first character up to "]" (when that comes later), else to the end.
QString PowerPartOf(const QString& name);
// The name without its power part (the part up to "]", or only the one
// character where it starts), trailing blanks removed.
QString CutPowerPart(const QString& name);
// "Altersklasse einsetzen": the group text with the age part and the old power
// part. mini: a mini group (their "Mini-" goes, "Minis" become "Jugend").
// storedName: the class is stored (the age part is added only when missing).
QString InsertAgeClass(const QString& name, const QString& groupText, int age, bool mini, bool stored);
// The TTR range text of a class: "[min - max]", "[0 - max]", "[min - max]" with
// "max" for a missing maximum; empty without either.
QString TtrRangeText(const QString& min, const QString& max);

}  // namespace classview
