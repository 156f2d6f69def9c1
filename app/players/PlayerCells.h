#pragma once
// Checks of the typed cells of a players list, without any widget. Each
// answers whether the text may be stored, the text to store, and the German
// message (string id and the typed text) when it may not.

#include <QDate>
#include <QString>

#include <optional>

namespace players {

struct CellCheck
{
    bool ok = true;
    QString text;          // what the cell keeps (normalised)
    unsigned message = 0;  // string id of the refusal, formatted with the typed text
};

// Licence number: trimmed; empty is fine; digits only, written without leading zeros ("007" -> "7").
CellCheck CheckLicenseNumber(const QString& typed);
// Start number: trimmed; empty is fine; a whole number from 1 to 9999.
CellCheck CheckStartNumber(const QString& typed);
// TTR value: trimmed; empty is fine; a whole number from 0 to 9999.
CellCheck CheckTTRValue(const QString& typed);
// The earliest birth year a cell, the set dialog or a class limit check takes.
constexpr int kFirstBirthYear = 1900;
// Birth cell: empty is fine; with full dates a German date (d.m.yyyy), else a year (standing for its
// 1 January); valid from 1900 up to today (a test passes its own day).
CellCheck CheckBirth(const QString& typed, bool fullDates, const QDate& today = QDate::currentDate());
// The date a birth year is stored as: the day and month known so far (known, when valid) in that year,
// unless that day does not exist in it or lies after today; else 1 January.
QDate BirthDateOfYear(int year, const QDate& known, const QDate& today = QDate::currentDate());

// The number of a checked, non-empty numeric cell; nullopt for an empty one.
std::optional<int> CellNumber(const QString& text);

}  // namespace players
