// The rows of the Q-TTR list editor and of the club-change list, read from
// and written to files in a temporary folder: two files merged without
// duplicates (letter case ignored), whole names split by the word lists, each
// file read by its own extension, ".csv" in any letter case written as plain
// text, a failed save keeping the rows unsaved, club changes applied only
// within one federation; club texts parsed, duplicates of change lists
// dropped, wrong club names corrected in later rows, and a stop that leaves
// the rest unchecked.

#include "clubs/ChangeClubRows.h"
#include "clubs/QttrListRows.h"
#include "clubs/WrongClubRequest.h"

#include "foundation/lists/TTClubList.h"
#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace listfilestest {

using namespace zor::clubs;
using zortest::Expect;

using zortest::u;

// The rows need no document or database: they are loaded from files in the fixture's folder, and
// the port stands in for the user at boxes and dialogs.
class ListFilesTest : public ::testing::Test
{
protected:
    void TearDown() override { port.VerifyAllUsed(); }
    // A file of the given lines (windows-1252 has the German letters of these tests at Latin-1's places).
    QString File(const char* name, const QStringList& lines)
    {
        const QString path = dir.filePath(u(name));
        QFile f(path);
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // toLatin1 loses letters outside Latin-1, so the test lines have to keep to it. The last
        // line gets its line end too, and the file is closed on return, before a caller reads it.
        f.write(lines.join(u("\r\n")).append(u("\r\n")).toLatin1());
        return path;
    }
    // Rows come out in the order in which the list holds them, so comparing these texts checks the
    // sorting as well as the contents.
    static QStringList Texts(const QList<QTTRParam>& rows)
    {
        QStringList out;
        // The three names fill their places in one call; the value then goes into %4, the marker
        // left over.
        for (const QTTRParam& p : rows)
            out << QStringLiteral("%1;%2;%3;%4").arg(p.lastName, p.firstName, p.club).arg(p.value);
        return out;
    }
    // The qualifier is the club's federation, shown here right behind its club.
    static QStringList Texts(const QList<ChangeParam>& rows)
    {
        QStringList out;
        for (const ChangeParam& p : rows)
            out << QStringList{p.lastName, p.firstName, p.oldClub, p.oldQualifier, p.newClub, p.newQualifier}.join(
                u';');
        return out;
    }
    zortest::ScriptedUiPort port;
    QTemporaryDir dir;
};

TEST_F(ListFilesTest, TwoQttrFilesGiveEachPlayerOnce)
{
    // This file has a remark line before its headings and calls the value "Q-TTR"; the other has
    // neither the remark nor the "Q-", and its extension is in capitals. Both have to be read.
    const QString a = File("a.csv", {u(";Stand: Mai"), u("Nachname;Vorname;Verein;Q-TTR"),
                                     u("Meier;Hans;TTC Nord;1500"), u("Zander;Jan;SV Süd;1600")});
    const QString b =
        File("b.CSV", {u("Nachname;Vorname;Verein;TTR"), u("MEIER;hans;ttc nord;1500"), u("Albers;Eva;TSV Ost;1400")});
    CQttrListRows rows;
    EXPECT_TRUE(rows.LoadFile(a));
    // A second LoadFile adds to the rows instead of replacing them.
    EXPECT_TRUE(rows.LoadFile(b));
    // Four rows read, three left: "MEIER;hans;ttc nord;1500" equals the Meier row but for letter
    // case, and the spelling loaded first stays. Albers, read last, is sorted to the front by last
    // name.
    EXPECT_EQ(Texts(rows.Rows()),
              (QStringList{u("Albers;Eva;TSV Ost;1400"), u("Meier;Hans;TTC Nord;1500"), u("Zander;Jan;SV Süd;1600")}));
    EXPECT_EQ(rows.SortColumn(), QttrColLast);
}

TEST_F(ListFilesTest, EachFileIsReadByItsOwnExtension)
{
    CQttrListRows written;
    ASSERT_TRUE(written.LoadFile(File("one.csv", {u("Nachname;Vorname;Verein;TTR"), u("Meier;Hans;TTC Nord;1500")})));
    const QString enciphered = dir.filePath(u("one.QTTR"));
    ASSERT_TRUE(written.Save(enciphered));
    CQttrListRows rows;
    // The enciphered file first, then a plain one: each by its own name.
    EXPECT_TRUE(rows.LoadFile(enciphered));
    // A form remembered from the first file would garble this one, so the form has to be chosen
    // again for each load.
    EXPECT_TRUE(rows.LoadFile(File("two.csv", {u("Nachname;Vorname;Verein;TTR"), u("Zander;Jan;SV Süd;1600")})));
    EXPECT_EQ(Texts(rows.Rows()), (QStringList{u("Meier;Hans;TTC Nord;1500"), u("Zander;Jan;SV Süd;1600")}));
}

TEST_F(ListFilesTest, SavedFormFollowsTheExtensionInAnyLetterCase)
{
    struct Case
    {
        const char* name;
        bool plain;
    } cases[] = {{"x.csv", true}, {"x.CSV", true}, {"x.Csv", true}, {"x.qttr", false}, {"x.QTTR", false}};
    CQttrListRows rows;
    // The blank after "TTC Nord" is deliberate: it must be gone both from the saved text and from
    // the rows read back.
    ASSERT_TRUE(rows.LoadFile(File("in.csv", {u("Nachname;Vorname;Verein;TTR"), u("Meier;Hans;TTC Nord ;1500")})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, since "x.csv" and "x.CSV" are the same file where
        // the file system ignores letter case.
        QTemporaryDir out;
        const QString path = out.filePath(u(c.name));
        // Resets the flag, which the save of the previous pass has set, so that the check below
        // speaks for this save.
        rows.SetSaved(false);
        ASSERT_TRUE(rows.Save(path));
        EXPECT_TRUE(rows.IsSaved());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Works both ways: a plain file must begin with this text, an enciphered one must not.
        EXPECT_EQ(bytes.startsWith("Nachname;Vorname;Verein;TTR\r\nMeier;Hans;TTC Nord;1500\r\n"), c.plain);
        CQttrListRows back;
        ASSERT_TRUE(back.LoadFile(path));
        EXPECT_EQ(Texts(back.Rows()), QStringList{u("Meier;Hans;TTC Nord;1500")});
    }
}

TEST_F(ListFilesTest, AFailedSaveKeepsTheRowsUnsaved)
{
    CQttrListRows rows;
    ASSERT_TRUE(rows.LoadFile(File("in.csv", {u("Nachname;Vorname;Verein;TTR"), u("Meier;Hans;TTC Nord;1500")})));
    // The folder "missing" does not exist, so the file cannot be created. Both forms are tried,
    // plain and enciphered.
    for (const char* name : {"missing/x.csv", "missing/x.qttr"}) {
        SCOPED_TRACE(name);
        rows.SetSaved(false);
        port.ExpectBox(Expect());
        EXPECT_FALSE(rows.Save(dir.filePath(u(name))));
        EXPECT_FALSE(rows.IsSaved());
    }
    CChangeClubRows changes(u("DeZED"));
    ASSERT_TRUE(changes.LoadFile(
        File("w.csv", {u("Name, Vorname;Altverein;Verein;"), u("Meier, Hans;TTC Nordd (DeZED/);SV Süd (DeZED/);")})));
    CTTClubList clubs;
    ASSERT_TRUE(
        clubs.Read(File("clubs.zev", {u("Verein;Ortsname;Bezirk;Kreis"), u("TTC Nord;Nord;;"), u("SV Süd;Süd;;")})));
    // "SV Süd" is in the club list and asks nothing, so one answer is enough. The correction of
    // "TTC Nordd" is what makes the rows modified, which the failed save needs as its starting
    // point.
    port.AnswerDialog<WrongClubRequest>(
        IDOK, [](WrongClubRequest& r) { r.chosen = int(r.candidates.indexOf(u("TTC Nord;Nord;;"))); });
    ASSERT_TRUE(changes.CheckClubs(clubs));
    ASSERT_TRUE(changes.IsModified());
    port.ExpectBox(Expect());
    EXPECT_FALSE(changes.Save(dir.filePath(u("missing/w.csv"))));
    EXPECT_TRUE(changes.IsModified());
    // The same rows can still be saved elsewhere after the failure, and that success is what
    // clears the flag.
    EXPECT_TRUE(changes.Save(dir.filePath(u("w2.csv"))));
    EXPECT_FALSE(changes.IsModified());
}

TEST_F(ListFilesTest, WholeNamesAreSplitByTheWordLists)
{
    struct Case
    {
        const char* whole;
        const char* first;
        const char* last;
    } cases[] = {
        {"Hans Meier", "Hans", "Meier"},
        {"Hans Peter Meier", "Hans Peter", "Meier"},
        {"Jan van der Berg", "Jan", "van der Berg"},
        {"Karl von Stein", "Karl", "von Stein"},
        {"Hans Meier jun.", "Hans", "Meier jun."},
        {"Van Meier", "Van", "Meier"},  // a particle as the first word is a first name
        {"Hans van", "Hans", "van"},    // the particle alone is no last name
        {"Meier", "", "Meier"},
    };
    CQttrListRows rows;
    // Particles come first, suffixes second. "der" is not listed, yet "Jan van der Berg" gives
    // "van der Berg": the last name begins at the first particle after the first word and runs to
    // the end. A suffix keeps the word before it, as in "Meier jun.".
    rows.SetNameWords({u("von"), u("van")}, {u("jun."), u("sen.")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        // The pair holds the first name and then the last name, the reverse of the column order in
        // the files.
        const auto split = rows.SplitWholeName(u(c.whole));
        EXPECT_EQ(split.first, u(c.first));
        EXPECT_EQ(split.second, u(c.last));
    }
    // In a file: value 0 left out, the bracketed remark cut off.
    ASSERT_TRUE(rows.LoadFile(File("whole.csv", {u("Spieler;Verein;Q-TTR"), u("Jan van der Berg [NL];TTC Nord;1700"),
                                                 u("Eva Albers;TSV Ost;0")})));
    EXPECT_EQ(Texts(rows.Rows()), QStringList{u("van der Berg;Jan;TTC Nord;1700")});
}

TEST_F(ListFilesTest, ClubChangesApplyWithinOneFederationAndAboveZero)
{
    CQttrListRows rows;
    // With separate name columns the row with value 0 is kept, unlike in the list of whole names,
    // where it is left out.
    ASSERT_TRUE(rows.LoadFile(File("q.csv", {u("Nachname;Vorname;Verein;TTR"), u("Meier;Hans;TTC Nord;1500"),
                                             u("Zander;Jan;SV Süd;1600"), u("Albers;Eva;TSV Ost;0")})));
    // Marks the rows as saved, so that the unsaved state at the end can come from ApplyChanges
    // alone.
    rows.SetSaved(true);
    auto change = [](const char* last, const char* first, const char* oldClub, const char* newClub, const char* oldFed,
                     const char* newFed) {
        // ChangeParam is filled by position: both clubs come before both federations, not paired
        // as Texts writes them.
        return ChangeParam{u(last), u(first), u(oldClub), u(newClub), u(oldFed), u(newFed)};
    };
    // Meier changes club. Zander does not, as the federations differ (DeZED, WTTV), and Albers
    // does not, as her value is 0.
    rows.ApplyChanges({change("Meier", "Hans", "TTC Nord", "TV West", "DeZED", "DeZED"),
                       change("Zander", "Jan", "SV Süd", "TTC Nord", "DeZED", "WTTV"),
                       change("Albers", "Eva", "TSV Ost", "TV West", "DeZED", "DeZED")});
    EXPECT_EQ(Texts(rows.Rows()),
              (QStringList{u("Albers;Eva;TSV Ost;0"), u("Meier;Hans;TV West;1500"), u("Zander;Jan;SV Süd;1600")}));
    EXPECT_FALSE(rows.IsSaved());
}

TEST_F(ListFilesTest, ChangeListsAreParsedSortedAndWithoutDuplicates)
{
    // Albers has no new club, so her row is dropped. Zander's old club has no bracket and his new
    // one no "/", so both get the rule set's federation, DeZED.
    const QString a =
        File("a.csv", {u("Name, Vorname;Altverein;Verein;"), u("Meier, Hans;TTC Nord (DeZED/);SV Süd (WTTV/x);"),
                       u("Zander, Jan ;TSV Ost;") + QChar(0xA0) + u("TV West") + QChar(0xA0) + u(" (DeZED);"),
                       u("Albers, Eva;TSV Ost (DeZED/);")});
    // The federations here differ from those in the first file, yet the row is a duplicate: names
    // and clubs decide, and the row loaded first stays with its DeZED and WTTV.
    const QString b =
        File("b.csv", {u("Name, Vorname;Altverein;Verein;"), u("MEIER, hans;ttc nord (BaTTV/);sv süd (BaTTV/);")});
    CChangeClubRows rows(u("DeZED"));
    ASSERT_TRUE(rows.LoadFile(a));
    ASSERT_TRUE(rows.LoadFile(b));
    EXPECT_EQ(Texts(rows.Rows()),
              (QStringList{u("Meier;Hans;TTC Nord;DeZED;SV Süd;WTTV"), u("Zander;Jan;TSV Ost;DeZED;TV West;DeZED")}));
}

// A club text of a change list: the name before "(" without blanks and no-break spaces at its ends, the
// federation from "(" up to "/"; without either the rule set's.
TEST_F(ListFilesTest, AClubTextGivesItsNameAndFederation)
{
    const QString nbsp(QChar(0xA0));
    const struct
    {
        QString text;
        QString name, federation;
    } cases[] = {
        {u("TTC Nord (WTTV/x)"), u("TTC Nord"), u("WTTV")},
        {u("TTC Nord (WTTV/)"), u("TTC Nord"), u("WTTV")},
        {u("TTC Nord (WTTV)"), u("TTC Nord"), u("BaTTV")},  // no "/": the rule set's
        {u("TTC Nord"), u("TTC Nord"), u("BaTTV")},
        {nbsp + u(" TTC Nord ") + nbsp + u("(DeZED/)"), u("TTC Nord"), u("DeZED")},
    };
    // The rule set differs from the federations in the texts, so a fallback can be told from a
    // parsed one: "(WTTV)" without "/" gives BaTTV. Parsing needs no loaded file.
    const CChangeClubRows rows(u("BaTTV"));
    for (const auto& c : cases) {
        const QPair<QString, QString> parsed = rows.ParseClubText(c.text);
        EXPECT_EQ(parsed.first, c.name) << c.text.toStdString();
        EXPECT_EQ(parsed.second, c.federation) << c.text.toStdString();
    }
}

TEST_F(ListFilesTest, AWrongClubIsCorrectedInLaterRowsAndAStopEndsTheCheck)
{
    // "TTC Nordd" is an old club in the first row and a new club in the second, so one correction
    // has to reach both columns.
    const QString changes =
        File("w.csv", {u("Name, Vorname;Altverein;Verein;"), u("Albers, Eva;TTC Nordd (DeZED/);SV Süd (DeZED/);"),
                       u("Meier, Hans;SV Süd (DeZED/);TTC Nordd (DeZED/);"),
                       u("Zander, Jan;TV Wesst (DeZED/);SV Süd (DeZED/);")});
    CTTClubList clubs;
    ASSERT_TRUE(clubs.Read(File("clubs.zev", {u("Verein;Ortsname;Bezirk;Kreis"), u("TTC Nord;Nord;;"),
                                              u("SV Süd;Süd;;"), u("TV West;West;;")})));
    struct Case
    {
        const char* what;
        int answer;
        QStringList rows;
        bool finished;
    } cases[] = {
        {"Ja corrects this and later rows",
         IDOK,
         {u("Albers;Eva;TTC Nord;DeZED;SV Süd;DeZED"), u("Meier;Hans;SV Süd;DeZED;TTC Nord;DeZED"),
          u("Zander;Jan;TV Wesst;DeZED;SV Süd;DeZED")},
         true},
        {"Abbrechen leaves the rest",
         WrongClubRequest::Stop,
         {u("Albers;Eva;TTC Nordd;DeZED;SV Süd;DeZED"), u("Meier;Hans;SV Süd;DeZED;TTC Nordd;DeZED"),
          u("Zander;Jan;TV Wesst;DeZED;SV Süd;DeZED")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each case, because CheckClubs changes the rows in place.
        CChangeClubRows rows(u("DeZED"));
        ASSERT_TRUE(rows.LoadFile(changes));
        // The stopping case picks a candidate as well, but its rows stay as they were: the answer
        // decides, not the choice.
        port.AnswerDialog<WrongClubRequest>(
            c.answer, [](WrongClubRequest& r) { r.chosen = int(r.candidates.indexOf(u("TTC Nord;Nord;;"))); });
        // This second question comes up just when the first did not stop the check. Answering Nein
        // leaves "TV Wesst" uncorrected and still counts as finished.
        if (c.finished)
            port.AnswerDialog<WrongClubRequest>(IDCANCEL);  // "TV Wesst": Nein
        EXPECT_EQ(rows.CheckClubs(clubs), c.finished);
        EXPECT_EQ(Texts(rows.Rows()), c.rows);
        EXPECT_EQ(rows.IsModified(), c.finished);
        // Checked within the loop, so that an unused answer fails in its own case and is not taken
        // by the next one.
        port.VerifyAllUsed();
    }
}

}  // namespace listfilestest
