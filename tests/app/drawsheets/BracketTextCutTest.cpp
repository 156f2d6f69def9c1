// Results and labels on a bracket of eight: each stays on its one line in its
// layout font at the layout's size. A result (its set list only with
// ShowSets) too wide for its column takes the room free to its right and is
// shortened with "..." (only with Truncate) where drawn whole it would cross
// a bracket line or leave the sheet; game labels are cut to their column,
// labels in the Add font like results. The canvas sets a letter
// tenthsOfPoint / 10 units wide.

#include "SheetDrawTestUtil.h"

#include <algorithm>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

using namespace zor::drawsheets;
using zor::canvas::Recorded;
using zor::canvas::Shape;

namespace brackettextcut {

using sheetdraw::SizedLetterCanvas;

constexpr int kResult = 100;  // letters 10 wide
constexpr int kGame = 90;
constexpr int kAdd = 80;
const QString kTitle = QStringLiteral("Herren");

const QString kFourSets = QStringLiteral("3:1 (11:8, 9:11, 11:7, 12:10)");
const QString kSevenSets = QStringLiteral("4:3 (11:8, 9:11, 11:7, 12:10, 5:11, 9:11, 11:9)");

QString cut(const QString& text, int tenths, int width)
{
    return sheetdraw::CutToRoom(text, tenths, width);
}

// Slots: 0-7 the first round, 8-11 the semi-finals, 12-13 the final, 14 its
// winner, 15-17 the game for third place. Columns: the first round 200 wide,
// later ones 160 (from 200, 360, 520), texts 10 in from a column's left: a
// later column holds 150 (15 result letters); the winner's column ends at
// 680, the sheet's right edge.
CMatchPlanData bracketOfEight()
{
    CMatchPlanData d;
    CMatchplanParam& p = d.device.m_Param;
    sheetdraw::KnownLayout(p, CMatchplanParam::kKo);
    p.m_xWidth = 160;
    p.m_xNameOfs = 10;
    p.m_xGameOfs = 8;
    p.m_Truncate = 1;
    p.m_Name.height = 80;
    p.m_Pos.height = 80;
    p.m_Club.height = 80;
    p.m_Result.height = kResult;
    p.m_Game.height = kGame;
    p.m_Add.height = kAdd;
    d.facts.m_PlayMode = kKoPlan;
    d.facts.m_HasStatus = true;
    d.facts.m_Status = 1;
    d.facts.m_FieldSize = 8;
    d.facts.m_RoundCnt = 3;
    d.facts.m_bThirdPlace = true;
    d.facts.ResizePositions(18);
    d.facts.ResizeGames(8);
    for (int i = 0; i < 18; ++i)
        d.facts.m_Slots[i].Name = QStringLiteral("S%1").arg(i);
    d.device.m_PageWidth = 3000;
    d.device.m_PageHeight = 3000;
    return d;
}

// The texts drawn as text.
QList<Recorded> drawnAs(const zor::canvas::CRecordingCanvas& canvas, const QString& text)
{
    QList<Recorded> found;
    for (const Recorded& r : canvas.Of(Shape::Text))
        if (r.text == text)
            found << r;
    return found;
}

// Set lists drawn on a line of their own.
QStringList setLines(const zor::canvas::CRecordingCanvas& canvas)
{
    QStringList found;
    for (const Recorded& r : canvas.Of(Shape::Text))
        if (r.text.startsWith(QLatin1Char('(')))
            found << r.text;
    return found;
}

// What crosses a text drawn below the title: a line through its box, or the
// sheet's right edge (its rightmost line).
QStringList crossings(const zor::canvas::CRecordingCanvas& canvas)
{
    const QList<Recorded> lines = canvas.Of(Shape::Line);
    int right = INT_MIN;
    for (const Recorded& l : lines)
        right = std::max({right, l.points.value(0).x(), l.points.value(1).x()});
    QStringList found;
    for (const Recorded& t : canvas.Of(Shape::Text)) {
        if (t.text == kTitle)
            continue;
        const QRect box(t.points.value(0), t.size);
        if (box.left() + t.size.width() > right)
            found << t.text + QStringLiteral(" leaves the sheet");
        for (const Recorded& l : lines) {
            const QPoint a = l.points.value(0), b = l.points.value(1);
            const bool vertical = a.x() == b.x();
            const bool crosses =
                vertical ? a.x() > box.left() && a.x() < box.left() + box.width() &&
                               std::min(a.y(), b.y()) < box.top() + box.height() && std::max(a.y(), b.y()) > box.top()
                         : a.y() > box.top() && a.y() < box.top() + box.height() &&
                               std::min(a.x(), b.x()) < box.left() + box.width() && std::max(a.x(), b.x()) > box.left();
            if (crosses)
                found << t.text + QStringLiteral(" crossed at %1,%2").arg(a.x()).arg(a.y());
        }
    }
    return found;
}

TEST(BracketTextCut, ResultsAndLabelsOnOneLineAtTheirSizeCutOnlyWhereTheyWouldCross)
{
    struct Case
    {
        const char* what;
        std::function<void(CMatchPlanData&)> set;
        QString expected;
        int tenths;
    };
    const auto result = [](int slot, const QString& text, int showSets = 1, int truncate = 1) {
        return [=](CMatchPlanData& d) {
            d.facts.m_Slots[slot].PosText = text;
            d.device.m_Param.m_ShowSets = showSets;
            d.device.m_Param.m_Truncate = truncate;
        };
    };
    const QString semi = QStringLiteral("Halbfinale, Spiel 1");
    const QString loser1 = QStringLiteral("Verlierer Halbfinale 1");
    const QString loser2 = QStringLiteral("Verlierer Halbfinale 2");
    const auto asIs = [](CMatchPlanData&) {};
    const Case cases[] = {
        {"without ShowSets the score alone", result(8, kFourSets, 0), QStringLiteral("3:1"), kResult},
        {"a set list that fits its column", result(8, QStringLiteral("3:0 (11:5)")), QStringLiteral("3:0 (11:5)"),
         kResult},
        // Above the pair's connector: the column's 150.
        {"a set list over the connector, cut to its column", result(8, kFourSets), cut(kFourSets, kResult, 150),
         kResult},
        // Below the pair: free up to the final's connector at 520, less the
        // name offset: 300 from 210.
        {"a set list below its pair, whole in the room to its right", result(9, kFourSets), kFourSets, kResult},
        {"a longer set list below its pair, cut before the next connector", result(9, kSevenSets),
         cut(kSevenSets, kResult, 300), kResult},
        // The final's lower side: free up to the sheet's right edge, 310 from 370.
        {"a set list that would leave the sheet, cut at its edge", result(13, kSevenSets),
         cut(kSevenSets, kResult, 310), kResult},
        {"without Truncate whole", result(8, kFourSets, 1, 0), kFourSets, kResult},
        // The semi-finals' labels: the column less the game offset, 152.
        {"a game label cut to its column", asIs, cut(semi, kGame, 152), kGame},
        // The game for third place: the first side's label runs into its
        // connector, the second's has the free room to the sheet's edge.
        {"a label over the third place's connector, cut to its column", asIs, cut(loser1, kAdd, 150), kAdd},
        {"a label below the third place's pair, whole", asIs, loser2, kAdd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchPlanData d = bracketOfEight();
        c.set(d);
        SizedLetterCanvas canvas;
        sheetdraw::Draw(canvas, d, kTitle);

        const QList<Recorded> drawn = drawnAs(canvas, c.expected);
        EXPECT_FALSE(drawn.isEmpty()) << c.expected.toStdString();
        for (const Recorded& r : drawn)
            EXPECT_EQ(r.font.tenthsOfPoint, c.tenths);
        EXPECT_EQ(setLines(canvas), QStringList());
        if (d.device.m_Param.m_Truncate) {
            EXPECT_EQ(crossings(canvas), QStringList());
        }
    }
}

}  // namespace brackettextcut
