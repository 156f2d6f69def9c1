// The checks of typed cells: licence and start numbers, TTR values and birth cells.

#include "players/PlayerCells.h"

#include "port/StringTable.h"
#include "stringids/players.h"

#include <gtest/gtest.h>

namespace {

using namespace players;

struct CellCase
{
    const char* kind;
    const char* typed;
    bool ok;
    const char* stored;  // what the cell keeps when accepted
    unsigned message;    // the refusal
};

class CellTable : public ::testing::TestWithParam<CellCase>
{};

TEST_P(CellTable, AcceptsOrRefuses)
{
    const CellCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    const QString kind = QString::fromLatin1(c.kind);
    const CellCheck r = kind == QLatin1String("license") ? CheckLicenseNumber(typed)
                        : kind == QLatin1String("start") ? CheckStartNumber(typed)
                        : kind == QLatin1String("ttr")   ? CheckTTRValue(typed)
                        : kind == QLatin1String("year")  ? CheckBirth(typed, false)
                                                         : CheckBirth(typed, true);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok)
        EXPECT_EQ(r.text, QString::fromUtf8(c.stored));
    else
        EXPECT_EQ(r.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellTable,
    ::testing::Values(CellCase{"license", "007", true, "7", 0}, CellCase{"license", " 123456 ", true, "123456", 0},
                      CellCase{"license", "", true, "", 0}, CellCase{"license", "12a", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"license", "-5", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"license", "12345678901", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"start", "0", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "10000", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "9999", true, "9999", 0}, CellCase{"start", "1", true, "1", 0},
                      CellCase{"start", "007", true, "7", 0}, CellCase{"start", "x1", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "", true, "", 0}, CellCase{"ttr", "1650", true, "1650", 0},
                      CellCase{"ttr", "0", true, "0", 0}, CellCase{"ttr", "10000", false, "", IDS_PV_BAD_TTR},
                      CellCase{"ttr", "16,5", false, "", IDS_PV_BAD_TTR}, CellCase{"year", "2011", true, "2011", 0},
                      CellCase{"year", "1899", false, "", IDS_PV_BAD_BIRTH},
                      CellCase{"year", "11", false, "", IDS_PV_BAD_BIRTH},
                      CellCase{"date", "3.4.2011", true, "03.04.2011", 0},
                      CellCase{"date", "31.02.2011", false, "", IDS_PV_BAD_BIRTH},
                      CellCase{"date", "2011", false, "", IDS_PV_BAD_BIRTH}));

TEST(PlayerCells, RefusalsNameTheTypedText)
{
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_LICENSE, QStringLiteral("12a")),
              QStringLiteral("Ungültige Spielberechtigungs-Nr. '12a'"));
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_STARTNUM, QStringLiteral("0")), QStringLiteral("Ungültige Start-Nr. '0'."));
}

}  // namespace
