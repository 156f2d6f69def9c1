// Pictures of the interactive draw sheet as the program window shows it:
// five entrants in a bracket of eight (three byes), eight with a game for
// third place, the placement bracket for places 5 to 8, and double
// elimination of eight with a second final. The test checks what each sheet
// recorded; with ZOR_SCREENSHOT_DIR set the pictures are written there:
//   ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a build/bin/test_app_drawsheets
//   --gtest_filter=MatchPlanPictures*

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "app/drawsheets/ui/SheetViewFixture.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"

#include "ResourceIds.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A tournament whose form is complete, so that the views may open.
const QString kPicConfiguration = QStringLiteral(
    "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear, "
    "TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Kreismeisterschaften', 'Damen, Herren und Jugend', "
    "'Neustadt', '2026', 46151, 46152);");

using PicRow = QList<QPair<QString, COleVariant>>;
using zor::drawsheets::SheetSlot;

// Rows written through the database layer, as the user's program would hold them.
class PicRows
{
public:
    explicit PicRows(CDaoDatabase* db) : m_db(db) {}

    // AddNew starts a new row and Update stores it; without Update the fields set in between are
    // lost when the recordset closes.
    void Insert(const char* table, const PicRow& values)
    {
        CDaoRecordset rs(m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        rs.AddNew();
        for (const auto& v : values)
            rs.SetFieldValue(v.first, v.second);
        rs.Update();
        rs.Close();
    }
    long Comp(const char* name, int playMode, PicRow extra = {})
    {
        const long id = ++m_next;
        Insert("Competitions", PicRow{{QStringLiteral("ID"), COleVariant(id)},
                                      {QStringLiteral("Name"), COleVariant(QString::fromUtf8(name))},
                                      {QStringLiteral("CommonName"), COleVariant(QString::fromUtf8(name))},
                                      {QStringLiteral("CompType"), COleVariant(short(0))},
                                      {QStringLiteral("PlayMode"), COleVariant(short(playMode))},
                                      {QStringLiteral("Status"), COleVariant(short(2))}} +
                                   extra);
        return id;
    }
    long Sub(long comp, int participants, const char* name, PicRow extra = {})
    {
        const long id = ++m_next;
        Insert("SubCompetitions", PicRow{{QStringLiteral("ID"), COleVariant(id)},
                                         {QStringLiteral("CompID"), COleVariant(comp)},
                                         {QStringLiteral("ParticipCnt"), COleVariant(short(participants))},
                                         {QStringLiteral("Name"), COleVariant(QString::fromUtf8(name))},
                                         {QStringLiteral("Status"), COleVariant(short(2))}} +
                                      extra);
        return id;
    }
    // Each name is split at blanks and its first three words are used: "Jan Bauer TTC Neustadt"
    // becomes the person Bauer, Jan and the entry "Bauer, Jan (TTC)". The ids come back in the
    // order of the names, which is also the order of the positions from 1.
    QList<long> Entries(long comp, long sub, const QStringList& names)
    {
        QList<long> ids;
        for (int i = 0; i < names.size(); ++i) {
            const long person = ++m_next;
            const QStringList parts = names[i].split(QLatin1Char(' '));
            Insert("Persons", {{QStringLiteral("ID"), COleVariant(person)},
                               {QStringLiteral("Name"), COleVariant(parts.value(1))},
                               {QStringLiteral("PreName"), COleVariant(parts.value(0))}});
            const long id = ++m_next;
            Insert("CompPlayers",
                   {{QStringLiteral("ID"), COleVariant(id)},
                    {QStringLiteral("CompID"), COleVariant(comp)},
                    {QStringLiteral("SubCompID"), COleVariant(sub)},
                    {QStringLiteral("PartID1"), COleVariant(person)},
                    {QStringLiteral("Position"), COleVariant(short(i + 1))},
                    {QStringLiteral("SetPosition"), COleVariant(short(i + 1))},
                    {QStringLiteral("Name"), COleVariant(parts.value(1) + QStringLiteral(", ") + parts.value(0) +
                                                         QStringLiteral(" (") + parts.value(2) + QLatin1Char(')'))}});
            ids << id;
        }
        return ids;
    }
    // won < 0: no result.
    long Game(long sub, int round, int num, long a, long b, int won = -1, int lost = -1, PicRow extra = {})
    {
        // A zero for a or b leaves its reference column unset, which stands for a bye or an
        // opponent not yet known. extra adds further columns such as a table number.
        const long id = ++m_next;
        PicRow row{{QStringLiteral("ID"), COleVariant(id)},
                   {QStringLiteral("SubCompID"), COleVariant(sub)},
                   {QStringLiteral("Round"), COleVariant(short(round))},
                   {QStringLiteral("MatchNum"), COleVariant(short(num))}};
        if (a)
            row << qMakePair(QStringLiteral("RefID1"), COleVariant(a));
        if (b)
            row << qMakePair(QStringLiteral("RefID2"), COleVariant(b));
        if (won >= 0)
            row << qMakePair(QStringLiteral("ResultWon"), COleVariant(short(won)))
                << qMakePair(QStringLiteral("ResultLost"), COleVariant(short(lost)));
        Insert("Games", row + extra);
        return id;
    }
    // A bracket from its first-round slots (0 a bye): rounds up to `played`
    // won by the first side, a bye's entrant moved on; with third place the
    // semi-final losers meet in round -R. firstLosers: the games of the
    // placement bracket the first round's losers go to.
    void KoField(long sub, const QList<long>& firstRound, bool third, int played, const QList<long>& firstLosers = {})
    {
        // cur holds the entrants of the current round and is halved from round to round, so the
        // number of first-round slots must be a power of two: with six, the second round would
        // have three and one would be dropped.
        QList<long> cur = firstRound;
        QList<long> semiLosers;
        // R becomes the number of rounds, the smallest exponent of two that reaches the number of
        // slots: 3 for eight.
        int R = 0;
        while ((1 << R) < firstRound.size())
            ++R;
        for (int r = 1; r <= R; ++r) {
            QList<long> next;
            for (int j = 0; j < cur.size() / 2; ++j) {
                const long a = cur[2 * j], b = cur[2 * j + 1];
                PicRow extra;
                if (r < R)
                    extra << qMakePair(QStringLiteral("WinnerMatchID"), COleVariant(1L));
                // For the eight men the list is p1, p1, p2, p2: the losers of games 1 and 2 meet
                // in p1, those of games 3 and 4 in p2. This is asked before the semi-final rule,
                // which with third place marks the games of round R - 1.
                if (r == 1 && j < firstLosers.size())
                    extra << qMakePair(QStringLiteral("LooserMatchID"), COleVariant(firstLosers[j]));
                else if (third && r == R - 1)
                    extra << qMakePair(QStringLiteral("LooserMatchID"), COleVariant(1L));
                // A result needs two entrants; a bye stays without one whatever played says.
                const bool play = a && b && r <= played;
                // Scores vary a little, as they do.
                Game(sub, r, j + 1, a, b, play ? 3 : -1, play ? (j + r) % 3 : -1, extra);
                // A played game passes on a, its winner; an open game passes on 0; with a bye the
                // one entrant present moves on. For the five women with played = 1, round 2 is
                // f[0] against f[3] and f[2] against f[1], both open, so the final has two empty
                // sides.
                next << (a && b ? (play ? a : 0) : (a ? a : b));
                if (r == R - 1)
                    semiLosers << (play ? b : 0);
            }
            cur = next;
        }
        // The match for third place goes into round -R, -3 for eight, and gets its 3:2 once the
        // final is played too. A field of fewer than two rounds has no semi-finals, so the match
        // is left out.
        if (third && R >= 2)
            Game(sub, -R, 1, semiLosers.value(0), semiLosers.value(1), played >= R ? 3 : -1, played >= R ? 2 : -1);
    }
    long Next() { return ++m_next; }

private:
    CDaoDatabase* m_db;
    // One counter serves all tables, so no id is given out twice. The first one is 1001, well away
    // from the literal 1 that KoField stores as a reference.
    long m_next = 1000;
};

QStringList picNames(const char* const* names, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::fromUtf8(names[i]);
    return list;
}

const char* const kPicMen[] = {"Jan Bauer TTC Neustadt",  "Leon Huber SV Altdorf",    "Paul Wagner TSV Bergheim",
                               "Finn Maier TTC Neustadt", "Max Schmid DJK Kirchberg", "Tim Fischer SV Altdorf",
                               "Ben Weber TSV Bergheim",  "Lukas Becker TTF Rosenau"};
const char* const kPicWomen[] = {"Anna Hofmann TTC Neustadt", "Lena Koch SV Altdorf", "Mia Richter TSV Bergheim",
                                 "Emma Klein DJK Kirchberg", "Lea Wolf TTF Rosenau"};

// Set by picSheets while the tournament file is built and read by the test, which finds the entry
// of the sub-competition box by this id.
long picPlacement = 0;

void picSheets(CZorDoc& doc)
{
    PicRows rows(doc.GetDatabase());
    // Five in a bracket of eight: three byes.
    const long five = rows.Comp("Damen Einzel", 0);
    const long fiveSub = rows.Sub(five, 5, "1");
    const QList<long> f = rows.Entries(five, fiveSub, picNames(kPicWomen, 5));
    // Byes stand in the second slot of games 1, 3 and 4, so f[0], f[2] and f[1] move on, while
    // f[3] beats f[4] by 3:2 in game 2.
    rows.KoField(fiveSub, {f[0], 0, f[3], f[4], f[2], 0, f[1], 0}, false, 1);
    // Eight with third place, all played; the quarter-final losers play for places 5 to 8.
    const long eight = rows.Comp("Herren Einzel", 0, {{QStringLiteral("Match3rdRank"), COleVariant::Bool(true)}});
    const long main = rows.Sub(eight, 8, "Hauptfeld", {{QStringLiteral("FirstPlace"), COleVariant(short(1))}});
    const QList<long> a = rows.Entries(eight, main, picNames(kPicMen, 8));
    const long place = rows.Sub(
        eight, 4, "5.-8. Platz",
        {{QStringLiteral("FirstPlace"), COleVariant(short(5))}, {QStringLiteral("RefSubCompID"), COleVariant(main)}});
    picPlacement = place;
    // The placement games are written ahead of the main field because KoField stores their ids
    // with the first-round games. Their sides are the losers there: a[1] and a[3], then a[5] and
    // a[7].
    const long p1 = rows.Game(place, 1, 1, a[1], a[3], 3, 2, {{QStringLiteral("WinnerMatchID"), COleVariant(1L)}});
    const long p2 =
        rows.Game(place, 1, 2, a[5], a[7], -1, -1,
                  {{QStringLiteral("WinnerMatchID"), COleVariant(1L)}, {QStringLiteral("Table1"), COleVariant(3L)}});
    // a[1] has won p1 and waits; p2 is still open at table 3, so the other side is 0.
    rows.Game(place, 2, 1, a[1], 0);
    rows.KoField(main, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, true, 3, {p1, p1, p2, p2});
    // Double elimination of eight with a second final.
    const long dko = rows.Comp("Jugend Einzel", 2, {{QStringLiteral("MatchesForRanks"), COleVariant(short(1))}});
    const long dkoSub = rows.Sub(dko, 8, "1");
    // The leading 0 shifts the list, so that entrants 1 to 8 are e[1] to e[8].
    QList<long> e{0};
    e << rows.Entries(dko, dkoSub, picNames(kPicMen, 8));
    rows.Game(dkoSub, 1, 1, e[1], e[2], 3, 0);
    rows.Game(dkoSub, 1, 2, e[3], e[4], 3, 1);
    rows.Game(dkoSub, 1, 3, e[5], e[6], 3, 2);
    rows.Game(dkoSub, 1, 4, e[7], e[8], 3, 0);
    rows.Game(dkoSub, 2, 1, e[1], e[3], 3, 1);
    rows.Game(dkoSub, 2, 2, e[5], e[7], 3, 1);
    rows.Game(dkoSub, 3, 1, e[1], e[5], 3, 2);
    // Negative rounds hold those who have lost once. e[2], e[4], e[6] and e[8] lost in round 1;
    // the winners of round -1 then meet the losers of round 2 crosswise, e[2] against e[7] and
    // e[6] against e[3].
    rows.Game(dkoSub, -1, 1, e[2], e[4], 3, 0);
    rows.Game(dkoSub, -1, 2, e[6], e[8], 3, 0);
    rows.Game(dkoSub, -2, 1, e[2], e[7], 0, 3);
    rows.Game(dkoSub, -2, 2, e[6], e[3], 0, 3);
    rows.Game(dkoSub, -3, 1, e[7], e[3], 3, 1);
    rows.Game(dkoSub, -4, 1, e[7], e[5], 3, 2);
    // e[1] is unbeaten until this 1:3, so both finalists have now lost once and a second final,
    // round 102, decides.
    rows.Game(dkoSub, 101, 1, e[1], e[7], 1, 3);
    rows.Game(dkoSub, 102, 1, e[1], e[7], 3, 0);
    // Rounds -101 and -102 pair those who went out in rounds -1 and -2: e[4] with e[8], e[2] with
    // e[6]. The second of them is open and called to table 4.
    rows.Game(dkoSub, -101, 1, e[4], e[8], 3, 2);
    rows.Game(dkoSub, -102, 1, e[2], e[6], -1, -1, {{QStringLiteral("Table1"), COleVariant(4L)}});
}

class MatchPlanPictures : public sheetviewtest::SheetViewFixture
{
protected:
    MatchPlanPictures() : SheetViewFixture(QSize(1280, 860)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        OpenSheetView(
            zortest::TournamentBuilder(QStringLiteral("Bilder.zorx"))
                .Sql(kPicConfiguration + QStringLiteral("INSERT INTO Tables (TableNum) VALUES (1), (2), (3), (4);"))
                .Write(picSheets),
            true);
    }

    // Slots are counted, not entrants: one who moved on stands in several.
    int named(const QString& fragment) const
    {
        int n = 0;
        for (const QString& name : SheetColumn(view->Data().facts.m_Slots, &SheetSlot::Name))
            n += name.contains(fragment) ? 1 : 0;
        return n;
    }
};

TEST_F(MatchPlanPictures, BracketsAsTheWindowShowsThem)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel"));
    EXPECT_EQ(view->Data().facts.m_FieldSize, 8);
    // Hofmann is f[0]: one slot in round 1 and one in round 2, whose game is still open, so there
    // is no third.
    EXPECT_EQ(named(QStringLiteral("Hofmann")), 2) << "the bye moved her on";
    picture(frame, "spielplan-ko-5-freilose.png");

    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel"));
    EXPECT_TRUE(view->Data().facts.m_bThirdPlace);
    EXPECT_FALSE(view->Layout().m_GameRects.isEmpty());
    picture(frame, "spielplan-ko-8-platz3.png");
    const int placement = view->SubCompetitionBox()->findData(qlonglong(picPlacement));
    ASSERT_GE(placement, 0);
    view->SubCompetitionBox()->setCurrentIndex(placement);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand. The events and the repaint that follow bring the sheet up to date
    // before its data are checked.
    emit view->SubCompetitionBox()->activated(placement);
    QCoreApplication::processEvents();
    view->Sheet()->repaint();
    EXPECT_EQ(view->Data().facts.m_FirstPlace, 5);
    EXPECT_FALSE(SheetColumn(view->Data().facts.m_Slots, &SheetSlot::Note1).join(QString()).isEmpty())
        << "the origin labels of the placement bracket";
    picture(frame, "spielplan-ko-platz-5-8.png");

    ASSERT_NO_FATAL_FAILURE(choose("Jugend Einzel"));
    EXPECT_TRUE(view->Data().facts.m_bSecondFinal);
    EXPECT_EQ(view->RoundBox()->count(), 1) << "double elimination has no round choice";
    QCoreApplication::processEvents();
    // The first drawing scrolls to the main bracket, whose right end holds the finals.
    EXPECT_GT(view->ScrollArea()->horizontalScrollBar()->value(), 0);
    picture(frame, "spielplan-doppel-ko-8.png");
    // Scrolled to the right end: both finals.
    view->ScrollArea()->horizontalScrollBar()->setValue(view->ScrollArea()->horizontalScrollBar()->maximum());
    // Lets the scrolled sheet be drawn before the picture is taken.
    QCoreApplication::processEvents();
    picture(frame, "spielplan-doppel-ko-8-finale.png");
}

}  // namespace
