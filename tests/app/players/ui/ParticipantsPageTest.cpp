// The participants' option pages: the fee edits' typing rules, loading from
// files of older versions, "Standard" on the team page, the hints of a save,
// the birth display of mini championships, and pictures of the three pages in
// the options sheet.

#include "players/ui/ParticipantsPage.h"
#include "ResourceIds.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "runtime/Program.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using entriestest::EntriesTest;
using zordoctest::FieldOf;
namespace po = players::opts;

// Reads a number from the "ViewPlayers" section, where the pages under test keep their options.
// The tests pass -1 as def, so a value that was never written (-1) can be told from a stored 0.
int profileInt(const char* key, int def)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewPlayers"), QString::fromLatin1(key), def));
}

// Shared ground of the page tests: page() builds a page on host without an options sheet, and
// type() enters text into its edits. TearDown checks ui before the base class takes its own setup
// down.
class ParticipantsPageTest : public EntriesTest
{
protected:
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    // Returns the page already created. A failed CreatePage is reported with EXPECT, because
    // ASSERT returns without a value and so cannot stand in a function that returns something.
    template <class Page> std::unique_ptr<Page> page()
    {
        auto p = std::make_unique<Page>(doc.get(), nullptr);
        EXPECT_TRUE(p->CreatePage(&host));
        return p;
    }
    // Types text at the caret as a user would (the selection is replaced).
    static void type(QLineEdit* edit, const QString& text)
    {
        // One character per insert, so the page can reformat the text between two characters.
        // Typing "9,5" therefore ends as "9,50": the comma pads to "9,00" with the zeros selected,
        // and the 5 replaces them.
        for (QChar c : text)
            edit->insert(QString(c));
    }

    // The test's own program: the pages a test registers end with it.
    zor::CProgram program;
    // Declared after program and so destroyed before it.
    QWidget host;
};

// Drives the edit itself through one typing session. Its counterpart below checks the same rules
// on FormatFeeInput without an edit.
TEST_F(ParticipantsPageTest, FeeEditPadsAndSelectsTheDecimals)
{
    struct Step
    {
        const char* typed;
        const char* text;
        const char* selected;
    };
    // The steps build on each other and cannot be reordered. After "12," the edit holds "12,00"
    // with "00" selected; the 5 replaces both zeros, which leaves "12,5", and padding makes that
    // "12,50" with only the last 0 selected.
    const Step steps[] = {
        {"12", "12", ""},    {",", "12,00", "00"},  // the zeros are selected, so the next digits replace them
        {"5", "12,50", "0"},                        // one zero left to replace
        {"0", "12,50", ""},                         // two decimals: left as typed
        {"x", "12,50", ""},                         // a letter goes again
        {"7", "12,50", ""},                         // a third decimal goes again
    };
    auto p = page<CPlayersPage>();
    auto* edit = p->GetDlgItem<QLineEdit>(IDC_PO_FEE_ADULTS);
    ASSERT_TRUE(edit);
    // The page may already have put a fee here when it was created; without clearing, the 12 would
    // be added to that text.
    edit->clear();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        type(edit, QString::fromLatin1(s.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(edit->selectedText(), QString::fromLatin1(s.selected));
    }
}

// FormatFeeInput gets the text after a key press and the caret behind the new character. It
// returns false when the text can stay as it is; otherwise the result holds the new text and the
// range to select.
TEST_F(ParticipantsPageTest, FeeRulesWithoutAWindow)
{
    struct Case
    {
        const char* text;
        int caret;
        bool changes;
        const char* result;
        int selStart, selEnd;
    };
    // In "12,350" with the caret at 4, the typed character is the 3 at position 3. It is dropped,
    // which gives "12,50", and positions 3 to 5, the old decimals, are selected. In "12,505" the
    // dropped 5 stood at the end, so the selection 5 to 5 is only a caret.
    const Case cases[] = {
        {"125", 3, false, "", 0, 0},        {"12,", 3, true, "12,00", 3, 5},  {"12.", 3, true, "12.00", 3, 5},
        {"12,5", 4, true, "12,50", 4, 5},   {"12,50", 5, false, "", 0, 0},    {"12,505", 6, true, "12,50", 5, 5},
        {"12,350", 4, true, "12,50", 3, 5},  // a digit typed into the decimals selects the rest
        {",5", 1, true, "5", 0, 0},          // a separator in the first place goes
        {"1a", 2, true, "1", 1, 1},         {"12,,", 4, true, "12,00", 3, 5},  // the second separator goes, the
                                                                               // decimals are padded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        po::FeeEditResult r;
        // ASSERT rather than EXPECT: with a wrong return value, the comparisons of the result
        // below would say nothing.
        ASSERT_EQ(po::FormatFeeInput(QString::fromLatin1(c.text), c.caret, r), c.changes);
        if (!c.changes)
            continue;
        EXPECT_EQ(r.text, QString::fromLatin1(c.result));
        EXPECT_EQ(r.selStart, c.selStart);
        EXPECT_EQ(r.selEnd, c.selEnd);
    }
    // Deleting the selected decimals takes the separator along.
    EXPECT_EQ(po::FeeDeleteStart(QStringLiteral("12,00"), 3, 5), 2);
    // A selection that does not begin right behind the separator starts deleting where it begins,
    // and an empty one, 3 to 3, leaves the start alone.
    EXPECT_EQ(po::FeeDeleteStart(QStringLiteral("12,00"), 1, 2), 1);
    EXPECT_EQ(po::FeeDeleteStart(QStringLiteral("12,00"), 3, 3), 3);
}

TEST_F(ParticipantsPageTest, TypingTheAdultFeeStopsTakingItFromTheCompetitions)
{
    auto p = page<CPlayersPage>();
    EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_FROM_CLICKTT), 1);
    auto* edit = p->GetDlgItem<QLineEdit>(IDC_PO_FEE_ADULTS);
    // Read from the document before anything is typed, as the value that has to come back once the
    // box is ticked again.
    const QString fromCompetitions = doc->GetEntryFeeText(false);
    EXPECT_EQ(edit->text(), fromCompetitions);
    // Selecting first makes the 8 replace the whole fee rather than extend it.
    edit->selectAll();
    type(edit, QStringLiteral("8"));
    EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_FROM_CLICKTT), 0);
    p->CheckDlgButton(IDC_PO_FROM_CLICKTT, 1);
    // The click is sent separately, since setting the check mark from code is not a click. Its
    // handler is what puts the competitions' fee back over the typed 8.
    p->SendNotify(IDC_PO_FROM_CLICKTT, BN_CLICKED);
    EXPECT_EQ(edit->text(), fromCompetitions);
    EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_FROM_CLICKTT), 1);  // setting the text is not typing
}

// Each option is taken from the file only from the version on that knows it. Below that version
// the page keeps what it showed, apart from the document choice of the team page.
TEST_F(ParticipantsPageTest, LoadingFromOlderFilesKeepsWhatTheyDoNotKnow)
{
    struct Case
    {
        const char* version;
        bool checksFromFile;
        int docForEach;        // the team page, file bit set
        bool receiptFromFile;  // "Nach Bezahlung Quittung drucken", from 10.5 on
        bool feesFromFile;     // "Aus Wettbewerbsliste übernehmen", from 11.1 on
    };
    // The versions lie on both sides of each limit: 10.4.9 and 10.5.0 for the receipt, 11.0.9 and
    // 11.1.0 for the fees, 11.9.1 and 11.9.2 for the team page's documents.
    const Case cases[] = {
        {"10.2.0", false, 0, false, false}, {"10.3.0", true, 0, false, false}, {"10.4.9", true, 0, false, false},
        {"10.5.0", true, 0, true, false},   {"11.0.9", true, 0, true, false},  {"11.1.0", true, 0, true, true},
        {"11.9.1", true, 0, true, true},    {"11.9.2", true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The file has both automatic checks on and youth off; the page shows the checks off.
        SetConfig(*doc, {{"Version", COleVariant(QString::fromLatin1(c.version))},
                         {"Flags1", COleVariant(long(po::flags1::CheckBirthyear | po::flags1::CheckTTRValues |
                                                     po::flags1::DocForEachPlayer))},
                         {"Flags2",
                          COleVariant(long(po::flags2::EntryFeeFromClickTT | po::flags2::PrintEntryFeeAfterPaid))}});
        auto p = page<CPlayersPage>();
        // The page is set to the opposite of the file for each option, so that a kept value
        // differs from a loaded one. For 10.4.9 the two checks turn to 1 while receipt and fees
        // stay at 0.
        p->CheckDlgButton(IDC_PO_CHECK_BIRTHYEAR, 0);
        p->CheckDlgButton(IDC_PO_CHECK_TTR, 0);
        p->CheckDlgButton(IDC_PO_ALLOW_YOUTH, 1);
        p->CheckDlgButton(IDC_PO_RECEIPT, 0);
        p->CheckDlgButton(IDC_PO_FROM_CLICKTT, 0);
        p->LoadOptions(COptionsPage::FromTourneyFile);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_CHECK_BIRTHYEAR), c.checksFromFile ? 1 : 0);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_CHECK_TTR), c.checksFromFile ? 1 : 0);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_RECEIPT), c.receiptFromFile ? 1 : 0);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_FROM_CLICKTT), c.feesFromFile ? 1 : 0);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_PO_ALLOW_YOUTH), 0);  // known to every version
        // The kind is changed before the team page is created and set back at the end of the
        // round, because the next round begins with the players page again.
        SetKind(TOURNEY_KIND_TEAM);
        auto t = page<CTeamsPage>();
        // Page and file both say "each" here, yet before 11.9.2 the button ends up off: for those
        // files the load neither keeps the page's choice nor takes the file's bit.
        t->CheckRadioButton(IDC_PO_DOC_ONE, IDC_PO_DOC_EACH, IDC_PO_DOC_EACH);
        t->LoadOptions(COptionsPage::FromTourneyFile);
        EXPECT_EQ(t->IsDlgButtonChecked(IDC_PO_DOC_EACH), c.docForEach);
        SetKind(TOURNEY_KIND_INDIVIDUAL);
    }
}

// A mini championship keeps its own birth display setting, which shows the
// full date unless the user chose the year; other tournaments show the year.
TEST_F(ParticipantsPageTest, AMiniChampionshipHasItsOwnBirthDisplayShowingTheDate)
{
    struct Case
    {
        int docKind;
        int stored;          // -1: nothing stored
        int storedForMinis;  // -1: nothing stored
        int shown;
        const char* key;    // what the flipped choice is written to
        const char* other;  // left as it was
    };
    const Case cases[] = {
        {DOC_KIND_ORDINARY, -1, -1, IDC_PO_BIRTHYEAR, "ShowBirthdate", "ShowBirthdateForMinis"},
        {DOC_KIND_MINI_CHAMPIONSHIP, -1, -1, IDC_PO_BIRTHDATE, "ShowBirthdateForMinis", "ShowBirthdate"},
        {DOC_KIND_MINI_CHAMPIONSHIP, 1, 0, IDC_PO_BIRTHYEAR, "ShowBirthdateForMinis", "ShowBirthdate"},
        {DOC_KIND_ORDINARY, 1, 0, IDC_PO_BIRTHDATE, "ShowBirthdate", "ShowBirthdateForMinis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown == IDC_PO_BIRTHDATE ? "date" : "year");
        {
            // The previous case has saved into this section, so it is removed first. The block
            // closes both registry objects before the page reads its options.
            CRegistry product;
            if (product.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0)
                product.DeleteTree(QStringLiteral("ViewPlayers"));
            CRegistry reg;
            // With -1 nothing is written, which leaves the value missing and lets the page fall
            // back on its default.
            if (c.stored >= 0)
                reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthdate"), c.stored);
            if (c.storedForMinis >= 0)
                reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("ShowBirthdateForMinis"),
                                    c.storedForMinis);
        }
        // Has to come before CreatePage, which already picks the button to show by the kind of
        // document.
        doc->SetDocKind(c.docKind);
        COptionsDlg sheet(doc.get());
        CPlayersPage p(doc.get(), &sheet);
        ASSERT_TRUE(p.CreatePage(&host));
        EXPECT_EQ(p.GetCheckedRadioButton(IDC_PO_BIRTHYEAR, IDC_PO_BIRTHDATE), c.shown);
        // The opposite choice makes sure that there is a change to save, since an unchanged option
        // is not written. In the third case the minis' value 0 shows the year; flipping stores 1
        // there, and "ShowBirthdate" keeps its 1.
        const int flipped = c.shown == IDC_PO_BIRTHDATE ? IDC_PO_BIRTHYEAR : IDC_PO_BIRTHDATE;
        p.CheckRadioButton(IDC_PO_BIRTHYEAR, IDC_PO_BIRTHDATE, flipped);
        EXPECT_TRUE(p.SaveOptions());
        EXPECT_EQ(profileInt(c.key, -1), flipped == IDC_PO_BIRTHDATE ? 1 : 0);
        // The QByteArray makes this a comparison of the characters; two plain const char pointers
        // would be compared by address.
        const int otherBefore = QByteArray(c.other) == "ShowBirthdate" ? c.stored : c.storedForMinis;
        EXPECT_EQ(profileInt(c.other, -1), otherBefore);
    }
    doc->SetDocKind(DOC_KIND_ORDINARY);
}

// Resetting acts without a SaveOptions call: the team kind changes in the document and in the
// database, and the stored page options are deleted.
TEST_F(ParticipantsPageTest, StandardSetsClubTeamsAtOnce)
{
    SetKind(TOURNEY_KIND_TEAM);
    doc->SetTeamKind(TEAM_KIND_DISTRICTS);
    {
        // A stored 0 differs from the default 1, so the ticked box after the reset shows that the
        // default has come back.
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("AllowYouth"), 0);
    }
    auto t = page<CTeamsPage>();
    EXPECT_EQ(t->GetCheckedRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_CLUBS + 2), IDC_PO_TEAMS_DISTRICTS);
    t->ResetOptions(true);
    EXPECT_EQ(doc->GetTeamKind(), TEAM_KIND_CLUBS);
    EXPECT_EQ(FieldOf(db, "Configuration", QString(), "TeamKind").ToLong(), TEAM_KIND_CLUBS);
    EXPECT_EQ(t->GetCheckedRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_CLUBS + 2), IDC_PO_TEAMS_CLUBS);
    EXPECT_EQ(t->IsDlgButtonChecked(IDC_PO_ALLOW_YOUTH), 1);
    EXPECT_EQ(profileInt("AllowYouth", -1), -1);  // the section is gone
}

// The first save finds no change and leaves both the hint and the registry alone. The second
// follows four changes; those in the players' options and the fee each add their bit to
// PendingHint.
TEST_F(ParticipantsPageTest, SavingWritesOnlyChangesWithTheirHints)
{
    COptionsDlg sheet(doc.get());
    CPlayersPage p(doc.get(), &sheet);
    ASSERT_TRUE(p.CreatePage(&host));
    EXPECT_TRUE(p.SaveOptions());
    EXPECT_EQ(sheet.PendingHint, 0);
    EXPECT_EQ(profileInt("AllowYouth", -1), -1);

    p.CheckDlgButton(IDC_PO_ALLOW_YOUTH, 0);
    p.CheckDlgButton(IDC_PO_RECEIPT, 1);
    p.SendNotify(IDC_PO_RECEIPT, BN_CLICKED);
    // isVisibleTo asks whether the button would show if the page did. The host is never shown, so
    // isVisible would be false in either case.
    EXPECT_TRUE(p.GetDlgItem(IDC_PO_RECEIPT_DIRECT)->isVisibleTo(&p));
    p.CheckRadioButton(IDC_PO_RECEIPT_PREVIEW, IDC_PO_RECEIPT_DIRECT, IDC_PO_RECEIPT_DIRECT);
    auto* edit = p.GetDlgItem<QLineEdit>(IDC_PO_FEE_ADULTS);
    edit->selectAll();
    type(edit, QStringLiteral("9,5"));
    EXPECT_TRUE(p.SaveOptions());
    EXPECT_EQ(profileInt("AllowYouth", -1), 0);
    EXPECT_EQ(profileInt("PrintEntryFeeAfterPaid", -1), 1);
    EXPECT_EQ(profileInt("PrintEntryFeeDirect", -1), 1);
    EXPECT_EQ(FieldOf(db, "Configuration", QString(), "EntryFeeAdults").ToString(), QStringLiteral("9,50"));
    EXPECT_EQ(sheet.PendingHint, po::kIndivFeeHint | po::kPlayersHint);
}

TEST_F(ParticipantsPageTest, DistrictTeamsNeedDistricts)
{
    SetKind(TOURNEY_KIND_TEAM);
    auto t = page<CTeamsPage>();
    // The test rule set has districts.
    EXPECT_TRUE(t->GetDlgItem(IDC_PO_TEAMS_DISTRICTS)->isEnabled());
}

// The window is shown and waited for in every run, but a file is written only with
// ZOR_SCREENSHOT_DIR set. A failed ASSERT ends this function only, not the test that calls it.
void savePicture(QWidget& w, const char* name)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
    }
}

TEST_F(ParticipantsPageTest, Pictures)
{
    // The pages must be registered before a sheet is created, as the sheet is expected to have one
    // under kOptionsTab.
    po::RegisterParticipantsOptionsPages();
    struct Case
    {
        int kind;
        const char* file;
    };
    for (const Case& c :
         {Case{TOURNEY_KIND_INDIVIDUAL, "options-players.png"}, Case{TOURNEY_KIND_TEAM, "options-teams.png"},
          Case{TOURNEY_KIND_NONE, "options-participants.png"}}) {
        // The tab is the same in all three rounds, so the kind set here, before the sheet is
        // built, decides which page it holds.
        SetKind(c.kind);
        COptionsDlg sheet(doc.get());
        sheet.m_nStartPage = po::kOptionsTab;
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.GetPage(po::kOptionsTab));
        savePicture(sheet, c.file);
    }
}

}  // namespace
