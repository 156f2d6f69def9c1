// Reference lists and file services of the document: federation structure,
// list files of rule sets, the document's list caches, files next to the
// tournament, table numbers, and splitting and joining separated fields.

#include "DocTestUtil.h"

#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zordoctest;

namespace {

// Gives each test an open document and an empty folder for list files. The tests write small lists
// there, name them in the machine or user settings, and check which file or value the document and
// the free functions choose. Settings are changed in the middle of tests, so the order of the
// statements matters.
class ListsTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        dir = zortest::TempRoot() + "/lists";
        // Removes lists left by an earlier test; a leftover file would spoil the checks on missing
        // files.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
    }

    // Replaces a file of the same name, which tests use to change a list behind the document's
    // back. A subfolder in the name must already exist.
    QString WriteList(const QString& name, const QStringList& lines)
    {
        const QString file = dir + "/" + name;
        EXPECT_TRUE(zor::WriteTextFileLines(file, lines));
        return file;
    }

    std::unique_ptr<CZorDoc> doc;
    QString dir;
};

TEST_F(ListsTest, TheDateDecidesTheStructureOfTheNationalRuleSetOnly)
{
    struct Case
    {
        const char* name;
        const char* year;
        COleDateTime start;
        int expected;
    };
    // A season such as "2017/2018" counts from 1 July of its first year and outweighs the start
    // date: the first case starts in 2019 and still gets 2. With a single year the start date
    // decides, 14 May 2018 giving 2 and 15 May giving 1. The rule set's name is matched without
    // regard to case, and one without a date rule gets 0.
    const Case cases[] = {
        {"dezed", "2017/2018", COleDateTime(2019, 1, 1, 0, 0, 0), 2},  // 1 July 2017 is before 15 May 2018
        {"DeZED", "2018/2019", COleDateTime(2017, 1, 1, 0, 0, 0), 1},
        {"DeZED", "2018", COleDateTime(2018, 5, 14, 0, 0, 0), 2},
        {"DeZED", "2018", COleDateTime(2018, 5, 15, 0, 0, 0), 1},
        {"BaTTV", "2017/2018", COleDateTime(2017, 1, 1, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SetConfig(*doc, {{"TourneyYear", COleVariant(c.year)}, {"TourneyStartDate", COleVariant(c.start)}});
        EXPECT_EQ(GetFederationStructureByDate(c.name), c.expected) << c.name << " " << c.year;
    }
    // The setting moves the limit. The last case left the season at 2017/2018, and 1 July 2017 now
    // lies after 1 January 2017, so the result changes from 2 to 1.
    SetProfileString("Settings", "NewFederationStructureDate", "1.1.2017");
    EXPECT_EQ(GetFederationStructureByDate("DeZED"), 1);
}

TEST_F(ListsTest, TheUsersStructureWinsUnlessItIsToBeIgnored)
{
    // 1 July 2016 is before the limit, so wherever the date decides for DeZED the result is 2.
    SetConfig(*doc, {{"TourneyYear", COleVariant("2016/2017")}});
    const QString file = WriteList(
        "verbaende.csv", {"Verband;Kürzel;Struktur", "Badischer Verband;BaTTV;1", "Deutscher Verband;DeZED;0"});
    SetMachineString(QString(), "FederationList", file);

    CTTFederationList list;
    // The user's 2 beats the 1 that the list gives for BaTTV; passing true as the last argument
    // skips the setting.
    SetProfileInt("Settings", "FederationStructure", 2);
    EXPECT_EQ(doc->GetFederationStructure("BaTTV", &list, false), 2);
    EXPECT_EQ(list.GetCount(), 2);  // an empty list is read from the machine's file
    EXPECT_EQ(doc->GetFederationStructure("BaTTV", &list, true), 1);
    EXPECT_EQ(doc->GetFederationStructure("DeZED", &list, true), 2);  // 0 in the list: the date decides
    EXPECT_EQ(doc->GetFederationStructure("Fremd", &list, true), 0);  // not listed, no date rule
    // 0 means that the user has made no choice, so the list decides even when the setting is not
    // ignored.
    SetProfileInt("Settings", "FederationStructure", 0);
    EXPECT_EQ(doc->GetFederationStructure("BaTTV", &list, false), 1);
    // Without a list the date rule is used directly.
    EXPECT_EQ(doc->GetFederationStructure("DeZED", nullptr, false), 2);
    // A document without its file: the older structure, whatever list or setting says; an empty list is read all the
    // same.
    SetProfileInt("Settings", "FederationStructure", 1);
    // From here on both the setting and the list say 1 for BaTTV, so the 2 can come from neither
    // of them.
    doc->CloseDatabase();
    CTTFederationList empty;
    EXPECT_EQ(doc->GetFederationStructure("BaTTV", &empty, true), 2);
    EXPECT_EQ(empty.GetCount(), 2);
    EXPECT_EQ(doc->GetFederationStructure("BaTTV", nullptr, false), 2);
}

TEST_F(ListsTest, ListFilesOfRuleSetsAndOfTheUser)
{
    const QString clubs =
        WriteList("clubs.zev", {"Verein;Ortsname;Bezirk;Kreis", "TTC Musterstadt;Musterstadt;Nord;Mitte"});
    SetMachineString("WO\\TestWO", "", "Testverband");
    SetMachineString("WO\\TestWO", "ClubList", clubs);
    SetMachineString("WO\\TestWO", "RegionList", dir + "/fehlt.rgn");
    SetProfileString("Settings", "DefaultWO", "TestWO");

    EXPECT_EQ(GetFederationKeyValue("TestWO"), "Testverband");
    EXPECT_EQ(GetFederationKeyValue("Fremd"), "");
    // The name is not resolved like a path, although this one would lead back to the existing key.
    EXPECT_EQ(GetFederationKeyValue("TestWO\\..\\TestWO"), "");
    EXPECT_EQ(GetListFilePath("zev"), clubs);
    // Without a second argument the rule set named in DefaultWO is used. A rule set that is passed
    // gets no such fallback, so an unknown one gives an empty path.
    EXPECT_EQ(GetListFilePath("zev", "TestWO"), clubs);
    EXPECT_EQ(GetListFilePath("rgn"), "");  // the named file does not exist
    EXPECT_EQ(GetListFilePath("zev", "Fremd"), "");
    EXPECT_EQ(GetListFilePath("zev", ""), "");

    // The user's own list is taken as named, even when it is missing.
    SetProfileInt("ViewClubs", "GetClubList", 1);
    SetProfileString("ViewClubs", "ClubList", dir + "/eigene.zev");
    EXPECT_EQ(GetListFilePath("zev"), dir + "/eigene.zev");
    // The missing file is noticed only on reading: the system's message appears and no list is
    // returned.
    ui.ExpectBox(Expect::Text("Das System kann die angegebene Datei nicht finden."));
    EXPECT_EQ(doc->GetClubList(), nullptr);
    EXPECT_EQ(GetListFilePath("zev", "TestWO"), clubs);
    // A list that could not be read is not kept as missing: once the file is there, it is read.
    WriteList("eigene.zev", {"Verein;Ortsname;Bezirk;Kreis", "TTC Eigen;Eigen;Nord;Mitte"});
    ASSERT_NE(doc->GetClubList(), nullptr);
    EXPECT_EQ(doc->GetClubList()->GetCount(), 1);
}

TEST_F(ListsTest, ListsAreLoadedOncePerDocumentUntilFreed)
{
    const QString clubs =
        WriteList("clubs.zev", {"Verein;Ortsname;Bezirk;Kreis", "TTC Musterstadt;Musterstadt;Nord;Mitte"});
    const QString regions = WriteList("regions.rgn", {"Bezirk;Kreis", "Nord;Mitte"});
    SetMachineString("WO\\TestWO", "ClubList", clubs);
    SetMachineString("WO\\TestWO", "RegionList", regions);
    SetProfileString("Settings", "DefaultWO", "TestWO");

    CTTClubList* first = doc->GetClubList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCount(), 1);
    // The file now holds two clubs, but the document must go on handing out the list it read
    // before. TestWO is also the default rule set, so the calls with and without a name share one
    // list.
    WriteList("clubs.zev", {"Verein;Ortsname;Bezirk;Kreis", "TTC A;A;Nord;Mitte", "TTC B;B;Nord;Mitte"});
    EXPECT_EQ(doc->GetClubList("TestWO"), first);
    EXPECT_EQ(doc->GetClubList()->GetCount(), 1);  // not read again
    // Makes the next call read the file again, which brings the count to 2. The pointer in first
    // is not used after this.
    doc->FreeClubLists();
    EXPECT_EQ(doc->GetClubList()->GetCount(), 2);

    CTTRegionList* region = doc->GetRegionList();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetRegion(0), "Nord");
    EXPECT_EQ(doc->GetRegionList("TestWO"), region);
    EXPECT_EQ(doc->GetRegionList("Fremd"), nullptr);
    doc->FreeRegionLists();
    EXPECT_NE(doc->GetRegionList(), nullptr);
}

TEST_F(ListsTest, ListFilesAreChosenThroughTheUiPort)
{
    // This folder is where the file dialog is expected to start.
    SetProfileString("Settings", "ZorLocalPath", dir);
    // Passed in as the suggested name and replaced by the chosen file.
    QString path = "alt.qttr";
    ui.AnswerFile(dir + "/neu.qttr");
    EXPECT_EQ(SelectListFile(path, "qttr", true), IDOK);
    EXPECT_EQ(path, dir + "/neu.qttr");
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].title, "Q-TTR-Liste");
    EXPECT_EQ(ui.FileRequests()[0].filter, "Q-TTR-Datei (*.qttr)|*.qttr||");
    EXPECT_EQ(ui.FileRequests()[0].fileName, "alt.qttr");
    EXPECT_EQ(ui.FileRequests()[0].initialDir, dir);
    EXPECT_TRUE(ui.FileRequests()[0].mustExist);

    // An empty answer stands for a cancelled dialog; the path from the first call must then stay
    // as it is.
    ui.AnswerFile(QString());
    EXPECT_EQ(SelectListFile(path, "rgn", false), IDCANCEL);
    EXPECT_EQ(path, dir + "/neu.qttr");
    EXPECT_EQ(ui.FileRequests()[1].title, "Bezirks- und Kreisliste");
    EXPECT_EQ(ui.FileRequests()[1].defaultExt, "rgn");
    // The last argument of SelectListFile chooses the kind of dialog: true opens a file that must
    // exist, false asks for a name to save under.
    EXPECT_FALSE(ui.FileRequests()[1].open);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ListsTest, FilesReachableByARelativeNameStayWhereTheyAre)
{
    // The list folder and the tournament file can be reached from each other by a relative path,
    // so the call succeeds without a question and leaves the path alone.
    QString path = dir + "/liste.qttr";
    EXPECT_TRUE(doc->CopyFileToTourneyFolder(path, IDS_QTTR_COPY_TO_FOLDER));
    EXPECT_EQ(path, dir + "/liste.qttr");
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // Another drive: the user is asked; No keeps the file out.
    path = "D:\\Listen\\liste.qttr";
    ui.Answer(IDNO, Expect::Id(17214));
    EXPECT_FALSE(doc->CopyFileToTourneyFolder(path, 17214));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, zor::LoadString(IDS_QTTR_COPY_TO_FOLDER));
    // Yes, but the file cannot be read: the system's text, and no copy.
    ui.Answer(IDYES, Expect::Id(17214));
    ui.ExpectBox(Expect::Text(QStringLiteral("nicht finden")));
    EXPECT_FALSE(doc->CopyFileToTourneyFolder(path, 17214));
    EXPECT_EQ(path, "D:\\Listen\\liste.qttr");
    // The question asked twice and one error message. Both refusal and failure return false and
    // leave the path unchanged.
    EXPECT_EQ(ui.Boxes().size(), 3);
}

// A file of another drive is copied next to the tournament file; a file of
// that name there is overwritten only when the user says so.
TEST_F(ListsTest, AFileOfAnotherDriveIsCopiedBesideTheTournamentFile)
{
    // "D:/liste.qttr" names another drive; read below the working folder here.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    // Puts the working folder back on every way out, including a fatal assertion that leaves the
    // test early.
    struct Restore
    {
        QString folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{previous};
    // An ordinary folder with this name lets the path look like another drive and still be
    // readable relative to the working folder.
    QDir(dir).mkpath("D:");
    WriteList("D:/liste.qttr", {"neu"});
    const QString target = QFileInfo(doc->GetDatabasePath()).absolutePath() + "/liste.qttr";
    // A file that cannot be opened reads as empty text. Trimming removes the line end that was
    // written with the list.
    const auto text = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    };
    struct Case
    {
        const char* what;
        bool targetExists;
        int overwrite;  // the answer to 17215; 0: not asked
        bool used;
        const char* targetText;
    };
    const Case cases[] = {
        {"a free name", false, 0, true, "neu"},
        {"taken, kept", true, IDNO, false, "alt"},
        {"taken, overwritten", true, IDYES, true, "neu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before leaves its copy here, and each case must decide for itself whether the
        // name is taken.
        QFile::remove(target);
        if (c.targetExists) {
            ASSERT_TRUE(zor::WriteTextFileLines(target, {"alt"}));
        }
        ui.Clear();
        ui.Answer(IDYES, Expect::Id(IDS_QTTR_COPY_TO_FOLDER));
        if (c.overwrite)
            ui.Answer(c.overwrite, Expect::Id(IDS_OVERWRITE_FILE));
        QString path = "D:/liste.qttr";
        EXPECT_EQ(doc->CopyFileToTourneyFolder(path, IDS_QTTR_COPY_TO_FOLDER), c.used);
        // Also shows that the overwrite question was really asked where an answer was scripted.
        ui.VerifyAllUsed();
        // The caller's path moves to the copy only if the copy is used; after a No it still names
        // the file on the other drive.
        EXPECT_EQ(path, c.used ? target : QString("D:/liste.qttr"));
        EXPECT_EQ(text(target), c.targetText);
    }
    // The copy lies beside the tournament file, outside the folder that SetUp empties.
    QFile::remove(target);
}

TEST_F(ListsTest, ATooLongFileNameIsReportedWithTheFieldsSize)
{
    ui.ExpectBox(Expect::Text("mehr als 255 Zeichen"));
    // The limit of 255 in the text comes from the size of the named field, and the hint about F1
    // follows after a blank line.
    doc->ShowFieldMessage("QTTRListFile", 17079);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text,
              zor::FormatString(IDS_QTTR_PATH_TOO_LONG, 255) + "\n\n" + zor::LoadString(IDS_PRESS_F1));
    // The expected text above is built from the same string table, so this literal check makes
    // sure that the number really appears in it.
    EXPECT_TRUE(ui.Boxes()[0].text.contains("mehr als 255 Zeichen"));
}

TEST_F(ListsTest, TableNumbersOfAnotherFileReplaceTheTournamentsTables)
{
    CDaoDatabase* db = doc->GetDatabase();
    AddRow(db, "Tables", {{"TableNum", COleVariant(1L)}, {"Blocked", COleVariant(short(-1), VT_BOOL)}});
    // Added before table 2, whose MatchID refers to it.
    AddRow(db, "Games", {{"ID", COleVariant(55L)}});  // the game on table 2
    AddRow(db, "Tables", {{"TableNum", COleVariant(2L)}, {"MatchID", COleVariant(55L)}});
    const QString otherPath = zortest::NewTournamentFile("Andere.zorx");
    CDaoDatabase other;
    other.Open(otherPath);
    // An empty source counts as success and must not wipe the existing tables.
    EXPECT_TRUE(doc->CopyTableNumbers(&other));  // no tables there: nothing changes
    EXPECT_EQ(CountRows(db, "Tables"), 2);
    // Given out of order and with gaps: 5, 3 and 7 become the full range 3 to 7. Only the numbers
    // are taken over, so the blocked mark set here must not arrive.
    for (long n : {5L, 3L, 7L})
        AddRow(&other, "Tables", {{"TableNum", COleVariant(n)}, {"Blocked", COleVariant(short(-1), VT_BOOL)}});
    EXPECT_TRUE(doc->CopyTableNumbers(&other));
    CDaoRecordset rs(db);
    // Sorted so that the numbers can be compared as a list.
    rs.m_strSort = "TableNum";
    rs.Open(dbOpenDynaset, "[Tables]");
    QList<long> numbers;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        numbers << rs.GetFieldValue("TableNum").ToLong();
        EXPECT_TRUE(rs.GetFieldValue("MatchID").IsNull());
        EXPECT_EQ(rs.GetFieldValue("Blocked").ToLong(), 0);
    }
    EXPECT_EQ(numbers, (QList<long>{3, 4, 5, 6, 7}));
}

TEST(SeparatedFields, SplitAndJoin)
{
    struct Case
    {
        QString line;
        QString separator;
        QStringList fields;
    };
    // A separator ends a field and does not open another, so "a;b;;c;" has four fields and ";" has
    // one empty field, while an empty line has none. A separator may be longer than one character.
    const Case cases[] = {
        {"a;b;;c;", ";", {"a", "b", "", "c"}},
        {"", ";", {}},
        {";", ";", {""}},
        {"a", ";", {"a"}},
        {"a\tb", "\t", {"a", "b"}},
        {"a::b::", "::", {"a", "b"}},
    };
    for (const Case& c : cases) {
        // Starts with an old entry to show that the list is replaced and not appended to.
        QStringList fields{"alt"};
        EXPECT_EQ(SplitFields(c.line, c.separator, &fields), c.fields.size()) << c.line.toStdString();
        EXPECT_EQ(fields, c.fields) << c.line.toStdString();
    }
    QStringList four{"a", "b", "", "c"};
    EXPECT_EQ(JoinFields(four, ";"), "a;b;;c\n");
    // Joining empties the fields in place but keeps their number, so the list can be filled again
    // for the next line. With no fields there is not even a line end.
    EXPECT_EQ(four, (QStringList{"", "", "", ""}));
    QStringList none;
    EXPECT_EQ(JoinFields(none, ";"), "");
}

}  // namespace
