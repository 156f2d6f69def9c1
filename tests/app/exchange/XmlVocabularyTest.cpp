// The coded values of the interface file: team play systems with the
// variants federations write, competition and tournament types, the age
// limits, the comment-out convention and the parameter identity.

#include "exchange/CompetitionParam.h"
#include "exchange/XmlVocabulary.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

// Takes each code from 0 to 12 to its text and back, then tries spellings that differ from those
// texts. An unrecognised text answers -1, and a code outside the range answers an empty text, so
// neither direction needs a separate error flag.
TEST(XmlVocabulary, EveryTeamPlaySystemTextIsRecognisedWithItsVariants)
{
    for (int code = 0; code <= 12; ++code) {
        const QString text = CXmlVocabulary::TeamPlaySystemText(code);
        // An assertion rather than an expectation: without a text for the code, the two lookups
        // below would have nothing to compare.
        ASSERT_FALSE(text.isEmpty()) << code;
        EXPECT_EQ(CXmlVocabulary::BuiltInTeamPlaySystemCode(text), code) << text.toStdString();
        // Upper case and surrounding blanks must not change the code, since the lookup takes both
        // away from what counts.
        EXPECT_EQ(CXmlVocabulary::BuiltInTeamPlaySystemCode("  " + text.toUpper() + " "), code);
    }
    struct Case
    {
        const char* text;
        int code;
    };
    // Single words decide only in combination. "Paarkreuz" alone is -1, with "Dietze" or "4er" it
    // is 7 and with "6er" it is 9. "Swaythling" is 1, but "mod." in front makes it 2. "TTBL" is 5
    // with or without dots, yet "TTBL Spielsystem" stays -1, so a known word does not win by
    // itself.
    const Case variants[] = {
        {"Corbillon Cup", 0},
        {"2er Mannschaft Kings Cup", 10},
        {"4er-Mannschaft Kings-Cup", -1},  // "kings" only without "4er"
        {"Europa-Liga", 4},
        {"Schwedisches Liga System", 3},
        {"TTBL", 5},
        {"T.T.B.L.-System", 5},
        {"TTBL Spielsystem", -1},
        {"mod. Swaythling-Cup", 2},
        {"Swaythling Cup", 1},
        {"Braunschweiger", 11},
        {"Dietze Paarkreuz", 7},
        {"4er Paarkreuz", 7},
        {"Werner Scheffler", 6},
        {"Bundes-System", 8},
        {"Bayern-Pokal", 12},
        {"6er-Paarkreuz", 9},
        {"6er Mannschaft Paarkreuz", 9},
        {"Paarkreuz", -1},
        {"", -1},
    };
    for (const Case& c : variants)
        EXPECT_EQ(CXmlVocabulary::BuiltInTeamPlaySystemCode(QString::fromUtf8(c.text)), c.code) << c.text;
    // 13 is the first code past the built-in ones. -1 is what the lookup answers for an unknown
    // text, so passing that answer straight back gives an empty text.
    EXPECT_TRUE(CXmlVocabulary::TeamPlaySystemText(13).isEmpty());
    EXPECT_TRUE(CXmlVocabulary::TeamPlaySystemText(-1).isEmpty());
}

TEST(XmlVocabulary, CompetitionAndTournamentTypes)
{
    EXPECT_EQ(CXmlVocabulary::CompTypeCode("Einzel"), COMP_TYPE_SINGLES);
    EXPECT_EQ(CXmlVocabulary::CompTypeCode("Doppel"), COMP_TYPE_DOUBLES);
    EXPECT_EQ(CXmlVocabulary::CompTypeCode("Mixed"), COMP_TYPE_MIXED);
    EXPECT_EQ(CXmlVocabulary::CompTypeCode("Mannschaft"), COMP_TYPE_TEAM);
    // Competition types are matched with their case, unlike the team play systems above.
    EXPECT_EQ(CXmlVocabulary::CompTypeCode("einzel"), -1);
    EXPECT_EQ(CXmlVocabulary::CompTypeText(3), "Mannschaft");
    // A code without a type gives the word "unbekannt", not an empty text, so a caller cannot test
    // for emptiness here.
    EXPECT_EQ(CXmlVocabulary::CompTypeText(7), "unbekannt");
    EXPECT_EQ(CXmlVocabulary::TourneyTypeCode("offenes Turnier"), DOC_KIND_OPEN);
    EXPECT_EQ(CXmlVocabulary::TourneyTypeCode(QString::fromUtf8("weiterführendes Turnier")), DOC_KIND_ADVANCING);
    // The race kinds are recognised inside longer texts that also carry a region or a year.
    EXPECT_EQ(CXmlVocabulary::TourneyTypeCode("BTTV Bavarian TT-Race 2026"), DOC_KIND_TT_RACE);
    EXPECT_EQ(CXmlVocabulary::TourneyTypeCode("BTTV Junior-Race Nord"), DOC_KIND_JUNIOR_RACE);
    // The capital letter keeps this from matching "offenes Turnier". An unmatched tournament type
    // falls back to the ordinary kind instead of -1.
    EXPECT_EQ(CXmlVocabulary::TourneyTypeCode("Offenes Turnier"), DOC_KIND_ORDINARY);
}

// The ages are years of birth held as text, and the limits are counted back from the tournament
// year passed in, here 2026.
TEST(XmlVocabulary, AgesAreMadePlainForTheTournamentYear)
{
    struct Case
    {
        const char* group;
        const char* sex;
        const char* from;
        const char* to;
        const char* wantFrom;
        const char* wantTo;
        const char* wantSex;
    };
    // The edges lie at whole years. For adults 2026 - 2008 = 18 stays and 2026 - 2009 = 17 goes.
    // For youth 2024, two years back, stays and 2025 goes. For seniors 1926, exactly 100 years
    // back, stays and 1925 goes. After an exchange AgeFrom holds the later year. Text that is no
    // number is cleared, and "Jungen" turns "gemischt" into "männlich".
    const Case cases[] = {
        {"Jungen 15", "männlich", "2010", "2012", "2012", "2010", "männlich"},  // exchanged
        {"Herren", "männlich", "2010", "", "", "", "männlich"},                 // adults: under 18 dropped
        {"Herren", "männlich", "2000", "", "2000", "", "männlich"},
        {"Herren", "männlich", "2008", "", "2008", "", "männlich"},  // 18 years back: kept
        {"Damen", "weiblich", "2009", "", "", "", "weiblich"},       // 17 years back: dropped
        {"Jugend 19", "gemischt", "2025", "", "", "", "gemischt"},   // a year back or less: dropped
        {"Jugend 19", "gemischt", "2024", "", "2024", "", "gemischt"},
        {"Senioren 60", "männlich", "", "1925", "", "", "männlich"},  // more than 100 years back
        {"Senioren 60", "männlich", "", "1926", "", "1926", "männlich"},
        {"Jungen 19", "gemischt", "", "", "", "", "männlich"},
        {"Damen", "weiblich", "abc", "x", "", "", "weiblich"},
    };
    for (const Case& c : cases) {
        CompetitionParam p;
        p.AgeGroup = QString::fromUtf8(c.group);
        p.Sex = QString::fromUtf8(c.sex);
        p.AgeFrom = c.from;
        p.AgeTo = c.to;
        // Works on the parameter in place, so the three fields are read back from the same object.
        CXmlVocabulary::NormaliseAges(p, 2026);
        EXPECT_EQ(p.AgeFrom, c.wantFrom) << c.group << " " << c.from;
        EXPECT_EQ(p.AgeTo, c.wantTo) << c.group << " " << c.to;
        EXPECT_EQ(p.Sex, QString::fromUtf8(c.wantSex)) << c.group;
    }
}

// Only the brackets change: "<" becomes "<!-- " and ">" becomes " -->", which leaves the slash of
// "/>" standing before the closing mark. The indent stays, and UnComment restores the exact bytes.
TEST(XmlVocabulary, ACommentedLineComesBackAsWritten)
{
    const QByteArray match = "      <match nr=\"3\" player-a=\"1\" player-b=\"2\" sets-a=\"3\"/>";
    const QByteArray hidden = CXmlVocabulary::CommentOut(match);
    EXPECT_EQ(hidden, "      <!-- match nr=\"3\" player-a=\"1\" player-b=\"2\" sets-a=\"3\"/ -->");
    EXPECT_EQ(CXmlVocabulary::UnComment(hidden), match);
    // Hiding a hidden line again must change nothing. XML comments do not nest, so a second pair
    // of marks would break the file.
    EXPECT_EQ(CXmlVocabulary::CommentOut(hidden), hidden);
    EXPECT_TRUE(CXmlVocabulary::IsOwnFileMark(CXmlVocabulary::OwnFileComment()));
    // A mark with another program version in it still counts as our own; one naming a different
    // program does not.
    EXPECT_TRUE(CXmlVocabulary::IsOwnFileMark("<!-- Created by Zor2017 -->"));
    EXPECT_FALSE(CXmlVocabulary::IsOwnFileMark("<!-- Created by click-TT -->"));
}

TEST(XmlVocabulary, AgeGroupNames)
{
    EXPECT_TRUE(CXmlVocabulary::IsAgeGroupName(QString::fromUtf8("Mädchen 13")));
    EXPECT_TRUE(CXmlVocabulary::IsAgeGroupName("Unter 22"));
    EXPECT_FALSE(CXmlVocabulary::IsAgeGroupName("Offene Klasse"));
}

// A mixed age group names the class of both sexes; the answer says whether an age group was named at all.
TEST(XmlVocabulary, TheClassBaseNameOfAnAgeGroup)
{
    struct Case
    {
        const char* ageGroup;
        const char* className;
        bool ageGroupNamed;
    };
    // "Senioren" and "Junioren" swap "(Mixed)" for "/-innen" and keep their number, as in
    // "Senioren/-innen 40". "Jugend 18 (Mixed)" stays whole. The last row answers false, yet the
    // class name is still filled with the text as given.
    const Case cases[] = {
        {"Senioren 40 (Mixed)", "Senioren/-innen 40", true},       {"Junioren (Mixed)", "Junioren/-innen", true},
        {"Jugend 18 (Mixed)", "Jugend 18 (Mixed)", true},          {"Herren A", "Herren A", true},
        {"Offene Klasse (Mixed)", "Offene Klasse (Mixed)", false},
    };
    for (const Case& c : cases) {
        QString className;
        EXPECT_EQ(CXmlVocabulary::ClassBaseName(c.ageGroup, className), c.ageGroupNamed) << c.ageGroup;
        EXPECT_EQ(className, QString::fromUtf8(c.className)) << c.ageGroup;
    }
}

TEST(CompetitionParamTest, TheIdentityComparesSixFieldsAndSixtyCharactersOfRemarks)
{
    CompetitionParam a;
    a.AgeGroup = "Herren";
    a.Type = "Einzel";
    a.TTRFrom = "1200";
    a.TTRTo = "1400";
    a.StartDate = "2026-05-01 10:00";
    // 61 characters: the 60 that are compared and one beyond them, in which a and b differ.
    a.TTRRemarks = QString(60, u'x') + "1";
    CompetitionParam b = a;
    b.TTRRemarks = QString(60, u'x') + "2";
    // Age, sex and the number of persons are outside the identity, so changing them still leaves
    // the same competition.
    b.AgeFrom = "2000";
    b.Sex = "männlich";
    b.MaxPersons = 32;
    EXPECT_TRUE(a.IsSameCompetition(b));
    // Now the 60th character differs, the last one that counts.
    b.TTRRemarks = QString(59, u'x') + "y";
    EXPECT_FALSE(a.IsSameCompetition(b));
    // Starting again from a copy leaves exactly one difference for each check that follows.
    b = a;
    b.AgeGroup = "herren";
    EXPECT_FALSE(a.IsSameCompetition(b));
    b = a;
    // Start dates are compared as text: the same moment written with seconds is another
    // competition.
    b.StartDate = "2026-05-01 10:00:00";
    EXPECT_FALSE(a.IsSameCompetition(b));
    // Each identifying field on its own tells two competitions apart.
    const struct
    {
        // A pointer to member lets the loop below replace one field at a time by name.
        QString CompetitionParam::*field;
        const char* other;
    } fields[] = {{&CompetitionParam::Type, "Doppel"},
                  {&CompetitionParam::TTRFrom, "1201"},
                  {&CompetitionParam::TTRTo, ""},
                  {&CompetitionParam::AgeGroup, "Damen"}};
    for (const auto& f : fields) {
        b = a;
        b.*f.field = QString::fromUtf8(f.other);
        EXPECT_FALSE(a.IsSameCompetition(b)) << f.other;
    }
}

}  // namespace
