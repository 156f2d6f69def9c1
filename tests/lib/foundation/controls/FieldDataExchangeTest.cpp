// Dialog data exchange between combo boxes and bound fields of a record set.

#include "dao/DaoDatabase.h"
#include "foundation/controls/FieldDataExchange.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/RecordsetDocument.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/ListHelpers.h"
#include "ui/ResourceScript.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

// Stands in for the document behind CPersonsSet. It only borrows the database pointer, so the
// database has to outlive it.
class TestDocument : public IRecordsetDocument
{
public:
    explicit TestDocument(CDaoDatabase* db) : m_db(db) {}
    CDaoDatabase* GetDatabase() const override { return m_db; }
    QString GetDatabasePath() const override { return {}; }
    int GetTourneyKind() const override { return 4; }

private:
    CDaoDatabase* m_db;
};

class FieldDataExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        // A failure here ends SetUp before the database is opened. GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_FALSE(path.isEmpty());
        db.Open(path);
    }
    void TearDown() override { db.Close(); }

    zortest::ScriptedUiPort ui;
    QString path;
    CDaoDatabase db;
    // Declared after db, whose address it keeps: members are destroyed in reverse order, so doc
    // goes first.
    TestDocument doc{&db};
};

// Both boxes are CBS_DROPDOWN, so they take typed text as well as a choice; the test needs that to
// enter texts that are not in the lists.
const char* const kScript = R"rc(
9550 DIALOG 0, 0, 200, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Felder"
FONT 8, "MS Sans Serif"
BEGIN
    COMBOBOX        9551, 7, 7, 80, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP
    COMBOBOX        9552, 100, 7, 80, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP
    DEFPUSHBUTTON   "OK", IDOK, 143, 40, 50, 14
END
)rc";

class FieldDlg : public CDialog
{
public:
    explicit FieldDlg(CPersonsSet* set) : CDialog(9550), m_set(set)
    {
        // The static local makes the parse run once per process, at the first FieldDlg, and in any
        // case before Create() is called.
        static const bool loaded = zor::Resources().Parse(QString::fromUtf8(kScript), QStringLiteral("sets.rc"));
        Q_UNUSED(loaded);
    }
    bool m_keyIsID = false;  // bind the (required) ID instead of ClubID

protected:
    bool OnInitDialog() override
    {
        auto* sex = GetDlgItem<QComboBox>(9551);
        // The position is the stored value: 0 weiblich, 1 männlich, 2 gemischt. Reordering the
        // texts would change what m_Sex means.
        sex->addItems({QStringLiteral("weiblich"), QStringLiteral("männlich"), QStringLiteral("gemischt")});
        auto* club = GetDlgItem<QComboBox>(9552);
        for (const auto& [name, id] : {std::pair{"TTC Alpha", 100010}, std::pair{"TSV Beta", 100020}}) {
            const int i = zor::AddString(club, QString::fromUtf8(name));
            // The key goes to the index AddString returned, so it stays with its text wherever the
            // entry was put.
            zor::SetItemData(club, i, quintptr(id));
        }
        // The lists are filled before the base call because the first exchange happens within
        // Create(), and it can select only entries that already exist.
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_FieldCBShortIndex(pDX, 9551, m_set->m_Sex, m_set);
        // Both fields have the same type, so the conditional yields the field itself and not a
        // copy, and the exchange can write to it. The flag is read at each exchange, so it can be
        // switched while the dialog exists.
        DDX_FieldCBLongKey(pDX, 9552, m_keyIsID ? m_set->m_ID : m_set->m_ClubID, m_set);
    }

private:
    CPersonsSet* m_set;
};

}  // namespace

TEST_F(FieldDataExchangeTest, ComboBoxesExchangeIndexesAndKeys)
{
    zortest::ExecRaw(path,
                     QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100010, 'TTC Alpha'), (100020, 'TSV Beta');"
                                    "INSERT INTO Persons (ID, Name, Sex, ClubID) VALUES (100000, 'A', 1, 100020),"
                                    " (100001, 'B', NULL, NULL)"));
    CPersonsSet persons(&doc, &db);
    persons.Open();
    FieldDlg dlg(&persons);
    ASSERT_TRUE(dlg.Create());
    auto* sex = dlg.GetDlgItem<QComboBox>(9551);
    auto* club = dlg.GetDlgItem<QComboBox>(9552);
    EXPECT_EQ(sex->currentIndex(), 1);
    EXPECT_EQ(club->currentText(), QStringLiteral("TSV Beta"));

    // Moving the set does not touch the boxes; UpdateData(false) carries the new record into them.
    persons.MoveNext();  // both fields null: nothing selected
    dlg.UpdateData(false);
    EXPECT_EQ(sex->currentIndex(), -1);
    EXPECT_EQ(club->currentIndex(), -1);

    persons.Edit();
    sex->setEditText(QStringLiteral("GEMISCHT"));  // the exact text, case ignored
    club->setEditText(QStringLiteral("TTC Alpha"));
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(persons.m_Sex, 2);
    EXPECT_EQ(persons.m_ClubID, 100010);
    persons.Update();
    // One number checks both columns: 2 * 1000000 + 100010 = 2100010. A null in either column
    // would make the whole sum null.
    EXPECT_EQ(
        zortest::QueryRawInt(path, QStringLiteral("SELECT Sex * 1000000 + ClubID FROM Persons WHERE ID = 100001")),
        2100010);

    // Texts that are not in the list: nullable fields become null.
    persons.Edit();
    sex->setEditText(QStringLiteral("unbekannt"));
    // The beginning of "TTC Alpha" is not enough for a match; the whole text has to be equal.
    club->setEditText(QStringLiteral("TTC"));
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_TRUE(persons.IsFieldNull(&persons.m_Sex));
    EXPECT_TRUE(persons.IsFieldNull(&persons.m_ClubID));
    persons.Update();
    EXPECT_EQ(
        zortest::QueryRawInt(
            path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID = 100001 AND Sex IS NULL AND ClubID IS NULL")),
        1);

    // A required field gets 0.
    dlg.m_keyIsID = true;
    // The club box still shows "TTC" from the step before, so no key is found for m_ID either.
    // CancelUpdate then drops the 0 before it can reach the table.
    persons.Edit();
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(persons.m_ID, 0);
    EXPECT_FALSE(persons.IsFieldNull(&persons.m_ID));
    persons.CancelUpdate();
}
