// The TTR update from the Q-TTR list: persons found directly get their value
// without a dialog (names with an apostrophe included), a person not found
// may take a similar name of the list or keep his value and be deselected, a
// club that differs offers a new club, an adapted club name or the list's
// value; every run is one write and one announcement.

#include "players/QttrUpdate.h"

#include "players/PlayerDataRequests.h"

#include "app/competitions/EntriesTestUtil.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/lists/QTTRList.h"
#include "stringids/playerdata.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// Records the hints sent to the document's views, so that the tests can count the announcements of
// a run and see what each one names.
class QttrHintSpy : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// The list and the persons are matched to the three ways a run can go: person 1 stands in the list
// as stored, person 2 has a misspelt name, and person 3 is listed under another club.
class QttrUpdateTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;Q-TTR"));
        list.AddEntry(QStringLiteral("O'Neill"), QStringLiteral("Sean"), QStringLiteral("TTC Kids' Cup"),
                      QStringLiteral("1620"));
        list.AddEntry(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("TTC Nord"),
                      QStringLiteral("1500"));
        list.AddEntry(QStringLiteral("Meyer"), QStringLiteral("Hans"), QStringLiteral("TTC Nord"),
                      QStringLiteral("1510"));
        list.AddEntry(QStringLiteral("Schulz"), QStringLiteral("Eva"), QStringLiteral("SV Süd"),
                      QStringLiteral("1777"));
        // Sorted once after the last entry, since an entry added later would stand out of order.
        list.Sort();
        Club(1, "TTC Kids' Cup");
        Club(2, "TTC Nord");
        Club(3, "TTC Alt");
        Class(10, "Herren");
        Person(1, "O'Neill", "Sean", 1, 10, {{"TTRValue", S(1400)}});
        Person(2, "Meierr", "Hans", 2, 10, {{"TTRValue", S(1000)}});
        Person(3, "Schulz", "Eva", 3, 10, {{"TTRValue", S(1000)}});
        doc->AddView(&spy);
    }
    void TearDown() override
    {
        // The document has a pointer to the spy, so the spy is removed before the base tears down.
        doc->RemoveView(&spy);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    DataRun Run(const QList<long>& persons)
    {
        CQttrUpdate update(doc.get());
        // The run works on the fixture's list and needs no list file. The list is passed by
        // address and has to outlive the update object.
        update.UseList(&list);
        const DataRun run = update.Run(persons);
        return run;
    }
    CQTTRList list;
    QttrHintSpy spy;
};

TEST_F(QttrUpdateTest, FoundPersonsTakeTheirValueWithoutADialog)
{
    const DataRun run = Run({1});
    EXPECT_EQ(GetLong("Persons", 1, "TTRValue"), 1620);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
    // The stored 1400 became 1620, so the person counts as changed, and this one change makes the
    // one announcement.
    EXPECT_EQ(run.changed, QList<long>{1});
    EXPECT_EQ(spy.hints, QList<long>{hint::Participants});
}

TEST_F(QttrUpdateTest, APersonNotFoundMayTakeASimilarName)
{
    struct Case
    {
        const char* what;
        int answer;
        const char* chosen;  // the proposal taken with "Ja"
        const char* name;
        long value;
        bool deselected;
    } cases[] = {
        {"Nein keeps the value", IDCANCEL, nullptr, "Meierr", 1000, true},
        {"Ja with Meyer renames and takes the value", IDOK, "Meyer", "Meyer", 1510, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the script and the record of earlier dialogs, so that exactly one request can be
        // expected in each case.
        ui.Clear();
        spy.hints.clear();
        // The second case renames the person, so name and value are put back before every run,
        // whatever the order of the cases.
        Set("Persons", 2, {{"Name", T("Meierr")}, {"TTRValue", S(1000)}});
        ui.AnswerDialog<NameNotInListRequest>(c.answer, [&](NameNotInListRequest& r) {
            // The semicolon is part of the prefix, so that "Meyer" matches the whole surname and
            // not just the start of a longer one. Without a chosen name the loop does not run and
            // the request stays as it was.
            for (int i = 0; c.chosen && i < r.proposals.size(); ++i)
                if (r.proposals[i].startsWith(QString::fromUtf8(c.chosen) + u';'))
                    r.chosen = i;
        });
        // Person 1 is found directly and is written in both cases. Keeping the value of person 2
        // does not undo the rest of the run.
        const DataRun run = Run({1, 2});
        const auto asked = ui.Asked<NameNotInListRequest>();
        ASSERT_EQ(asked.size(), 1);
        // The entry has the columns of the list, but its last field is empty, since the person has
        // no value from the list.
        EXPECT_EQ(asked[0].entry, "Meierr;Hans;TTC Nord;");
        // Two similar names are on offer, and the second case takes Meyer with 1510 and not Meier
        // with 1500. It is the user's choice that decides.
        EXPECT_TRUE(asked[0].proposals.contains(QStringLiteral("Meier;Hans;TTC Nord;1500")))
            << asked[0].proposals.join('|').toStdString();
        EXPECT_EQ(Get("Persons", 2, "Name").ToString(), QString::fromUtf8(c.name));
        EXPECT_EQ(GetLong("Persons", 2, "TTRValue"), c.value);
        // The person is to be deselected only if no entry was taken.
        EXPECT_EQ(run.deselect.contains(2), c.deselected);
        EXPECT_EQ(GetLong("Persons", 1, "TTRValue"), 1620);
        EXPECT_EQ(spy.hints.size(), 1) << "one announcement for the whole run";
    }
}

TEST_F(QttrUpdateTest, ADifferingClubOffersItsThreeWays)
{
    // Both cases keep person 3 in club 3 and add no club. They differ in whether the club itself
    // takes the name from the list.
    struct Case
    {
        const char* what;
        int choice;
        long club;             // person 3's club afterwards (0: a new one)
        const char* clubName;  // the name of that club
        long clubs;            // clubs afterwards
    } cases[] = {
        {"the club is correct", ClubNotInListRequest::ClubIsCorrect, 3, "TTC Alt", 3},
        {"the club name is adapted", ClubNotInListRequest::AdaptClubName, 3, "SV Süd", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        spy.hints.clear();
        // Value and club are put back for each case, and the club name below as well, because
        // adapting it renames the shared row 3.
        Set("Persons", 3, {{"TTRValue", S(1000)}, {"ClubID", L(3)}});
        Set("Clubs", 3, {{"Name", T("TTC Alt")}});
        ui.AnswerDialog<ClubNotInListRequest>(IDOK, [&](ClubNotInListRequest& r) {
            r.chosen = 0;
            r.choice = c.choice;
        });
        const DataRun run = Run({3});
        ASSERT_EQ(ui.Asked<ClubNotInListRequest>().size(), 1);
        // Only the entry with the same surname and first name is proposed, so index 0 is the one
        // choice.
        EXPECT_EQ(ui.Asked<ClubNotInListRequest>()[0].proposals, QStringList{"Schulz;Eva;SV Süd;1777"});
        EXPECT_EQ(GetLong("Persons", 3, "TTRValue"), 1777);
        EXPECT_EQ(GetLong("Persons", 3, "ClubID"), c.club);
        EXPECT_EQ(Get("Clubs", 3, "Name").ToString(), QString::fromUtf8(c.clubName));
        EXPECT_EQ(CountRows(db, "Clubs"), c.clubs);
        ASSERT_EQ(spy.hints.size(), 1);
    }

    // A new club: created with the list's name, and the hint names the clubs too.
    ui.Clear();
    spy.hints.clear();
    // The case before left club 3 with the name "SV Süd". Unless it is put back, the person's club
    // would no longer differ from the list.
    Set("Clubs", 3, {{"Name", T("TTC Alt")}});
    ui.AnswerDialog<ClubNotInListRequest>(IDOK, [](ClubNotInListRequest& r) {
        r.chosen = 0;
        r.choice = ClubNotInListRequest::NewClub;
    });
    Run({3});
    // The id of the new club is not known beforehand, so it is read from the person, who must now
    // point to it.
    const long club = GetLong("Persons", 3, "ClubID");
    EXPECT_NE(club, 3);
    EXPECT_EQ(Get("Clubs", club, "Name").ToString(), "SV Süd");
    EXPECT_EQ(GetLong("Persons", 3, "TTRValue"), 1777);
    // One hint carries both flags joined by a bitwise or, in place of two announcements.
    EXPECT_EQ(spy.hints, QList<long>{hint::Participants | hint::Clubs});
}

TEST_F(QttrUpdateTest, AdaptingToAnExistingClubAsksFirst)
{
    // Club 4 already has the name from the list. Renaming club 3 would give two clubs of the same
    // name, so after Yes the person moves to club 4.
    Club(4, "SV Süd");
    ui.AnswerDialog<ClubNotInListRequest>(IDOK, [](ClubNotInListRequest& r) {
        r.chosen = 0;
        r.choice = ClubNotInListRequest::AdaptClubName;
    });
    ui.Answer(IDYES, Expect::Text("weil der Verein 'SV Süd' bereits existiert"));
    Run({3});
    EXPECT_EQ(GetLong("Persons", 3, "ClubID"), 4);
    EXPECT_EQ(Get("Clubs", 3, "Name").ToString(), "TTC Alt") << "not renamed";
}

TEST_F(QttrUpdateTest, AbbrechenEndsTheRunAfterTheRow)
{
    ui.AnswerDialog<NameNotInListRequest>(NameNotInListRequest::Stop);
    // Person 2 brings up the dialog and has to come first. Person 1 would be found directly and
    // get 1620, so the 1400 below proves that the run ended before that row.
    const DataRun run = Run({2, 1});
    EXPECT_EQ(GetLong("Persons", 1, "TTRValue"), 1400) << "the rows after it are not looked at";
    EXPECT_TRUE(run.changed.isEmpty());
    // A run without changes announces nothing.
    EXPECT_TRUE(spy.hints.isEmpty());
}

TEST_F(QttrUpdateTest, WithoutAListNothingChanges)
{
    // No file is chosen, so a message follows and loading fails.
    ui.AnswerFile(QString());
    ui.Answer(IDOK, Expect::Id(IDS_PD_NO_QTTR_LIST));
    EXPECT_FALSE(CQttrUpdate(doc.get()).LoadList());

    // A list named but missing: the user may open another one; No ends.
    ASSERT_TRUE(doc->Files().SetQTTRListName(QFileInfo(path).absolutePath() + QStringLiteral("/fehlt.qttr")));
    // The name refers to a file that does not exist in the folder of the test database. After No,
    // no file dialog opens, so no answer is queued for one.
    ui.Answer(IDNO, Expect::Text("nicht gefunden. Wollen Sie eine andere Q-TTR-Liste öffnen?"));
    EXPECT_FALSE(CQttrUpdate(doc.get()).LoadList());
}

}  // namespace
