// The document's delimited-table members: the table comes from the
// "Excel-Format" dialog, and a table written by the document reads back in.

#include "DocTestUtil.h"

#include <QFile>

using namespace zordoctest;

namespace {

class ExchangeMembersTest : public DocTest
{
};

}  // namespace

TEST_F(ExchangeMembersTest, ClubsGoOutAndComeBackThroughTheChosenTable)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    AddRow(doc->GetDatabase(), "Clubs", {{"ID", COleVariant(100001L)}, {"Name", COleVariant("TTC O'Neill Süd")}});
    const QString file = zortest::TempRoot() + "/clubs.csv";

    zortest::ScriptedUiPort port;
    port.AnswerDialog(IDCANCEL);  // the layout dialog cancelled: nothing written
    EXPECT_LE(doc->ExportTableFile(file), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(port.DialogsAsked(), QStringList{"CExcelTabConfigDlg"});

    port.AnswerDialog(IDOK, {{"table", 1}});
    EXPECT_GT(doc->ExportTableFile(file), 0);
    ASSERT_TRUE(QFile::exists(file));

    // Read into a second tournament: the club arrives once.
    const QString second = zortest::NewTournamentFile("Zweites.zorx");
    auto other = Open(second);
    ASSERT_TRUE(other);
    port.AnswerDialog(IDOK, {{"table", 1}});
    for (int i = 0; i < 5; ++i)
        port.Answer(IDYES);
    other->ImportTableFile(file);
    EXPECT_EQ(CountRows(other->GetDatabase(), "Clubs", "Name = 'TTC O''Neill Süd'"), 1);
}
