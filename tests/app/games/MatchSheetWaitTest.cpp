// The team match sheet beside another computer. While the other computer
// holds the file's write lock, OK and "Merken" ask whether to try again:
// "Wiederholen" stores once the other computer is done, "Abbrechen" stores
// nothing and the sheet keeps every typed set. A team result the other
// computer stored or removed after the sheet was opened is told, not
// written over; confirming again replaces it.
//
// The other computer is the hold_write_lock child of ResultWaitTest.cpp.

#include "app/games/lineups/LineupTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "foundation/sets/TypedWrite.h"
#include "foundation/vocab/Kinds.h"
#include "games/teammatch/MatchSheet.h"
#include "stringids/waiting.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using lineuptest::ProgressFile;
using zor::teammatch::CMatchSheet;

namespace {

// How the sheet is stored: OK (games and team result) or "Merken" (games only).
enum class SheetEnd { Ok, Keep };

bool sheetWaitForFile(const QString& file)
{
    for (int i = 0; i < 12000 && !QFileInfo::exists(file); ++i)
        QThread::msleep(5);
    return QFileInfo::exists(file);
}

class SheetWait : public ::testing::TestWithParam<SheetEnd>
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        file = std::make_unique<ProgressFile>(QStringLiteral("Bogen"), TOURNEY_KIND_TEAM,
                                              QLatin1String(lineuptest::kTeams));
        file->Doc().GetDatabase()->SetTransactionWait(200);
        sheet = std::make_unique<CMatchSheet>(&file->Doc());
        ASSERT_EQ(sheet->Load(100), CMatchSheet::Loaded::Ok);
        // Team A wins six games 11:5 11:7 11:3: 6 : 0.
        for (int row = 0; row < 6; ++row)
            for (int set = 1; set <= 3; ++set)
                ASSERT_TRUE(sheet->EnterSet(row, set, QStringLiteral("11:%1").arg(set == 2 ? 7 : 2 + set)));
        ASSERT_TRUE(sheet->Compute().finished);
    }
    void TearDown() override
    {
        if (other) {
            EXPECT_EQ(release(), 0) << other->Output().toStdString();
        }
        ui.VerifyAllUsed();
        sheet.reset();
        file.reset();
        zortest::ResetSettings();
    }

    // The other computer takes the write lock and keeps it until release().
    void holdLock()
    {
        go = zortest::TempRoot() + QStringLiteral("/sheet.go");
        for (const QString& f : {go, go + QStringLiteral(".ready")})
            QFile::remove(f);
        other = std::make_unique<zortest::ChildProcess>(QStringLiteral("hold_write_lock"),
                                                        QStringList{file->Doc().GetDatabasePath(), go});
        ASSERT_TRUE(sheetWaitForFile(go + QStringLiteral(".ready"))) << other->Output().toStdString();
    }
    int release()
    {
        if (!otherEnd) {
            QFile(go).open(QIODevice::WriteOnly);
            otherEnd = other->Wait();
        }
        return *otherEnd;
    }

    // Ends the sheet as the parameter says; true when it was stored.
    bool end()
    {
        try {
            if (GetParam() == SheetEnd::Ok)
                return sheet->Confirm() == CMatchSheet::Ok;
            return sheet->KeepGames() == CMatchSheet::Keep;
        } catch (const CDaoException& e) {
            ADD_FAILURE() << "the typed sheet was lost: engine error " << e.GetEngineError();
            return false;
        }
    }
    // What the end stores: the team result after OK, the first game after "Merken".
    QString stored() const
    {
        return GetParam() == SheetEnd::Ok
                   ? teamResult()
                   : file->Text(QStringLiteral("SELECT ResultWon || ':' || ResultLost FROM Games "
                                               "WHERE TeamMatchID = 100 AND MatchNum = 1"));
    }
    QString expected() const { return GetParam() == SheetEnd::Ok ? QStringLiteral("6:0") : QStringLiteral("3:0"); }
    QString teamResult() const
    {
        return file->Text(QStringLiteral("SELECT ResultWon || ':' || ResultLost FROM TeamMatches WHERE ID = 100"));
    }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<ProgressFile> file;
    std::unique_ptr<CMatchSheet> sheet;
    QString go;
    std::unique_ptr<zortest::ChildProcess> other;
    std::optional<int> otherEnd;
};

TEST_P(SheetWait, RetryStoresTheSheetOnceTheOtherComputerIsDone)
{
    holdLock();
    int asked = 0;
    ui.AnswerDialogBy(QString::fromLatin1(OtherComputerWritingRequest::kDialog), [&](QVariantMap& data) {
        ++asked;
        const QString text = zor::RequestFromWire<OtherComputerWritingRequest>(data).text;
        EXPECT_TRUE(text.contains(QStringLiteral("anderen Computer"))) << text.toStdString();
        if (GetParam() == SheetEnd::Ok) {
            EXPECT_TRUE(text.contains(QStringLiteral("'6 : 0'"))) << text.toStdString();
        }
        EXPECT_EQ(stored(), QString());
        EXPECT_EQ(release(), 0) << other->Output().toStdString();
        return int(IDRETRY);
    });
    EXPECT_TRUE(end());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored(), expected());
}

TEST_P(SheetWait, CancelStoresNothingAndKeepsWhatWasTyped)
{
    holdLock();
    ui.AnswerDialog<OtherComputerWritingRequest>(IDCANCEL);
    EXPECT_FALSE(end()) << "the sheet stays open";
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(teamResult(), QString());
    EXPECT_EQ(sheet->SetText(5, 3), QStringLiteral("11 : 5"));
    EXPECT_EQ(CMatchSheet::PairText(sheet->Compute().gamesWon, sheet->Compute().gamesLost), QStringLiteral("6 : 0"));

    EXPECT_EQ(release(), 0) << other->Output().toStdString();
    EXPECT_TRUE(end());
    EXPECT_EQ(stored(), expected());
}

// The other computer's sheet stored "2 : 6" while this one was open: told,
// kept; OK once more replaces it, "Merken" once more reopens the match.
TEST_P(SheetWait, ATeamResultStoredElsewhereMeanwhileIsToldNotOverwritten)
{
    file->Sql(QStringLiteral("UPDATE TeamMatches SET ResultWon = 2, ResultLost = 6 WHERE ID = 100;"));
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("'2 : 6'")));
    EXPECT_FALSE(end());
    ui.VerifyAllUsed();
    EXPECT_EQ(teamResult(), QStringLiteral("2:6"));
    EXPECT_EQ(
        file->Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 AND ResultWon IS NOT NULL")),
        QStringLiteral("0"));
    EXPECT_EQ(sheet->SetText(0, 1), QStringLiteral("11 : 3"));

    EXPECT_TRUE(end());
    EXPECT_EQ(stored(), expected());
    EXPECT_EQ(teamResult(), GetParam() == SheetEnd::Ok ? QStringLiteral("6:0") : QString());
}

// A team result removed elsewhere after this sheet was opened on it.
TEST_P(SheetWait, ATeamResultRemovedElsewhereMeanwhileIsTold)
{
    file->Sql(QStringLiteral("UPDATE TeamMatches SET ResultWon = 6, ResultLost = 2 WHERE ID = 100;"));
    sheet = std::make_unique<CMatchSheet>(&file->Doc());
    ASSERT_EQ(sheet->Load(100), CMatchSheet::Loaded::Ok);
    ASSERT_TRUE(sheet->HasTeamResult());
    for (int row = 0; row < 6; ++row)
        for (int set = 1; set <= 3; ++set)
            ASSERT_TRUE(sheet->EnterSet(row, set, QStringLiteral("11:4")));
    file->Sql(QStringLiteral("UPDATE TeamMatches SET ResultWon = NULL, ResultLost = NULL WHERE ID = 100;"));
    ui.ExpectBox(zortest::Expect::Id(IDS_RESULT_DELETED_MEANWHILE));
    EXPECT_FALSE(end());
    ui.VerifyAllUsed();
    EXPECT_EQ(teamResult(), QString());
    EXPECT_FALSE(sheet->HasTeamResult());
    EXPECT_TRUE(end());
}

INSTANTIATE_TEST_SUITE_P(Sheet, SheetWait, ::testing::Values(SheetEnd::Ok, SheetEnd::Keep),
                         [](const ::testing::TestParamInfo<SheetEnd>& info) {
                             return info.param == SheetEnd::Ok ? std::string("Ok") : std::string("Keep");
                         });

}  // namespace
