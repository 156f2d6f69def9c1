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
    return number(typed, 0, 9999, IDS_PV_BAD_TTR);
}

CellCheck CheckBirth(const QString& typed, bool fullDates)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, QString(), 0};
    if (!fullDates)
        return number(text, 1900, 2100, IDS_PV_BAD_BIRTH);
    const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!date.isValid() || date.year() < 1900 || date.year() > 2100)
        return refuse(typed, IDS_PV_BAD_BIRTH);
    return {true, date.toString(QStringLiteral("dd.MM.yyyy")), 0};
}

std::optional<int> CellNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace players
