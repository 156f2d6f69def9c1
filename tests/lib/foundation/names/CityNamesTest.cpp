#include "lib/foundation/lists/ListTestFiles.h"

#include "foundation/names/CityNames.h"
#include "foundation/names/ClubNameRules.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/lists/TTClubList.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

using listtest::ListDir;

namespace {

const char* const kValueNames[] = {"PreCityNamesFile", "FavCityNamesFile", "IllCityNamesFile", "IllCityPartsFile",
                                   "ChgCityNamesFile"};

// Every test starts with no lists loaded (a program of its own) and no
// machine-wide values, so the shipped lists apply unless the test names its own.
class CityNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }

    // Names a list file of this text by the machine-wide value.
    void useList(const char* valueName, const QString& text)
    {
        CRegistry reg;
        ASSERT_TRUE(reg.RegSetString(QString::fromLatin1(valueName),
                                     dir.PutText(QString::fromLatin1(valueName) + ".txt", text)));
    }

    // Small lists that make each rule easy to see.
    void useTestLists()
    {
        useList("PreCityNamesFile", "Bad\nSt.\n");
        useList("FavCityNamesFile", "Hamburg\nMünchen\nHannover\n");
        useList("IllCityNamesFile", "Sportverein\nBlau\nWeiß\nNord\n");
        useList("IllCityPartsFile", "verein\nSport\n");
        useList("ChgCityNamesFile", "Bremer;Bremen\nHannover;Hannover\n");
    }

    zor::CProgram program;
    ListDir dir;
    zortest::ScriptedUiPort ui;
};

QString join(const QStringList& words)
{
    return words.join(QLatin1Char('|'));
}

}  // namespace

// ---------------------------------------------------------------------------
// SearchCityName

TEST_F(CityNamesTest, SearchCityNameModes)
{
    struct Case
    {
        const char* entries;  // "|"-separated
        int mode;
        const char* text;
        bool found;
        const char* textAfter;
    };
    const Case cases[] = {
        {"Bad|St.", CCityNames::kEquals, "St.", true, "St."},
        {"Bad|St.", CCityNames::kEquals, "bad", false, "bad"},  // case counts
        // Known places: any case, up to two letters more give the list's spelling.
        {"Hamburg", CCityNames::kKnownPlace, "HAMBURG", true, "Hamburg"},
        {"Hamburg", CCityNames::kKnownPlace, "Hamburger", true, "Hamburg"},
        {"Hamburg", CCityNames::kKnownPlace, "Hamburgerin", false, "Hamburgerin"},
        {"Hamburg", CCityNames::kKnownPlace, "Ham", false, "Ham"},
        // The first entry the text begins with decides, even when it gives up.
        {"Bad|Bad Homburg", CCityNames::kKnownPlace, "Bad Homburg", false, "Bad Homburg"},
        {"burg", CCityNames::kEndsWith, "Hamburg", true, "Hamburg"},
        {"burg", CCityNames::kEndsWith, "HamBURG", false, "HamBURG"},
        {"verein", CCityNames::kContains, "Sportvereinigung", true, "Sportvereinigung"},
        {"verein", CCityNames::kContains, "Vereinsheim", false, "Vereinsheim"},
        {"Bremer;Bremen", CCityNames::kReplace, "Bremer", true, "Bremen"},
        {"Bremer;Bremen", CCityNames::kReplace, "bremer", false, "bremer"},
        {"X;A;B", CCityNames::kReplace, "X", true, "A;B"},  // only the first ";" divides
        // An entry without ";" ends the search, even before a matching one.
        {"Kölner;Köln|kein Eintrag|Bremer;Bremen", CCityNames::kReplace, "Bremer", false, "Bremer"},
        {"Bremer;Bremen", 7, "Bremer", false, "Bremer"},  // no such mode
    };
    for (const Case& c : cases) {
        const QStringList list = QString::fromUtf8(c.entries).split(QLatin1Char('|'));
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CCityNames::SearchCityName(text, &list, c.mode), c.found) << c.entries << " / " << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.textAfter)) << c.entries << " / " << c.text;
    }
    QString text = QStringLiteral("Bad");
    EXPECT_FALSE(CCityNames::SearchCityName(text, nullptr, CCityNames::kEquals));
}

// ---------------------------------------------------------------------------
// Reading the lists

TEST_F(CityNamesTest, ListLinesAreTakenUnchanged)
{
    // CR LF and LF, blanks kept, an empty line kept, a UTF-8 file with its mark.
    dir.Put("pre.txt", QByteArray("  Bad \r\n\r\nSt.\nGro\xDF\r\n"));
    dir.Put("utf8.txt", QByteArray("\xEF\xBB\xBFGro\xC3\x9F\nK\xC3\xB6nigs\n"));
    CRegistry reg;
    reg.RegSetString("PreCityNamesFile", dir.Path("pre.txt"));
    reg.RegSetString("FavCityNamesFile", dir.Path("utf8.txt"));

    std::unique_ptr<QStringList> list;
    ASSERT_TRUE(CCityNames::ReadCityNames("PreCityNamesFile", list));
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, QStringList({"  Bad ", "", "St.", QStringLiteral("Groß")}));
    // A list that exists gets the lines again.
    ASSERT_TRUE(CCityNames::ReadCityNames("PreCityNamesFile", list));
    EXPECT_EQ(list->size(), 8);

    std::unique_ptr<QStringList> utf8;
    ASSERT_TRUE(CCityNames::ReadCityNames("FavCityNamesFile", utf8));
    EXPECT_EQ(*utf8, QStringList({QStringLiteral("Groß"), QStringLiteral("Königs")}));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(CityNamesTest, AMissingValueTakesTheShippedList)
{
    for (const char* value : kValueNames) {
        EXPECT_TRUE(CCityNames::GetCityNamesFile(value).startsWith(":/res/lists/citynames-")) << value;
        std::unique_ptr<QStringList> list;
        EXPECT_TRUE(CCityNames::ReadCityNames(value, list)) << value;
        EXPECT_GT(list->size(), 5) << value;
    }
    // A name that is not one of the five has no list: empty, silently.
    std::unique_ptr<QStringList> other;
    EXPECT_FALSE(CCityNames::ReadCityNames("OtherCityNamesFile", other));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isEmpty());
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A value given wins over the shipped list.
    useList("PreCityNamesFile", "Vorort\n");
    std::unique_ptr<QStringList> own;
    ASSERT_TRUE(CCityNames::ReadCityNames("PreCityNamesFile", own));
    EXPECT_EQ(*own, QStringList{"Vorort"});
}

// A list file that cannot be opened is reported once, with the system's text,
// and stays empty for the life of the lists; the other lists still work.
TEST_F(CityNamesTest, AnUnreadableListIsReportedOnceAndStaysEmpty)
{
    useTestLists();
    CRegistry reg;
    reg.RegSetString("FavCityNamesFile", dir.Path("missing.txt"));
    reg.RegSetString("IllCityNamesFile", dir.Path("nofolder/ill.txt"));
    reg.RegSetString("IllCityPartsFile", dir.Path(""));  // a folder
    for (unsigned long code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED})
        ui.ExpectBox(zortest::Expect::Text(LastErrorText(code)));

    EXPECT_EQ(CCityNames::DetCityName("TTC Bad Homburg"), QStringLiteral("Bad Homburg"));
    EXPECT_EQ(ui.Texts(), QStringList({LastErrorText(ERROR_FILE_NOT_FOUND), LastErrorText(ERROR_PATH_NOT_FOUND),
                                       LastErrorText(ERROR_ACCESS_DENIED)}));
    // Known places are missing now: the last capitalised word is the place.
    EXPECT_EQ(CCityNames::DetCityName("TTC Hamburg Nordwest"), QStringLiteral("Nordwest"));
    EXPECT_EQ(ui.Boxes().size(), 3);

    std::unique_ptr<QStringList> list;
    ui.ExpectBox(zortest::Expect::Text(LastErrorText(ERROR_FILE_NOT_FOUND)));  // read on purpose: said again
    EXPECT_FALSE(CCityNames::ReadCityNames("FavCityNamesFile", list));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(CityNamesTest, ListsAreReadOnceUntilDestroyed)
{
    useTestLists();
    EXPECT_EQ(CCityNames::DetCityName("TTC Bad Homburg"), QStringLiteral("Bad Homburg"));
    useList("PreCityNamesFile", "St.\n");
    EXPECT_EQ(CCityNames::DetCityName("TTC Bad Homburg"), QStringLiteral("Bad Homburg"));
    CCityNames::DestroyCityNames();
    EXPECT_EQ(CCityNames::DetCityName("TTC Bad Homburg"), QStringLiteral("Homburg"));
}

// The change list is read only when a first word ends in "er".
TEST_F(CityNamesTest, TheChangeListIsReadWhenFirstNeeded)
{
    useTestLists();
    CRegistry reg;
    reg.RegSetString("ChgCityNamesFile", dir.Path("missing.txt"));
    EXPECT_EQ(CCityNames::DetCityName("TTC Hamburg"), QStringLiteral("Hamburg"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(zortest::Expect::Text(LastErrorText(ERROR_FILE_NOT_FOUND)));
    EXPECT_EQ(CCityNames::DetCityName("Bremer SV"), QStringLiteral("Brem"));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// ---------------------------------------------------------------------------
// DetCityName with small lists of the test

TEST_F(CityNamesTest, PlacePartOfAName)
{
    useTestLists();
    struct Case
    {
        const char* name;
        const char* place;
        const char* words;  // collected words, "|"-separated
    };
    const Case cases[] = {
        {"", "", ""},  // one empty word
        {"TTC Bad Homburg", "Bad Homburg", "Bad|Homburg"},
        {"TTC Bad Homburg vor der Höhe", "Bad Homburg", "Bad|Homburg vor der Höhe"},
        {"DJK St. Ingbert", "St. Ingbert", "St.|Ingbert"},
        // A prefix at the very end is collected, not examined.
        {"TTC Bad", "", "Bad|"},
        {"Bad", "", "Bad|"},
        // Known places give their spelling, with up to two letters more.
        {"Hamburger SV", "Hamburg", "Hamburg"},
        {"TTC HAMBURG", "Hamburg", ""},  // not capitalised: no word
        {"SC Münchenbernsdorf", "Münchenbernsdorf", "Münchenbernsdorf"},
        // The first known place wins over later words; otherwise the last
        // capitalised word after a blank.
        {"TTC Hamburg Altona", "Hamburg", "Hamburg|Altona"},
        {"TTC Altona Eimsbüttel", "Eimsbüttel", "Altona|Eimsbüttel"},
        {"TTC Altona/Eimsbüttel", "Altona", "Altona|Eimsbüttel"},
        {"TTC Altona-Eimsbüttel", "Altona", "Altona|Eimsbüttel"},
        // Words that are never a place, or contain a part that never is.
        {"SV Blau-Weiß Hamburger SV", "Hamburg", "Hamburg"},
        {"Sportverein Musterstadt Nord", "Musterstadt", "Musterstadt"},
        {"TuS Freizeitverein Kleinstadt", "Kleinstadt", "Kleinstadt"},
        {"Tischtennis Sportler Kleinstadt", "Kleinstadt", "Tischtennis|Kleinstadt"},
        // First words in "er": listed ones give their place, others lose "er".
        {"Bremer SV", "Bremen", "Bremer"},
        {"Kölner TTC", "Köln", "Kölner"},
        {"Hannover 96", "Hannover", "Hannover"},
        {"TTC Kölner", "Kölner", "Kölner"},  // only the first word
        // A small word after the place passes over the next capitalised word.
        {"TSV 1860 München e.V.", "München", "München"},
        {"TTC Musterstadt am Bach", "Musterstadt", "Musterstadt"},
        {"TTC Musterstadt eV Nordheim", "Musterstadt", "Musterstadt"},
        {"TTC Musterstadt e.V. Nordheim", "Nordheim", "Musterstadt|Nordheim"},
        // Nothing capitalised: the last word.
        {"TTC 1946", "1946", "1946"},
        {"A", "A", "A"},
    };
    for (const Case& c : cases) {
        QStringList words;
        EXPECT_EQ(CCityNames::DetCityName(QString::fromUtf8(c.name), &words), QString::fromUtf8(c.place)) << c.name;
        EXPECT_EQ(join(words), QString::fromUtf8(c.words)) << c.name;
    }
}

// Odd input never reads outside the name and always ends, also with empty
// entries in every list (every word then "contains" a never-part).
TEST_F(CityNamesTest, OddNamesAndOddListsEnd)
{
    const char* const names[] = {
        "-",           "---",          "/ /",          " ",        "  Bad  ", "Bad-", "Bad ", "-Bad",
        "Bad Bad Bad", "Bad  Homburg", "Bad -Homburg", "TTC Bad/", "x-y z",   "Ä",    "ÄÖ-Ü"};
    const char* const expected[] = {"",        "",        "",        "", " ", "",  "", "",
                                    "Bad Bad", "Homburg", "Homburg", "", "z", "Ä", "Ü"};
    useTestLists();
    for (size_t k = 0; k < std::size(names); ++k) {
        QStringList words;
        EXPECT_EQ(CCityNames::DetCityName(QString::fromUtf8(names[k]), &words), QString::fromUtf8(expected[k]))
            << names[k];
        EXPECT_FALSE(words.isEmpty()) << names[k];
    }

    CCityNames::DestroyCityNames();
    for (const char* value : kValueNames)
        useList(value, "\n\nBad\n\n");
    for (const char* name : names)
        CCityNames::DetCityName(QString::fromUtf8(name));
    // Every word holds the empty never-part: the last word is the place.
    EXPECT_EQ(CCityNames::DetCityName("TTC Musterstadt Nord"), QStringLiteral("Nord"));
}

// ---------------------------------------------------------------------------
// The shipped lists

TEST_F(CityNamesTest, ShippedListsAreUsable)
{
    for (const char* value : kValueNames) {
        std::unique_ptr<QStringList> list;
        ASSERT_TRUE(CCityNames::ReadCityNames(value, list)) << value;
        // The first line says where the words come from; no word can match it.
        ASSERT_TRUE(list->first().startsWith("# ")) << value;
        EXPECT_TRUE(list->first().contains(' ')) << value;
        EXPECT_FALSE(list->contains(QString())) << value;  // an empty entry would match every word
        EXPECT_EQ(list->removeDuplicates(), 0) << value;
    }
    // Every change entry (its comment included) holds ";", or the search would end there.
    std::unique_ptr<QStringList> changes;
    CCityNames::ReadCityNames("ChgCityNamesFile", changes);
    for (const QString& e : *changes)
        EXPECT_GT(e.indexOf(';'), 0) << e.toStdString();
    // No known place may be the beginning of a later one, or the later one is never found.
    std::unique_ptr<QStringList> known;
    CCityNames::ReadCityNames("FavCityNamesFile", known);
    for (qsizetype i = 1; i < known->size(); ++i) {
        for (qsizetype j = i + 1; j < known->size(); ++j)
            EXPECT_FALSE(known->at(j).startsWith(known->at(i), Qt::CaseInsensitive))
                << known->at(i).toStdString() << " / " << known->at(j).toStdString();
        EXPECT_EQ(known->at(i).indexOf(QRegularExpression("[ /-]")), -1) << known->at(i).toStdString();
    }
}

TEST_F(CityNamesTest, RealClubNamesWithTheShippedLists)
{
    struct Case
    {
        const char* name;
        const char* place;
    };
    const Case cases[] = {
        {"TTC Bad Homburg", "Bad Homburg"},
        {"Bad Homburger TC", "Bad Homburg"},
        {"TSV 1860 München e.V.", "München"},
        {"SV Blau-Weiß Hamburger SV", "Hamburg"},
        {"Hamburger SV", "Hamburg"},
        {"Bremer TTC", "Bremen"},
        {"Münchner TTC", "München"},
        {"Hannover 96", "Hannover"},
        {"HANNOVER 96", "Hannover"},
        {"Kölner TTF", "Köln"},
        {"TTC KÖLN", "Köln"},
        {"Post SV Nürnberg", "Nürnberg"},
        {"TuS Rot-Weiß Koblenz", "Koblenz"},
        {"TTC Grün-Weiß Bad Hersfeld", "Bad Hersfeld"},
        {"TTV Frankfurt am Main", "Frankfurt"},
        {"Borussia Düsseldorf", "Düsseldorf"},
        {"1. FC Saarbrücken", "Saarbrücken"},
        {"TTF Liebherr Ochsenhausen", "Ochsenhausen"},
        {"Füchse Berlin Reinickendorf", "Berlin"},
        {"DJK Germania Holthausen", "Holthausen"},
        {"TTC St. Ingbert", "St. Ingbert"},
        {"SV Neu-Isenburg", "Neu-Isenburg"},
        {"TSV Schwäbisch Hall", "Schwäbisch Hall"},
        {"Lutherstadt Wittenberg TTC", "Lutherstadt Wittenberg"},
        {"Turn- und Sportverein Essen-Werden 1900", "Essen"},
        {"SpVgg Greuther Fürth", "Fürth"},
        {"TTV Hilden-Süd", "Hilden"},
        {"TSG Kaiserslautern Nord", "Kaiserslautern"},
        {"Tischtennisfreunde Bergneustadt", "Bergneustadt"},
        {"TTC Grünweiß Wuppertal", "Wuppertal"},
        {"Sportfreunde Neukirchen-Vluyn", "Neukirchen"},
        {"Dresdner SC", "Dresden"},
        {"Göttinger TTV", "Göttingen"},
        {"TuS Groß-Gerau", "Groß-Gerau"},
        {"TTC Zugbrücke Grenzau", "Grenzau"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCityNames::DetCityName(QString::fromUtf8(c.name)), QString::fromUtf8(c.place)) << c.name;
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// ---------------------------------------------------------------------------
// SeparateCityNames and AreStringsSimilar

TEST_F(CityNamesTest, SeparateCityNamesTakesCapitalisedPieces)
{
    const struct
    {
        const char* text;
        const char* words;
    } cases[] = {
        {"Bad Homburg/Ober-Erlenbach", "Bad Homburg|Ober|Erlenbach"},
        {"--Köln//bonn-Ärzen/", "Köln|Ärzen"},
        {"1. FC Köln", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        QStringList words{"vorher"};
        CCityNames::SeparateCityNames(QString::fromUtf8(c.text), words);
        EXPECT_EQ(join(words.mid(1)), QString::fromUtf8(c.words)) << c.text;
        EXPECT_EQ(words.first(), QStringLiteral("vorher"));
    }
}

TEST_F(CityNamesTest, CharacterClassesOfTheCodePage)
{
    EXPECT_TRUE(CCityNames::IsCapital(QChar(0xC4)));     // Ä
    EXPECT_TRUE(CCityNames::IsCapital(QChar(0xDD)));     // Ý
    EXPECT_FALSE(CCityNames::IsCapital(QChar(0xDE)));    // Þ
    EXPECT_TRUE(CCityNames::IsSmall(QChar(0xDF)));       // ß
    EXPECT_TRUE(CCityNames::IsSmall(QChar(0xFF)));       // ÿ
    EXPECT_FALSE(CCityNames::IsSmall(QChar(0x0153)));    // œ: byte 0x9C, no letter of the classes
    EXPECT_FALSE(CCityNames::IsCapital(QChar(0x0141)));  // Ł: not in the code page
}

TEST_F(CityNamesTest, SimilarNames)
{
    const struct
    {
        const char* a;
        const char* b;
        bool similar;
    } cases[] = {
        {"", "", false},
        {"", "Meier", false},
        {"Meier", "", false},
        {"x", "x", true},    // equal, whatever the length
        {"Ab", "ab", true},  // middles of at most two letters
        {"Meier", "MEIER", true},
        // One name the beginning of the other: from four letters on.
        {"Homb", "Homburg", true},
        {"HOMBURG", "homb", true},
        {"Ham", "Hamburg", false},
        {"Ham", "Hamm", true},  // three letters: by the middles
        // A wrong, extra, missing or transposed pair of letters.
        {"Meier", "Maier", true},
        {"Müller", "Mueller", true},
        {"Schmidt", "Schmitt", true},
        {"Hofmann", "Hoffmann", true},
        {"Kohl", "Kolh", true},
        {"Hamburg", "Homburg", true},
        // Longer middles pass only when head and tail rules make them equal.
        {"Schneider", "Schreiner", true},
        {"Bergheimer", "Bergxheimmer", true},
        {"Meyerhoff", "Meierhof", true},
        {"Schmidt", "Schulze", false},
        {"Berlin", "Bernau", false},
        {"Hoffmann", "Hofmeister", false},
        // One name the end of the other: the letters put in are the difference.
        {"ab", "xab", true},
        {"Ott", "Mott", true},
        {"Rhein", "Ahrhein", true},
        {"aab", "aaaab", true},
        {"aab", "aaaaab", false},
        {"Homburg", "Bad Homburg", false},
        {"Ulm", "Neu-Ulm", false},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(CCityNames::AreStringsSimilar(a, b), c.similar) << c.a << " / " << c.b;
        EXPECT_EQ(CCityNames::AreStringsSimilar(b, a), c.similar) << c.b << " / " << c.a;
    }
}

// ---------------------------------------------------------------------------
// The rules the reference lists use

namespace {
class WholeNameRules : public CClubNameRules
{
public:
    QString DetCityName(const QString& clubName) const override { return clubName; }
};
}  // namespace

TEST_F(CityNamesTest, TheListsUseTheseRulesUnlessTheirOwnerHandsOthers)
{
    const QString name = QStringLiteral("TTC Bad Homburg");
    EXPECT_EQ(CClubNameRules::Own().DetCityName(name), QStringLiteral("Bad Homburg"));
    EXPECT_TRUE(CClubNameRules::Own().AreStringsSimilar("Meier", "Maier"));
    QStringList words;
    CClubNameRules::Own().SeparateCityNames("Bad Homburg/Ober-Erlenbach", words);
    EXPECT_EQ(words.size(), 3);

    CTTClubList list;
    EXPECT_EQ(&list.NameRules(), &CClubNameRules::Own());
    WholeNameRules whole;
    list.SetNameRules(whole);
    EXPECT_EQ(list.NameRules().DetCityName(name), name);
    CTTClubList other;
    EXPECT_EQ(other.NameRules().DetCityName(name), QStringLiteral("Bad Homburg")) << "one list's rules are its own";
}

// A club list without a place column orders and finds its clubs by the places
// these rules give.
TEST_F(CityNamesTest, AClubListWithoutPlacesUsesThePlaceParts)
{
    CTTClubList clubs;
    ASSERT_TRUE(clubs.Read(dir.PutText("clubs.zev", QString::fromUtf8("Verein;VereinsNr\n"
                                                                      "Hamburger SV;3\n"
                                                                      "TTC Bad Homburg;1\n"
                                                                      "SV Blau-Weiß Hamburger SV;2\n"
                                                                      "Bremer TTC;4\n"))));
    EXPECT_EQ(clubs.FindCity(QStringLiteral("bremen")), 1);
    EXPECT_EQ(clubs.GetClubName(0), QStringLiteral("TTC Bad Homburg"));
    EXPECT_EQ(clubs.FindClub(QStringLiteral("SV Blau-Weiß Hamburger SV")), 3);
    int index = -1;
    EXPECT_EQ(CTTList::GetParam(clubs.FindSimilarClub(index, QStringLiteral("Hamborg")), 0),
              QStringLiteral("Hamburger SV"));
}
