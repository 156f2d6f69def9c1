/*
 * Checks the texts and values derived from a tournament's record: title lines, venue, file names,
 * identifiers, mini championship level, reference date, rule default and team rating. Most tests
 * run a table of inputs through one static method and name the failing row in the message.
 * GetRelFileName and GetFullFileName belong together, and the last test sends paths through both.
 * The fixture is needed just for the rule default, which a profile entry can override.
 */
#include "lib/foundation/document/HelperTestEnv.h"

#include "foundation/names/TourneyNames.h"

using helpertest::SetProfileInt;
using Texts = CTourneyNames::Texts;
using Player = CTourneyNames::TeamPlayer;

namespace {

// Used by the one test that writes to the profile. The others stay in the plain TourneyNames
// suite, since GoogleTest does not mix both kinds in one.
class TourneyNamesTest : public helpertest::SettingsTest
{};

COleDateTime tourneyDay(int y, int m, int d)
{
    COleDateTime t;
    t.SetDate(y, m, d);
    return t;
}

// A date without a value, marked by its status. GetDate has to check that status and must not
// calculate with the number behind it.
COleDateTime nullDate()
{
    COleDateTime t;
    t.SetStatus(COleDateTime::null);
    return t;
}

}  // namespace

// Title and subtitle are taken together or not at all, while the city is judged by itself. A
// closing ">" is enough to make a placeholder, as "Ort>" and "Turnier>" show. An empty title also
// holds back its subtitle, but an empty subtitle does not hold back the title.
TEST(TourneyNames, TourneyParamSkipsPlaceholders)
{
    struct Case
    {
        const char* title;
        const char* subtitle;
        const char* city;
        bool titlesTaken;
        bool cityTaken;
    };
    const Case cases[] = {
        {"Kreismeisterschaften", "Jugend", "Neustadt", true, true},
        {"Kreismeisterschaften", "", "", true, false},
        {"<Turniername>", "Jugend", "<Ort>", false, false},  // a placeholder title hides a plain subtitle
        {"Kreismeisterschaften", "<Untertitel>", "Ort>", false, false},
        {"", "Jugend", "Neustadt", false, true},
        {"Turnier>", "", "Neustadt", false, true},
    };
    for (const Case& c : cases) {
        Texts t;
        t.title = QString::fromUtf8(c.title);
        t.subtitle = QString::fromUtf8(c.subtitle);
        t.city = QString::fromUtf8(c.city);
        // A new parameter object for each row, so that no text of an earlier row can pass for one
        // that was taken.
        TourneyParam p;
        CTourneyNames::GetTourneyParam(p, 4, 0, &t);
        EXPECT_EQ(p.title, c.titlesTaken ? t.title : QString()) << c.title;
        EXPECT_EQ(p.subtitle, c.titlesTaken ? t.subtitle : QString()) << c.title;
        EXPECT_EQ(p.city, c.cityTaken ? t.city : QString()) << c.city;
    }
}

// The same object goes through three calls, so each call has to replace or clear what the one
// before left in it.
TEST(TourneyNames, TourneyParamVenue)
{
    Texts t;
    t.title = "Minimeisterschaften";
    t.zipCode = "12345";
    t.street = "Hauptstraße 1";
    t.locationName = "Sporthalle Mitte";
    t.organizerClub = "TTC Neustadt";
    TourneyParam p;
    // An old title that the first call must overwrite.
    p.title = "alt";
    CTourneyNames::GetTourneyParam(p, 4, 0, &t);
    EXPECT_EQ(p.kind, 4);
    EXPECT_EQ(p.venue, QStringLiteral("Sporthalle Mitte"));
    EXPECT_EQ(p.street, QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(p.zipCode, QStringLiteral("12345"));
    // A mini championship names the organising club and no address.
    CTourneyNames::GetTourneyParam(p, 4, 5, &t);
    EXPECT_EQ(p.docKind, 5);
    EXPECT_EQ(p.venue, QStringLiteral("TTC Neustadt"));
    EXPECT_TRUE(p.street.isEmpty() && p.zipCode.isEmpty());
    // Without a record only the kinds are set.
    CTourneyNames::GetTourneyParam(p, 3, 0, nullptr);
    EXPECT_EQ(p.kind, 3);
    EXPECT_TRUE(p.title.isEmpty() && p.venue.isEmpty());
}

// The parts are joined in a fixed order: title, subtitle, age classes, city, year. A city or year
// that the title already contains is not added again, so "Neustadt Open 2023" stays as it is.
TEST(TourneyNames, ConstructTourneyName)
{
    Texts t;
    t.title = "Kreismeisterschaften";
    t.subtitle = "Jugend";
    t.ageClasses = "U15 U18";
    t.city = "Neustadt";
    t.year = "2023";
    EXPECT_EQ(CTourneyNames::ConstructTourneyName(t),
              QStringLiteral("Kreismeisterschaften Jugend U15 U18 Neustadt 2023"));
    Texts u;
    u.title = "Neustadt Open 2023";
    u.city = "Neustadt";
    u.year = "2023";
    EXPECT_EQ(CTourneyNames::ConstructTourneyName(u), QStringLiteral("Neustadt Open 2023"));
    // With both fields empty the name has to come out the same, without a trailing space.
    u.city.clear();
    u.year.clear();
    EXPECT_EQ(CTourneyNames::ConstructTourneyName(u), QStringLiteral("Neustadt Open 2023"));
}

// The length is taken after trimming: without its outer spaces the second name has 41 characters
// and is split into two lines of 20. The other rows show what moves the break away from a plain
// space.
TEST(TourneyNames, SplitTourneyName)
{
    struct Case
    {
        const char* name;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        // 40 characters stay on one line, 41 are split.
        {"Kreismeisterschaften der Jugend Neustadt", "Kreismeisterschaften der Jugend Neustadt", ""},
        {"  Kreismeisterschaften der Jugend in Bremen ", "Kreismeisterschaften", "der Jugend in Bremen"},
        // A year at the end of the first line goes to the second.
        {"Stadtmeisterschaft 2023 der Jugend Nordwest", "Stadtmeisterschaft", "2023 der Jugend Nordwest"},
        // No split inside " & ".
        {"Meisterschaften der Damen & Herren in Neustadt", "Meisterschaften der", "Damen & Herren in Neustadt"},
        // Nothing left for the first line: split at a hyphen, which stays on it.
        {"12.05.2023 Kreismeisterschaften-Jugend-Schüler", "12.05.2023 Kreismeisterschaften-", "Jugend-Schüler"},
    };
    for (const Case& c : cases) {
        QString first, second;
        CTourneyNames::SplitTourneyName(QString::fromUtf8(c.name), &first, &second);
        EXPECT_EQ(first, QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(second, QString::fromUtf8(c.second)) << c.name;
        // The overload that returns a record must split in the same way and leave the other fields
        // at their defaults.
        const TourneyParam p = CTourneyNames::SplitTourneyName(QString::fromUtf8(c.name));
        EXPECT_EQ(p.title, first);
        EXPECT_EQ(p.subtitle, second);
        EXPECT_EQ(p.kind, 0);
        EXPECT_TRUE(p.city.isEmpty());
    }
}

// HTML entities are decoded first. Then the spaces around "&" become underscores, which keeps the
// two words together, and the quotation marks are dropped.
TEST(TourneyNames, GetTourneyName)
{
    EXPECT_EQ(CTourneyNames::GetTourneyName("Damen &amp; Herren &quot;Pokal&quot;"),
              QStringLiteral("Damen_&_Herren Pokal"));
}

TEST(TourneyNames, CompareTourneyIDs)
{
    // Differs from id35b in the last character and from other35 throughout its parts. The rows
    // depend on exact lengths, so ASSERT_EQ ends the test if someone edits a literal and changes
    // its size.
    const QString id35 = "TTVN-2023-0815-KREISMEISTER-JUGEND1";
    ASSERT_EQ(id35.size(), 35);
    const QString id35b = "TTVN-2023-0815-KREISMEISTER-JUGEND2";
    const QString other35 = "WTTV-2022-4711-BEZIRKSRANGLISTE-ABC";
    ASSERT_EQ(other35.size(), 35);
    const QString id29 = "TTVN-2023-0815-KREISMEISTERXX";
    ASSERT_EQ(id29.size(), 29);
    // 35 + 10 = 45 characters, the first length above the range in which similar identifiers can
    // match.
    const QString id45 = id35 + "-ZUSATZ123";
    ASSERT_EQ(id45.size(), 45);

    struct Case
    {
        QString a, b;
        bool same;
        // -1 marks a row whose hit count is not checked. The count is no plain number of equal
        // characters: id35 and id35b agree in 34 places but give 30, and two equal identifiers of
        // 29 characters give 0.
        int hits;
    };
    const Case cases[] = {
        {id35, id35, true, 35},
        {id35, id35b, true, 30},
        {id35, other35, false, -1},
        {id35b, id35, true, 30},
        // Outside 30 to 44 characters only equal identifiers match.
        {id29, id35, false, 0},
        {id29, id29, true, 0},
        {id35, id45, false, 0},
        {"", "", true, 0},
        {"", id35, false, 0},
    };
    for (const Case& c : cases) {
        // -7 is never expected, so a row with 0 hits proves that the count was written.
        int hits = -7;
        EXPECT_EQ(CTourneyNames::CompareTourneyIDs(c.a, c.b, &hits), c.same) << qPrintable(c.a + " / " + c.b);
        if (c.hits >= 0) {
            EXPECT_EQ(hits, c.hits) << qPrintable(c.a + " / " + c.b);
        }
        // The count is optional, and the answer must be the same without it.
        EXPECT_EQ(CTourneyNames::CompareTourneyIDs(c.a, c.b, nullptr), c.same);
    }
}

// A level is found for kind 5 alone; the same subtitle with kind 0 gives 0 and an empty text.
// Levels run from 1 for the local to 5 for the national round. The text is the word found together
// with what follows up to the next space, so "/Süd" stays and "Hannover" goes.
TEST(TourneyNames, MiniChampLevel)
{
    struct Case
    {
        int docKind;
        const char* subtitle;
        int level;
        const char* text;
    };
    const Case cases[] = {
        {5, "Minimeisterschaften Kreisentscheid Nord", 2, "Kreisentscheid"},
        {5, "Ortsentscheid", 1, "Ortsentscheid"},
        {5, "Bezirksentscheid/Süd Hannover", 3, "Bezirksentscheid/Süd"},
        {5, "Verbandsentscheid", 4, "Verbandsentscheid"},
        {5, "Bundesfinale 2023", 5, "Bundesfinale"},
        // The first word of the list decides, not the first in the text.
        {5, "Kreisentscheid und Ortsentscheid", 1, "Ortsentscheid"},
        {5, "Minimeisterschaften", 0, ""},
        {0, "Minimeisterschaften Kreisentscheid Nord", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTourneyNames::GetMiniChampLevel(c.docKind, QString::fromUtf8(c.subtitle)), c.level) << c.subtitle;
        EXPECT_EQ(CTourneyNames::GetMiniChampLevelString(c.docKind, QString::fromUtf8(c.subtitle)),
                  QString::fromUtf8(c.text))
            << c.subtitle;
    }
}

// A season such as "2021/22" stands for its first day, 1 July 2021, and overrides the start date.
// Without a year before a slash the start date counts, and without a start date the current time.
TEST(TourneyNames, ReferenceDate)
{
    const COleDateTime start = tourneyDay(2023, 3, 12);
    EXPECT_EQ(CTourneyNames::GetDate("2021/22", start), tourneyDay(2021, 7, 1));
    EXPECT_EQ(CTourneyNames::GetDate("2023", start), start);
    EXPECT_EQ(CTourneyNames::GetDate("Saison/22", start), start);  // no year before "/"
    const COleDateTime now = CTourneyNames::GetDate("2023", nullDate());
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    // A COleDateTime counts in days, so 1.0 / 24 is one hour. The clock is read twice, and the two
    // values cannot be expected to be equal.
    EXPECT_LT(std::abs(double(now) - double(COleDateTime::GetCurrentTime())), 1.0 / 24);
}

// The title decides between the two defaults by the word "Bavarian", compared with its case:
// "Bavarian-Open" gives 533, but "bavarian open" and "BAVARIAN TT-RACE" give 1061. The word may
// stand anywhere in the title.
TEST_F(TourneyNamesTest, SwitzerRulesDefault)
{
    struct Case
    {
        const char* title;
        int rules;
    };
    const Case cases[] = {
        {"Bavarian TT-Race 2023", 533},
        {"BTTV Bavarian TT-Race", 533},
        {"Offene Bavarian-Open", 533},
        {"Bayerische Meisterschaften 2024", 1061},
        {"BTTV Bayern-Cup", 1061},
        {"bavarian open", 1061},
        {"BAVARIAN TT-RACE", 1061},
        {"Kreismeisterschaften", 1061},
        {"", 1061},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTourneyNames::DefaultSwitzerRules(QString::fromUtf8(c.title)), c.rules) << c.title;
    // A profile value goes before the title, shown with a title that gave 533 above.
    SetProfileInt("Settings", "SwitzerSystemRules", 77);
    EXPECT_EQ(CTourneyNames::DefaultSwitzerRules("Bavarian TT-Race 2023"), 77);
}

// Adds the ratings of the players who would fill the places. With places {3, 1} and the team a, c,
// d, e, woman c takes the women's place and a the first open one. The second open one goes to d,
// the next best woman, which gives 1800 + 1600 + 1500 and leaves e out.
TEST(TourneyNames, TeamRatingSum)
{
    // The team sorted with men first, best first, and its women, best first.
    const Player a{1, 1800}, b{2, 1700}, c{3, 1600}, d{4, 1500}, e{5, 1400}, none{6, std::nullopt};
    struct Case
    {
        const char* what;
        // Contains the women as well, so the same player appears in both lists and must not be
        // added twice.
        QList<Player> team;
        QList<Player> women;
        // n is the number of places in all and w the part of them kept for women, so n - w places
        // are open to men. If there are fewer players than places, the sum covers those present.
        int n, w;
        int sum;
    };
    const Case cases[] = {
        {"two men, two women", {a, b, c, d}, {c, d}, 4, 2, 1800 + 1700 + 1600 + 1500},
        {"men only", {a, b, c}, {c}, 2, 0, 1800 + 1700},
        {"too few men: women fill their places once", {a, c, d}, {c, d}, 4, 1, 1800 + 1600 + 1500},
        {"too few men, more women", {a, c, d, e}, {c, d, e}, 3, 1, 1800 + 1600 + 1500},
        {"women only", {c, d, e}, {c, d, e}, 2, 2, 1600 + 1500},
        {"a player without value keeps his place", {none, a, c}, {c}, 3, 1, 1800 + 1600},
        {"no players", {}, {}, 4, 1, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CTourneyNames::SumTeamTTR(k.team, k.women, k.n, k.w), k.sum) << k.what;
}

// Gives the drive or the server in front of a path, in the case it was written. Something has to
// follow it: "C:" and "\\server" alone give an empty text, as does a Linux path, which has no such
// part.
TEST(TourneyNames, DeviceString)
{
    EXPECT_EQ(CTourneyNames::GetDeviceString("C:\\Turniere\\a.urk"), QStringLiteral("C:"));
    EXPECT_EQ(CTourneyNames::GetDeviceString("c:/Turniere/a.urk"), QStringLiteral("c:"));
    EXPECT_EQ(CTourneyNames::GetDeviceString("\\\\server\\share\\a.urk"), QStringLiteral("\\\\server"));
    EXPECT_EQ(CTourneyNames::GetDeviceString("\\\\server"), QString());
    EXPECT_EQ(CTourneyNames::GetDeviceString("/home/anna/a.urk"), QString());
    EXPECT_EQ(CTourneyNames::GetDeviceString("C:"), QString());
}

// The name is stored relative to the folder of the database, with "/" on both systems. Folders are
// compared as whole names, so "2020x" does not count as inside "2020". From
// /home/anna/Turniere/2020 to /opt/zor nothing is shared, which takes four steps up. A path on
// another drive or of the other system has no relative form and is stored unchanged.
TEST(TourneyNames, RelativeFileNames)
{
    struct Case
    {
        const char* database;
        const char* path;
        const char* stored;
    };
    const Case cases[] = {
        {"C:\\Turniere\\2020\\Turnier.zorx", "C:\\Turniere\\Formulare\\Urkunde.urk", "../Formulare/Urkunde.urk"},
        {"C:\\Turniere\\2020\\Turnier.zorx", "C:\\Turniere\\2020x\\A.urk", "../2020x/A.urk"},
        {"C:\\Turniere\\2020\\Turnier.zorx", "c:\\turniere\\2020\\A.urk", "A.urk"},  // Windows ignores case
        {"C:\\Turniere\\2020\\Turnier.zorx", "D:\\Formulare\\A.urk", "D:\\Formulare\\A.urk"},
        {"C:\\Turniere\\2020\\Turnier.zorx", "/home/anna/A.urk", "/home/anna/A.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "/home/anna/Turniere/Formulare/Urkunde.urk",
         "../Formulare/Urkunde.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "/home/anna/Turniere/2020/Urkunde.urk", "Urkunde.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "/home/anna/Turniere/2020/Formulare/U.urk", "Formulare/U.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "/home/anna/Turniere/2020x/A.urk", "../2020x/A.urk"},
        // Linux names differ by case.
        {"/home/anna/Turniere/2020/Turnier.zorx", "/home/anna/turniere/2020/A.urk", "../../turniere/2020/A.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "/opt/zor/A.urk", "../../../../opt/zor/A.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "C:\\Formulare\\A.urk", "C:\\Formulare\\A.urk"},
        {"/home/anna/Turniere/2020/Turnier.zorx", "A.urk", "A.urk"},  // not absolute
        {"Turnier.zorx", "/home/anna/A.urk", "/home/anna/A.urk"},     // no folder to refer to
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTourneyNames::GetRelFileName(QString::fromUtf8(c.path), QString::fromUtf8(c.database)),
                  QString::fromUtf8(c.stored))
            << c.database << " " << c.path;
}

// The way back from a stored name to a full one, with either kind of slash. Two steps up from
// /home/anna/Turniere/2020 end in /home/anna. More steps than there are folders stop at the root,
// so six of them give "/x.urk". Absolute names of both systems are returned unchanged, and an
// empty name stays empty instead of becoming the folder.
TEST(TourneyNames, FullFileNames)
{
    const QString db = "/home/anna/Turniere/2020/Turnier.zorx";
    struct Case
    {
        const char* stored;
        const char* full;
    };
    const Case cases[] = {
        {"../Formulare/Urkunde.urk", "/home/anna/Turniere/Formulare/Urkunde.urk"},
        {"..\\Formulare\\Urkunde.urk", "/home/anna/Turniere/Formulare/Urkunde.urk"},  // written on Windows
        {"..\\..\\Urkunde.urk", "/home/anna/Urkunde.urk"},
        {"Urkunde.urk", "/home/anna/Turniere/2020/Urkunde.urk"},
        {"Formulare\\U.urk", "/home/anna/Turniere/2020/Formulare/U.urk"},
        {"../../../../../../x.urk", "/x.urk"},
        {"C:\\Formulare\\A.urk", "C:\\Formulare\\A.urk"},
        {"\\\\server\\share\\A.urk", "\\\\server\\share\\A.urk"},
        {"/opt/zor/A.urk", "/opt/zor/A.urk"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTourneyNames::GetFullFileName(QString::fromUtf8(c.stored), db), QString::fromUtf8(c.full))
            << c.stored;

    // Stored relative, the name comes back as it was.
    for (const char* path :
         {"/home/anna/Turniere/Formulare/Urkunde.urk", "/home/anna/Turniere/2020/U.urk", "/srv/formulare/Quittung.qit"})
        EXPECT_EQ(CTourneyNames::GetFullFileName(CTourneyNames::GetRelFileName(path, db), db), QString(path));
}
