// A draw taken over after another computer changed an entrant the draw placed,
// the way the participants view changes it: on the player, the pair's
// partners or the team, the competition's entry row left as it was. A table
// over the entrant kinds (singles, doubles and mixed pairs, teams) and the changes (marked
// absent, put on the waiting list, taken out, a pair dissolved and re-formed
// with others; a change the draw does not depend on): the take-over refuses
// once, naming the entrant, and leaves the file as it was; or it takes over.
// The other computer is a second document on the same file.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"

#include "competitions/CompEntries.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"

#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

// Runs one take-over per table row, with the row's kind and change steering every step. SetUp
// fills the file with eight entrants of that kind, enters them and only then opens the second
// document. The test draws on a board over the first document, lets ChangeMeanwhile alter entrant
// 5 through the second, and takes the draw over. The snapshot from drawnState has to be read
// between the change and the take-over, so that a difference can only come from the take-over
// itself.
enum class EntrantKind {
    Singles,
    Pairs,
    MixedPairs,
    Teams,
};

// The test expects a refusal for every value except Rating, so a new value the draw does not
// depend on must also be exempted there. The switches have no default branch and would silently do
// nothing for it.
enum class EntrantChange {
    Absent,
    Waiting,
    Removed,
    ReFormed,  // the pair dissolved, each partner paired with another
    Rating,    // nothing the draw depends on
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct EntrantKindCase
{
    const char* name;
    EntrantKind kind;
    EntrantChange change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const EntrantKindCase& c, std::ostream* os)
{
    *os << c.name;
}

// What a take-over writes: the games, the stage's groups and status, the entries' places.
QString drawnState(const QString& path, const char* entryTable, const char* gameTable)
{
    const QString entries = QString::fromLatin1(entryTable);
    // Nulls are written as '-', so a cleared field and a zero read differently. The outer ifnull
    // is needed because group_concat over no rows is null and would turn the whole concatenation
    // null; with it an empty game table reads "0:".
    return QStringList{
        zortest::QueryRawText(path, QStringLiteral("SELECT count(*) || ':' || ifnull(group_concat(ID || ',' || "
                                                   "ifnull(RefID1, '-') || ',' || ifnull(RefID2, '-'), ';'), '') "
                                                   "FROM [%1]")
                                        .arg(QString::fromLatin1(gameTable))),
        zortest::QueryRawText(path, QStringLiteral("SELECT count(*) || ':' || ifnull(group_concat(ID || ',' || "
                                                   "ifnull(Status, '-'), ';'), '') FROM SubCompetitions")),
        zortest::QueryRawText(path, QStringLiteral("SELECT ifnull(Status, '-') || ',' || ifnull(RoundCnt, '-') "
                                                   "FROM Competitions WHERE ID = 1")),
        zortest::QueryRawText(path,
                              QStringLiteral("SELECT group_concat(ID || ',' || ifnull(SubCompID, '-') || ',' "
                                             "|| ifnull(Position, '-'), ';') FROM [%1] WHERE SubCompID Is Not Null Or "
                                             "Position Is Not Null")
                                  .arg(entries))}
        .join(QLatin1Char('\n'));
}

class TakeOverEntrantKindsTest : public EntriesTest, public ::testing::WithParamInterface<EntrantKindCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        const EntrantKindCase& c = GetParam();
        Class(1, "Herren");
        // No entrant starts here; the class exists so that a removed team can be moved into it.
        Class(2, "Senioren");
        // Four clubs, because 1 + i % 4 below gives the ids 1 to 4: number 4 goes to club 1,
        // number 5 to club 2.
        for (long club = 1; club <= 4; ++club)
            Club(club, qPrintable(QStringLiteral("TTC Ort%1").arg(club)));
        switch (c.kind) {
        case EntrantKind::Singles:
            for (int i = 1; i <= 8; ++i)
                Person(i, name(i), "A", 1 + i % 4, 1, {{"PlaysSingle", Yes()}});
            Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case EntrantKind::Pairs:
            for (int i = 1; i <= 16; ++i)
                Person(i, name(i), "A", 1 + i % 4, 1, {{"PlaysDouble", Yes()}});
            // Steps of two make eight pairs out of sixteen players, 1 / 2 up to 15 / 16, so the
            // entry count matches the other kinds. Players 5 and 6 are the third pair.
            for (int i = 1; i <= 15; i += 2)
                Doubles(i, i + 1, 1);
            Comp(1, "Herren Doppel", COMP_TYPE_DOUBLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case EntrantKind::MixedPairs:
            // Men odd, women even: 1 / 2, 3 / 4 ... play mixed together.
            for (int i = 1; i <= 16; ++i)
                Person(i, name(i), "A", 1 + i % 4, 1,
                       {{"PlaysMixed", Yes()}, {"Sex", S(i % 2 ? SEX_MALE : SEX_FEMALE)}});
            for (int i = 1; i <= 15; i += 2)
                MixedPair(i, i + 1, 1);
            Comp(1, "Mixed", COMP_TYPE_MIXED, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case EntrantKind::Teams:
            SetKind(TOURNEY_KIND_TEAM);
            // The teams take the ids 1 to 8, the players 101 to 124. Integer division fills the
            // teams in threes: i = 13, 14 and 15 all give 1 + 4, which is team 5.
            for (int i = 1; i <= 8; ++i)
                AddRow(db, "Teams",
                       {{"ID", L(i)},
                        {"Name", T(name(i))},
                        {"ClubID", L(1 + i % 4)},
                        {"ClassID", L(1)},
                        {"Present", Yes()},
                        {"PlaysSingle", Yes()}});
            // Three players each: the play system's team is complete.
            for (int i = 1; i <= 24; ++i)
                Person(100 + i, name(i), "B", 1, 1, {{"TeamID", L(1 + (i - 1) / 3)}});
            Comp(1, "Herren Mannschaft", COMP_TYPE_TEAM, 1,
                 {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(4)}, {"TeamPlaySystem", S(PLAY_SYSTEM_THREE_OR_FOUR)}});
            break;
        }
        // The file holds the class's entries (the board enters a stage without any only with its take-over).
        const int type = c.kind == EntrantKind::Singles ? COMP_TYPE_SINGLES
                         : c.kind == EntrantKind::Pairs ? COMP_TYPE_DOUBLES
                         : c.kind == EntrantKind::Teams ? COMP_TYPE_TEAM
                                                        : COMP_TYPE_MIXED;
        // The type must match the one given to Comp above for the same kind; the test later
        // insists on eight entries from this call.
        CCompEntries(doc.get()).EnterParticipants(1, type, 1, 0, false, nullptr);
        // Opened after the rows and entries are in the file, so the second document starts from
        // the complete state. A fatal failure in SetUp keeps the test body from running, so the
        // helpers never meet a null document.
        other = Open();
        ASSERT_TRUE(other);
    }
    void TearDown() override
    {
        // The second document is on the same file, so it is closed before the base fixture clears
        // up.
        other.reset();
        EntriesTest::TearDown();
    }
    // The list grows up to index i and is kept for the whole run. The returned pointer stays good
    // when the list grows, because the characters live in each QByteArray's own heap block. Three
    // padded digits keep one name from being part of another: unpadded, a search for number 1
    // would also hit number 10.
    static const char* name(int i)
    {
        static QList<QByteArray> names;
        while (names.size() <= i)
            names << QStringLiteral("Spieler%1").arg(names.size(), 3, 10, QLatin1Char('0')).toLatin1();
        return names[i].constData();
    }
    void MixedPair(long a, long b, long cls)
    {
        // The link is stored on both partners, each row naming the other, so both must be written
        // together.
        Set("Persons", a, {{"MixedPartnerID", L(b)}, {"MixedClassID", L(cls)}});
        Set("Persons", b, {{"MixedPartnerID", L(a)}, {"MixedClassID", L(cls)}});
    }
    // Fields of a player or team, written by the other computer.
    void OtherSets(long id, Values values)
    {
        // For pairs the id is that of one partner, not of the pair, so a change to the whole pair
        // takes two calls.
        OtherSetsIn(GetParam().kind == EntrantKind::Teams ? "Teams" : "Persons", QStringLiteral("ID = %1").arg(id),
                    values);
    }
    void OtherSetsIn(const char* table, const QString& criteria, Values values)
    {
        // Edits only the first row that matches, so the criteria should name a single one. The
        // assertion stops a change that would hit nothing, but it leaves only this helper, not its
        // caller.
        CDaoRecordset rs(other->GetDatabase());
        rs.m_strFilter = criteria;
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        ASSERT_FALSE(rs.IsEOF()) << table << " " << criteria.toStdString();
        // Field values can be set only between Edit and Update, and without Update they would be
        // dropped.
        rs.Edit();
        for (const auto& v : values)
            rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
        rs.Update();
    }
    // What the other computer does to entrant 5 (the pair of 5 and 6).
    void ChangeMeanwhile()
    {
        const EntrantKindCase& c = GetParam();
        const bool pairs = c.kind == EntrantKind::Pairs;
        // Mixed pairs use partner, class and waiting fields of their own, so they branch off
        // before the shared switch.
        if (c.kind == EntrantKind::MixedPairs) {
            changeMixedMeanwhile(c.change);
            return;
        }
        switch (c.change) {
        // For a pair this marks only player 5: one absent partner is enough for the expected
        // refusal.
        case EntrantChange::Absent: OtherSets(5, {{"Present", Yes(false)}}); break;
        // Singles and pairs carry the flag on the person, a pair on both partners. For a team it
        // is set in its CompTeams row, the one change here that writes to an entry.
        case EntrantChange::Waiting:
            if (c.kind == EntrantKind::Singles)
                OtherSets(5, {{"OnSingleWaitingList", Yes()}});
            else if (pairs)
                for (long p : {5, 6})
                    OtherSets(p, {{"OnDoubleWaitingList", Yes()}});
            else
                OtherSetsIn("CompTeams", QStringLiteral("CompID = 1 And PartID1 = 5"), {{"OnWaitingList", Yes()}});
            break;
        // A pair loses its links on both sides, so that neither partner still points at the other.
        // A team has no such link and leaves by moving to class 2, away from the competition's
        // class 1.
        case EntrantChange::Removed:
            if (c.kind == EntrantKind::Singles)
                OtherSets(5, {{"PlaysSingle", Yes(false)}});
            else if (pairs)
                for (long p : {5, 6})
                    OtherSets(p, {{"DoublePartnerID", N()}, {"DoubleClassID", N()}, {"PlaysDouble", Yes(false)}});
            else
                OtherSets(5, {{"ClassID", L(2)}});
            break;
        // Four writes, because each of the four players needs a new partner. Stopping halfway
        // would leave one-sided links, such as 5 naming 7 while 7 still names 8.
        case EntrantChange::ReFormed:
            // 5 / 6 and 7 / 8 become 5 / 7 and 6 / 8.
            OtherSets(5, {{"DoublePartnerID", L(7)}});
            OtherSets(7, {{"DoublePartnerID", L(5)}});
            OtherSets(6, {{"DoublePartnerID", L(8)}});
            OtherSets(8, {{"DoublePartnerID", L(6)}});
            break;
        case EntrantChange::Rating: OtherSets(5, {{"TTRValue", S(1500)}}); break;
        }
    }
    // The mixed pairs as the participants view changes them: on the partners.
    void changeMixedMeanwhile(EntrantChange change)
    {
        switch (change) {
        case EntrantChange::Removed:
            for (long p : {5, 6})
                OtherSets(p, {{"MixedPartnerID", N()}, {"MixedClassID", N()}, {"PlaysMixed", Yes(false)}});
            break;
        // The exchange differs from the one for doubles because odd numbers are men and even ones
        // women: 5 / 7 would pair two men.
        case EntrantChange::ReFormed:
            // 5 / 6 and 7 / 8 become 5 / 8 and 7 / 6.
            OtherSets(5, {{"MixedPartnerID", L(8)}});
            OtherSets(8, {{"MixedPartnerID", L(5)}});
            OtherSets(7, {{"MixedPartnerID", L(6)}});
            OtherSets(6, {{"MixedPartnerID", L(7)}});
            break;
        case EntrantChange::Waiting:
            for (long p : {5, 6})
                OtherSets(p, {{"OnMixedWaitingList", Yes()}});
            break;
        case EntrantChange::Absent: OtherSets(5, {{"Present", Yes(false)}}); break;
        case EntrantChange::Rating: OtherSets(5, {{"TTRValue", S(1500)}}); break;
        }
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    // Team draws are stored in other tables than those of singles and pairs, so the counts and the
    // snapshot ask here and in EntryTable.
    const char* GameTable() const { return GetParam().kind == EntrantKind::Teams ? "TeamMatches" : "Games"; }
    const char* EntryTable() const { return GetParam().kind == EntrantKind::Teams ? "CompTeams" : "CompPlayers"; }

    std::unique_ptr<CZorDoc> other;
};

TEST_P(TakeOverEntrantKindsTest, AChangedEntrantStopsTheTakeOverOnceAndTheFileStaysAsItWas)
{
    const EntrantKindCase& c = GetParam();
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(Count(EntryTable(), QStringLiteral("CompID = 1")), 8) << "the class's entrants are entered";
    // The answer must be queued before StartDraw, which raises the question while it runs. For
    // teams the box is matched by its wording instead of the string id.
    ui.Answer(IDNO, c.kind == EntrantKind::Teams ? Expect::Text(QStringLiteral("keine gültige Setzliste"))
                                                 : Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    ui.VerifyAllUsed();
    // An empty list proves that entrant 5 is part of the draw; otherwise changing him would test
    // nothing.
    ASSERT_EQ(board.Entrants().GetItemCount(), 0) << "every entrant is placed";

    ChangeMeanwhile();
    // Read after the change, so that only what the take-over writes can make the later comparison
    // fail.
    const QString before = drawnState(path, EntryTable(), GameTable());
    const bool refuses = c.change != EntrantChange::Rating;
    if (refuses)
        ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    // Boxes shown so far are counted first, so that only those raised by the take-over are judged.
    const qsizetype boxes = ui.Boxes().size();
    board.TakeOver();
    ui.VerifyAllUsed();

    if (!refuses) {
        EXPECT_EQ(ui.Boxes().size(), boxes) << "nothing to tell";
        EXPECT_GT(Count(GameTable()), 0) << "the draw is taken over";
        return;
    }
    ASSERT_EQ(ui.Boxes().size(), boxes + 1) << "told once";
    const QString told = ui.Boxes().last().text;
    EXPECT_TRUE(told.contains(QLatin1String(name(5)))) << told.toStdString();
    // Re-forming breaks two drawn pairs, 5 / 6 and 7 / 8, so the one message has to name a player
    // of each.
    if (c.change == EntrantChange::ReFormed) {
        EXPECT_TRUE(told.contains(QLatin1String(name(7)))) << "the pair 7 / 8 is gone too: " << told.toStdString();
    }
    EXPECT_EQ(drawnState(path, EntryTable(), GameTable()), before) << "nothing of the draw is written";
    // Equal snapshots alone would also pass if games had been there before; this rules that out.
    EXPECT_EQ(Count(GameTable()), 0);
}

// Each kind has a Rating row as counter-check, so a take-over that refused everything would fail.
// ReFormed is listed only for the two pair kinds, as singles and teams have no partners to
// exchange.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TakeOverEntrantKindsTest,
    ::testing::Values(EntrantKindCase{"SinglesAbsent", EntrantKind::Singles, EntrantChange::Absent},
                      EntrantKindCase{"SinglesWaiting", EntrantKind::Singles, EntrantChange::Waiting},
                      EntrantKindCase{"SinglesRemoved", EntrantKind::Singles, EntrantChange::Removed},
                      EntrantKindCase{"SinglesRating", EntrantKind::Singles, EntrantChange::Rating},
                      EntrantKindCase{"PairsAbsent", EntrantKind::Pairs, EntrantChange::Absent},
                      EntrantKindCase{"PairsWaiting", EntrantKind::Pairs, EntrantChange::Waiting},
                      EntrantKindCase{"PairsDissolved", EntrantKind::Pairs, EntrantChange::Removed},
                      EntrantKindCase{"PairsReFormed", EntrantKind::Pairs, EntrantChange::ReFormed},
                      EntrantKindCase{"PairsRating", EntrantKind::Pairs, EntrantChange::Rating},
                      EntrantKindCase{"MixedWaiting", EntrantKind::MixedPairs, EntrantChange::Waiting},
                      EntrantKindCase{"MixedDissolved", EntrantKind::MixedPairs, EntrantChange::Removed},
                      EntrantKindCase{"MixedReFormed", EntrantKind::MixedPairs, EntrantChange::ReFormed},
                      EntrantKindCase{"MixedRating", EntrantKind::MixedPairs, EntrantChange::Rating},
                      EntrantKindCase{"TeamsAbsent", EntrantKind::Teams, EntrantChange::Absent},
                      EntrantKindCase{"TeamsWaiting", EntrantKind::Teams, EntrantChange::Waiting},
                      EntrantKindCase{"TeamsRemoved", EntrantKind::Teams, EntrantChange::Removed},
                      EntrantKindCase{"TeamsRating", EntrantKind::Teams, EntrantChange::Rating}),
    [](const ::testing::TestParamInfo<EntrantKindCase>& info) { return std::string(info.param.name); });

}  // namespace
