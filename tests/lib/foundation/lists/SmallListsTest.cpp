// The small reference lists: paper sizes, tournament proposals, import
// replacements and club changes.
#include "ListTestFiles.h"

#include "foundation/lists/ImportReplaceList.h"
#include "foundation/lists/TTChangeClubList.h"
#include "foundation/lists/TTPaperSizeList.h"
#include "foundation/lists/ZorTourneyList.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <stdexcept>

using listtest::ListDir;

// Google Test builds a new fixture object for each test, so every test has its own folder and UI
// port. No box is scripted in these tests.
class SmallLists : public ::testing::Test
{
protected:
    ListDir dir;
    zortest::ScriptedUiPort ui;
};

TEST_F(SmallLists, PaperSizesByCode)
{
    CTTPaperSizeList papers;
    // The first half reads the list file that GetListFile finds under this name, so it checks real
    // data: A4 is 210 x 297 mm, which makes the stored unit a tenth of a millimetre.
    ASSERT_TRUE(papers.Read(CTTList::GetListFile(QStringLiteral("PaperSizeList"))));
    const int a4 = papers.GetIndex(9);
    ASSERT_GE(a4, 0);
    EXPECT_EQ(papers.GetName(a4), QStringLiteral("A4"));
    EXPECT_EQ(papers.GetWidth(a4), 2100);
    EXPECT_EQ(papers.GetLength(a4), 2970);
    // Going from index to code and back for the first and the last record covers both ends of the
    // lookup.
    EXPECT_EQ(papers.GetIndex(papers.GetCode(0)), 0);
    EXPECT_EQ(papers.GetIndex(papers.GetCode(papers.GetCount() - 1)), papers.GetCount() - 1);
    // An unknown code gives -1. An index just outside the list does not throw: GetCode answers 0
    // and GetName an empty string.
    EXPECT_EQ(papers.GetIndex(2), -1);
    EXPECT_EQ(papers.GetCode(-1), 0);
    EXPECT_EQ(papers.GetName(papers.GetCount()), QString());

    CTTPaperSizeList one;
    ASSERT_TRUE(one.Read(dir.PutText("one.csv", "Name;Code;Width;Length\nÜbergroß;-3;70000;1\n")));
    EXPECT_EQ(one.GetIndex(-3), 0);
    // 70000 - 65536 = 4464. Only the getter narrows the value; GetModEntry below still shows
    // 70000.
    EXPECT_EQ(one.GetWidth(0), short(70000 - 65536));  // cut to 16 bits
    // GetModEntry puts the code before the name although this file has the name first, so its
    // field order does not follow the headline.
    EXPECT_EQ(one.GetModEntry(0), QStringLiteral("-3;Übergroß;70000;1"));
}

TEST_F(SmallLists, TournamentProposals)
{
    CZorTourneyList proposals;
    // The blank third line of the text is a record of its own and takes index 1, which moves the
    // two proposals after it to 2 and 3.
    ASSERT_TRUE(proposals.Read(dir.PutText("p.csv", "Title;Subtitle;Flags;AddText\n"
                                                    "Stadtmeisterschaft;der Jugend;1A;Anmeldung bis Freitag\n"
                                                    "\n"
                                                    "Vereinsturnier;;xyz;\n"
                                                    "Ranglistenturnier;Bezirk;0x20000;\n")));
    struct Case
    {
        int index;
        int flags;
    };
    // Flags are read as hexadecimal with or without "0x": "1A" is 1 * 16 + 10 = 26. The blank
    // record, the unreadable "xyz" and the indexes 4 and -1 outside the list all give 0.
    for (const Case& c : {Case{0, 26}, Case{1, 0}, Case{2, 0}, Case{3, 0x20000}, Case{4, 0}, Case{-1, 0}})
        EXPECT_EQ(proposals.GetFlags(c.index), c.flags) << c.index;
    // A proposal supplies just the title and subtitle here; city and kind keep their empty values.
    // The additional text is fetched separately with GetAddText.
    const TourneyParam p = proposals.GetTourneyParam(0);
    EXPECT_EQ(p.title, QStringLiteral("Stadtmeisterschaft"));
    EXPECT_EQ(p.subtitle, QStringLiteral("der Jugend"));
    EXPECT_EQ(p.city, QString());
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(proposals.GetAddText(0), QStringLiteral("Anmeldung bis Freitag"));
    EXPECT_EQ(proposals.GetTourneyParam(1).title, QString());
    EXPECT_EQ(proposals.GetAddText(9), QString());
}

TEST_F(SmallLists, ImportReplacementsFirstMatch)
{
    CImportReplaceList replacements;
    ASSERT_TRUE(replacements.Read(dir.PutText("r.csv", "Field;Record;Display;Table;RefField\n"
                                                       "ClubID;Spieler;Name;Clubs;ID\n"
                                                       "ClubID;Spieler;Kurzname;Clubs;ID\n"
                                                       "ÜbungsID;Mannschaft;Titel;Übungen;ID\n")));
    QString display, table, refField;
    // Field and record name are both compared without regard to case. Records 0 and 1 have the
    // same key, and the earlier one wins, so display becomes "Name" and not "Kurzname".
    EXPECT_EQ(replacements.FindEntry(QStringLiteral("clubid"), QStringLiteral("SPIELER"), display, table, refField), 0);
    EXPECT_EQ(display, QStringLiteral("Name"));
    // Ignoring case must also work for umlauts: "übungsid" finds "ÜbungsID".
    EXPECT_EQ(
        replacements.FindEntry(QStringLiteral("übungsid"), QStringLiteral("Mannschaft"), display, table, refField), 2);
    EXPECT_EQ(table, QStringLiteral("Übungen"));
    // A marker value shows that a failed search leaves the caller's display string alone. Both
    // parts of the key must match: "ClubID" exists, but not for "Team".
    display = QStringLiteral("unchanged");
    EXPECT_EQ(replacements.FindEntry(QStringLiteral("ClubID"), QStringLiteral("Team"), display, table, refField), -1);
    EXPECT_EQ(display, QStringLiteral("unchanged"));
}

TEST_F(SmallLists, ClubChangesWrittenAndReadBack)
{
    CTTChangeClubList changes;
    // The fifth and sixth values are the qualifiers of the old and the new club. They go into the
    // brackets after each club name, and an empty one still leaves "(/)".
    changes.Insert({QStringLiteral("Müller"), QStringLiteral("Eva"), QStringLiteral("TTC Köln"),
                    QStringLiteral("SV Zell"), QStringLiteral("WTTV"), QString()});
    EXPECT_EQ(changes.GetHeadline(), QStringLiteral("Name, Vorname;Altverein;Verein;"));
    EXPECT_EQ(changes.GetEntry(0), QStringLiteral("Müller, Eva;TTC Köln (WTTV/);SV Zell (/);"));
    // GetModEntry is the same record without the closing separator.
    EXPECT_EQ(changes.GetModEntry(0), QStringLiteral("Müller, Eva;TTC Köln (WTTV/);SV Zell (/)"));

    // Raw lines skip the formatting done by Insert. The blanks and the tab around "Jan" must go
    // when the line is taken apart, while the blank after "Alt" must stay.
    changes.AddEntry(QStringLiteral("Groß,  Jan \t;Alt ;Neu"));
    changes.AddEntry(QStringLiteral("Ohne Komma;A;B"));
    struct Case
    {
        int index;
        ChangeParam expected;
    };
    // Reading back is not the exact reverse of Insert: the bracketed part stays in the club name
    // and the qualifiers come back empty. A line without a comma cannot be split into names, so
    // all of it, separators included, lands in lastName.
    const Case cases[] = {
        {0, {"Müller", "Eva", "TTC Köln (WTTV/)", "SV Zell (/)", "", ""}},
        {1, {"Groß", "Jan", "Alt ", "Neu", "", ""}},
        {2, {"Ohne Komma;A;B", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const ChangeParam p = changes.GetParameters(c.index);
        EXPECT_EQ(p.lastName, c.expected.lastName) << c.index;
        EXPECT_EQ(p.firstName, c.expected.firstName) << c.index;
        EXPECT_EQ(p.oldClub, c.expected.oldClub) << c.index;
        EXPECT_EQ(p.newClub, c.expected.newClub) << c.index;
        EXPECT_TRUE(p.oldQualifier.isEmpty() && p.newQualifier.isEmpty()) << c.index;
    }
    // Three records make 3 the first invalid index. GetParameters throws there, unlike the getters
    // of the paper and proposal lists above, which return empty values.
    EXPECT_THROW(changes.GetParameters(3), std::invalid_argument);
}
