// The document's delimited-table members: the table comes from the
// "Excel-Format" dialog, and a table written by the document reads back in.

#include "DocTestUtil.h"

#include "document/ExcelTabConfigRequest.h"
#include "exchange/DelimitedTable.h"
#include "port/StringTable.h"
#include "document/DocExchange.h"

#include <QFile>

using namespace zordoctest;

namespace {

class ExchangeMembersTest : public DocTest
{};

}  // namespace

TEST_F(ExchangeMembersTest, ClubsGoOutAndComeBackThroughTheChosenTable)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    AddRow(doc->GetDatabase(), "Clubs", {{"ID", COleVariant(100001L)}, {"Name", COleVariant("TTC O'Neill Süd")}});
    const QString file = zortest::TempRoot() + "/clubs.csv";

    zortest::ScriptedUiPort port;
    const auto chooseClubs = [](ExcelTabConfigRequest& r) { r.table = CDelimitedTable::Clubs; };
    port.AnswerDialog<ExcelTabConfigRequest>(IDCANCEL, chooseClubs);  // cancelled: the choice does not count
    EXPECT_LE(CDocExchange(doc.get()).ExportTableFile(file), 0);
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(port.Asked<ExcelTabConfigRequest>().size(), 1);
    EXPECT_EQ(port.Asked<ExcelTabConfigRequest>()[0].caption, zor::FormatString(16621, QStringLiteral("clubs.csv")));

    port.AnswerDialog<ExcelTabConfigRequest>(IDOK, chooseClubs);
    EXPECT_GT(CDocExchange(doc.get()).ExportTableFile(file), 0);
    ASSERT_TRUE(QFile::exists(file));

    // Read into a second tournament: the club arrives once.
    const QString second = zortest::NewTournamentFile("Zweites.zorx");
    auto other = Open(second);
    ASSERT_TRUE(other);
    port.AnswerDialog<ExcelTabConfigRequest>(IDOK, chooseClubs);
    CDocExchange(other.get()).ImportTableFile(file);
    EXPECT_EQ(CountRows(other->GetDatabase(), "Clubs", "Name = 'TTC O''Neill Süd'"), 1);
}
