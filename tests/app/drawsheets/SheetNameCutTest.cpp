// Names and clubs on every kind of sheet: with Truncate a name too wide for
// its column is cut to the column's room in the layout's Name font (a pair's
// players to half the room each), ending in "...", and a club likewise in the
// Club font; without Truncate both are drawn whole, never smaller. The canvas
// sets a letter tenthsOfPoint / 10 units wide, so the cut follows the font's
// size as well as the column's width.

#include "SheetDrawTestUtil.h"

#include "drawsheets/GroupSheetLoader.h"

#include <gtest/gtest.h>

using namespace zor::drawsheets;
using zor::canvas::Recorded;
using zor::canvas::Shape;

namespace sheetnamecut {

using sheetdraw::SizedLetterCanvas;

const QString kLong = QStringLiteral("Schmidt-Hoffmann-Leutheusser, Maximilian");
const QString kPair = QStringLiteral("Löwenstein-Wertheim, Konstantin / Habsburg-Lothringen, Ferdinand");
const QString kClub = QStringLiteral("TTC Blau-Weiß Niederkassel-Rheidt 1947 e.V.");
constexpr int kName = 100;  // Name font: letters 10 wide
constexpr int kSmall = 80;  // Pos and Club fonts: letters 8 wide

QString cut(const QString& text, int tenths, int width)
{
    return sheetdraw::CutToRoom(text, tenths, width);
}

// A pair's players get half the room each, the second from its " / " on.
QString cutPair(const QString& pair, int tenths, int width)
{
    const qsizetype at = pair.indexOf(QStringLiteral(" / "));
    return cut(pair.left(at), tenths, width / 2) + cut(pair.mid(at), tenths, width - width / 2);
}

void layoutFor(CMatchPlanData& d, int plan, int kind, bool truncate)
{
    CMatchplanParam& p = d.device.m_Param;
    sheetdraw::KnownLayout(p, kind);
    p.m_Truncate = truncate ? 1 : 0;
    p.m_Name.height = kName;
    p.m_Pos.height = kSmall;
    p.m_Club.height = kSmall;
    p.m_xNameOfs = 2;
    p.m_xPosOfs = 0;
    p.m_xWidth = 152;
    d.facts.m_PlayMode = plan;
    d.facts.m_HasStatus = true;
    d.facts.m_Status = 1;
    d.device.m_PageWidth = 3000;
    d.device.m_PageHeight = 3000;
}

// Single and double elimination of four: the long name first in the first
// round and the winner of the first game, the pair second, the club under the first.
CMatchPlanData bracket(int plan, bool truncate)
{
    CMatchPlanData d;
    layoutFor(d, plan, plan == kKoPlan ? CMatchplanParam::kKo : CMatchplanParam::kDoubleKo, truncate);
    d.facts.m_FieldSize = 4;
    d.facts.m_RoundCnt = 2;
    if (plan == kKoPlan) {
        d.facts.ResizePositions(7);
        d.facts.ResizeGames(3);
    } else {
        d.facts.m_LoserRoundCnt = 2;
        d.facts.m_MaxGroupSize = 4;
        d.facts.ResizePositions(16);
        d.facts.ResizeGames(8);
    }
    for (int i = 0; i < 4; ++i)
        d.facts.m_Slots[i].Name = QStringLiteral("Spieler %1").arg(i + 1);
    d.facts.m_Slots[0].Name = kLong;
    d.facts.m_Slots[0].PosText = kClub;
    d.facts.m_Slots[1].Name = kPair;
    d.facts.m_Slots[4].Name = kLong;
    return d;
}

// One group of three, or a Swiss table of three rows over one round: the
// long name and club in the first row, the pair in the second.
CMatchPlanData table(int plan, bool truncate)
{
    CMatchPlanData d;
    layoutFor(d, plan, plan == kGroupPlan ? CMatchplanParam::kGroups : CMatchplanParam::kSwiss, truncate);
    d.device.m_Param.m_xNameWidth = 202;
    if (plan == kGroupPlan) {
        d.facts.m_GroupCnt = 1;
        d.facts.m_GroupNums = {1};
        d.facts.m_GroupSizes = {3};
        d.facts.m_MaxGroupSize = 3;
        d.facts.ResizeRows(3);
        d.facts.ResizeCells(9);
    } else {
        d.facts.m_RoundCnt = 1;
        d.facts.ResizeRows(3);
        d.facts.ResizeCells(3);
    }
    for (int k = 0; k < 3; ++k) {
        d.facts.m_Slots[k].Position = k + 1;
        d.facts.m_Slots[k].Name = QStringLiteral("Spieler %1").arg(k + 1);
    }
    d.facts.m_Slots[0].Name = kLong;
    d.facts.m_Slots[0].PosText = kClub;
    d.facts.m_Slots[1].Name = kPair;
    return d;
}

// The texts drawn that begin as text does.
QList<Recorded> drawnFrom(const zor::canvas::CRecordingCanvas& canvas, const QString& text)
{
    QList<Recorded> found;
    for (const Recorded& r : canvas.Of(Shape::Text))
        if (r.text.startsWith(text.left(5)))
            found << r;
    return found;
}

}  // namespace sheetnamecut

using namespace sheetnamecut;

TEST(SheetNameCut, NamesAndClubsCutToTheColumnAtTheirSizeOnlyWithTruncate)
{
    // The first round's room: its width less the name offset and the widest
    // position number ("4" in the Pos font); a later round's: its width less
    // the offset; a table's: the name column less the offset.
    const int number = SizedLetterCanvas::WidthOf(kSmall, QStringLiteral("4"));
    const int koFirst = 200 - 2 - number;
    const int later = 152 - 2;
    const int tableRoom = 202 - 2;
    struct Case
    {
        const char* sheet;
        CMatchPlanData (*make)(int, bool);
        int plan;
        QList<int> nameRooms;  // where the long name stands
        int pairRoom;
        int clubRoom;
    };
    const Case cases[] = {
        {"single elimination", &bracket, kKoPlan, {koFirst, later}, koFirst, koFirst},
        {"double elimination", &bracket, kDoubleKoPlan, {koFirst, later}, koFirst, koFirst},
        {"groups", &table, kGroupPlan, {tableRoom}, tableRoom, tableRoom},
        {"Swiss", &table, kSwissPlan, {tableRoom}, tableRoom, tableRoom},
    };
    for (const Case& c : cases)
        for (const bool truncate : {true, false}) {
            SCOPED_TRACE(std::string(c.sheet) + (truncate ? " with Truncate" : " without Truncate"));
            const CMatchPlanData d = c.make(c.plan, truncate);
            SizedLetterCanvas canvas;
            sheetdraw::Draw(canvas, d, QStringLiteral("Herren"));

            QStringList names;
            for (const Recorded& r : drawnFrom(canvas, kLong)) {
                names << r.text;
                EXPECT_EQ(r.font.tenthsOfPoint, kName) << r.text.toStdString();
            }
            QStringList expected;
            for (const int room : c.nameRooms)
                expected << (truncate ? cut(kLong, kName, room) : kLong);
            names.sort();
            expected.sort();
            EXPECT_EQ(names, expected);
            if (truncate) {
                for (const QString& name : std::as_const(names))
                    EXPECT_TRUE(name.endsWith(QStringLiteral("..."))) << name.toStdString();
            }

            const QList<Recorded> pair = drawnFrom(canvas, kPair);
            ASSERT_EQ(pair.size(), 1);
            EXPECT_EQ(pair[0].text, truncate ? cutPair(kPair, kName, c.pairRoom) : kPair);
            EXPECT_EQ(pair[0].font.tenthsOfPoint, kName);

            const QList<Recorded> club = drawnFrom(canvas, kClub);
            ASSERT_EQ(club.size(), 1);
            EXPECT_EQ(club[0].text, truncate ? cut(kClub, kSmall, c.clubRoom) : kClub);
            EXPECT_EQ(club[0].font.tenthsOfPoint, kSmall);
        }
}

// A group or Swiss name with a " (…)" part (the club or place of an entry)
// keeps that part whole: only the name before it is cut, to the room the part leaves.
TEST(SheetNameCut, AGroupOrSwissNameKeepsItsBracketPartWhole)
{
    const QString name = QStringLiteral("Wertheimer-Loewenstein-Hohenberg, Max");
    const QString part = QStringLiteral(" (TTC Nord)");
    const int tableRoom = 202 - 2;
    for (const int plan : {kGroupPlan, kSwissPlan}) {
        SCOPED_TRACE(plan == kGroupPlan ? "groups" : "Swiss");
        CMatchPlanData d = table(plan, true);
        d.facts.m_Slots[2].Name = name + part;
        SizedLetterCanvas canvas;
        sheetdraw::Draw(canvas, d, QStringLiteral("Herren"));
        const QList<Recorded> drawn = drawnFrom(canvas, name);
        ASSERT_EQ(drawn.size(), 1);
        const QString expected = cut(name, kName, tableRoom - SizedLetterCanvas::WidthOf(kName, part)) + part;
        EXPECT_EQ(drawn[0].text, expected);
        EXPECT_TRUE(drawn[0].text.endsWith(QStringLiteral("...") + part)) << drawn[0].text.toStdString();
    }
}
