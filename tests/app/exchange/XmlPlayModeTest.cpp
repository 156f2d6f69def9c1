// The play-mode texts written for a competition and its follow-up stage, and
// the final competitions of a chain whose placements the player lines carry.

#include "XmlTestUtil.h"

#include "exchange/XmlElementWriter.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A stage describes one competition row; add stores it and returns its ID, and an outer call takes
// that ID as its follow-up. The rows of a chain are therefore created from the end to the front.
// texts then puts a reader on one row and lets CXmlElementWriter work out the two play-mode texts,
// while the last test lets it write a whole chain and asks for the final competitions.
struct Stage
{
    // An empty value leaves the column unset, which is not the same as 0: a KO without places is
    // "Einfaches K.-o.-System", one with 0 is "Fortgesetztes K.-o.-System; 3.-4. Platz
    // ausspielen".
    std::optional<short> mode;
    std::optional<short> places;  // MatchesForRanks
};

class XmlPlayModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile("PlayModes.zorx", TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
    }
    void TearDown() override { doc->CloseDatabase(); }

    // A next of 0 means no follow-up, and the column is then left alone. losers are the
    // competitions that take those who do not reach the next stage.
    long add(const Stage& stage, long next = 0, const QList<long>& losers = {}, bool takeOver = false, short offset = 0)
    {
        CCompetitionsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        c.AddNew();
        const long id = ++lastId;
        c.m_ID = id;
        c.m_Name = QStringLiteral("Wettbewerb %1").arg(id);
        c.SetValue(c.m_CompType, short(COMP_TYPE_SINGLES));
        c.SetValue(c.m_AgeGroup, QStringLiteral("Herren"));
        if (stage.mode)
            c.SetValue(c.m_PlayMode, *stage.mode);
        if (stage.places)
            c.SetValue(c.m_MatchesForRanks, *stage.places);
        if (next)
            c.SetValue(c.m_NextCompID, next);
        if (!losers.isEmpty())
            c.SetLooserCompIDs(losers);
        // Yes is stored as -1 and no as 0.
        c.SetValue(c.m_TakeOverResults, takeOver ? -1 : 0);
        c.SetValue(c.m_RankOffset, offset);
        // These stored texts are recognisable, so a case shows whether the writer made a text
        // itself or kept the stored one, as it does for a stage without a mode.
        c.SetValue(c.m_PrelimPlayMode, QStringLiteral("gespeichert vorne"));
        c.SetValue(c.m_FinalPlayMode, QStringLiteral("gespeichert hinten"));
        c.Update();
        return id;
    }
    // The writer works on the current row of the file's competitions set, so the set must be
    // opened and placed on the row first. The two strings go in with the stored texts and are
    // replaced in place where the mode yields a text.
    std::pair<QString, QString> texts(long id)
    {
        CZorXmlFile file(doc.get());
        file.OpenRecordsets();
        EXPECT_TRUE(file.GetCompetitionsSet()->FindFirst(QStringLiteral("ID = %1").arg(id)));
        CXmlElementWriter writer(file);
        QString preliminary = file.GetCompetitionsSet()->m_PrelimPlayMode;
        QString final = file.GetCompetitionsSet()->m_FinalPlayMode;
        writer.GetPlayModeTexts(preliminary, final);
        return {preliminary, final};
    }

    QString path;
    long lastId = 100000;
    std::unique_ptr<CExchangeDocument> doc;
    zortest::ScriptedUiPort ui;
};

TEST_F(XmlPlayModeTest, OneAndTwoStages)
{
    const short ko = PLAY_MODE_KO;
    const short groups = PLAY_MODE_GROUPS;
    const short doubleKo = PLAY_MODE_DOUBLE_KO;
    const short swiss = PLAY_MODE_SWISS;
    struct Case
    {
        long id;
        const char* preliminary;
        const char* final;
    };
    // One consolation competition serves several cases, as they just need a competition to refer
    // to.
    const long loser = add({ko, {}});
    // A competition without follow-up puts its text in the final part and leaves the preliminary
    // part empty, even for groups. With a follow-up, the first stage gives the preliminary text
    // and the follow-up the final one. With results taken over the wording turns round: a missing
    // consolation round is named ("ohne Verliererrunde"), an existing one is not.
    const Case cases[] = {
        {add({ko, {}}), "", "Einfaches K.-o.-System"},
        {add({ko, short(0)}), "", "Fortgesetztes K.-o.-System; 3.-4. Platz ausspielen"},
        {add({ko, short(4)}), "", "Fortgesetztes K.-o.-System mit Trostrunde und 3.-4. Platz ausspielen"},
        {add({ko, short(9)}), "", "Fortgesetztes K.-o.-System"},
        {add({doubleKo, short(1)}), "", "Doppeltes K.-o.-System; 5.-8. Platz ausspielen"},
        {add({groups, {}}), "", "Jeder gegen jeden"},
        {add({swiss, {}}), "", "Schweizer System"},
        {add({groups, {}}, add({ko, short(2)})), "Gruppen Jeder gegen jeden",
         "Fortgesetztes K.-o.-System; Alle Plätze ausspielen"},
        {add({groups, {}}, add({ko, short(5)}), {loser}), "Gruppen Jeder gegen jeden",
         "Einfaches K.-o.-System mit Verliererrunde"},
        {add({groups, {}}, add({ko, {}})), "Gruppen Jeder gegen jeden", "Einfaches K.-o.-System"},
        {add({groups, {}}, add({doubleKo, short(1)}), {loser}), "Gruppen Jeder gegen jeden",
         "Doppeltes K.-o.-System mit Verliererrunde; 5.-8. Platz ausspielen"},
        {add({groups, {}}, add({groups, {}}), {}, true), "Gruppen Jeder gegen jeden",
         "Jeder gegen jeden mit Ergebnisübernahme ohne Verliererrunde"},
        {add({groups, {}}, add({groups, {}}), {loser}, true), "Gruppen Jeder gegen jeden",
         "Jeder gegen jeden mit Ergebnisübernahme"},
        {add({swiss, {}}, add({swiss, {}}), {loser}), "Schweizer System", "Schweizer System mit Verliererrunde"},
        {add({groups, {}}, add({std::nullopt, {}})), "Gruppen Jeder gegen jeden", "gespeichert hinten"},
        {add({std::nullopt, {}}), "gespeichert vorne", "gespeichert hinten"},
    };
    for (const Case& c : cases) {
        const auto [preliminary, final] = texts(c.id);
        EXPECT_EQ(preliminary, QString::fromUtf8(c.preliminary)) << c.id;
        EXPECT_EQ(final, QString::fromUtf8(c.final)) << c.id;
    }
}

TEST_F(XmlPlayModeTest, FinalCompetitionsOfAChainWinnersBranchFirst)
{
    // The last argument is the rank offset: the winners' branch starts at 0, the consolation
    // rounds at 8 and 16. All three must exist before the groups that point to them.
    const long last = add({PLAY_MODE_KO, {}}, 0, {}, false, 0);
    const long consolation1 = add({PLAY_MODE_KO, {}}, 0, {}, false, 8);
    const long consolation2 = add({PLAY_MODE_KO, {}}, 0, {}, false, 16);
    const long first = add({PLAY_MODE_GROUPS, {}}, last, {consolation1, consolation2});
    CZorXmlFile file(doc.get());
    file.OpenRecordsets();
    ASSERT_TRUE(file.GetCompetitionsSet()->FindFirst(QStringLiteral("ID = %1").arg(first)));
    CXmlElementWriter writer(file);
    // The chain is collected while the competition is written, so this call comes before the two
    // queries.
    EXPECT_FALSE(writer.WriteCompetition().isEmpty());
    // Both lists run in parallel: the offset at an index belongs to the competition at the same
    // index.
    EXPECT_EQ(writer.FinalCompetitions(), (QList<long>{last, consolation1, consolation2}));
    EXPECT_EQ(writer.RankOffsets(), (QList<int>{0, 8, 16}));
}

}  // namespace
