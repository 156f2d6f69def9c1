#include "players/PlayerCells.h"

#include "port/StringTable.h"
#include "stringids/players.h"
#include "strings/StringUtil.h"

#include <QDate>

namespace players {

namespace {

CellCheck refuse(const QString& typed, unsigned message)
{
    return {false, typed, message};
}

// Digits only, value within [low, high]; written without leading zeros.
CellCheck number(const QString& typed, int low, int high, unsigned message)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, QString(), 0};
    if (!zor::AllDigits(text) || text.size() > 9)
        return refuse(typed, message);
    const int value = text.toInt();
    if (value < low || value > high)
        return refuse(typed, message);
    return {true, QString::number(value), 0};
}

}  // namespace

CellCheck CheckLicenseNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, QString(), 0};
    // Licence numbers are long: no upper bound but the integer's.
    if (!zor::AllDigits(text) || text.size() > 9)
        return refuse(typed, IDS_PV_BAD_LICENSE);
    return {true, QString::number(text.toInt()), 0};
}

CellCheck CheckStartNumber(const QString& typed)
{
    return number(typed, 1, 9999, IDS_PV_BAD_STARTNUM);
}

CellCheck CheckTTRValue(const QString& typed)
{
    // Any digits are a rating; a number the file's Integer field cannot hold is refused with the same words.
    return number(typed, 0, 32767, IDS_PV_BAD_TTR);
}

CellCheck CheckBirth(const QString& typed, bool fullDates, const QDate& today)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, QString(), 0};
    // A year stands for its 1 January; either must lie from 1900 up to today.
    const unsigned message = fullDates ? IDS_PV_BAD_BIRTH : IDS_PV_BAD_BIRTH_YEAR;
    QDate date;
    if (fullDates)
        date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    else if (zor::AllDigits(text) && text.size() <= 9)
        date = QDate(text.toInt(), 1, 1);
    if (!date.isValid() || date.year() < kFirstBirthYear || date > today)
        return refuse(typed, message);
    return {true, fullDates ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString::number(date.year()), 0};
}

QDate BirthDateOfYear(int year, const QDate& known, const QDate& today)
{
    const QDate kept = known.isValid() ? QDate(year, known.month(), known.day()) : QDate();
    return kept.isValid() && kept <= today ? kept : QDate(year, 1, 1);
}

std::optional<int> CellNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace players
