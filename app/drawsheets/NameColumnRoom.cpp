#include "drawsheets/NameColumnRoom.h"

#include "canvas/RecordingCanvas.h"
#include "drawfields/KoField.h"
#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "port/StringTable.h"
#include "stringids/drawsheets-ko.h"
#include "stringids/common.h"
#include "stringids/drawfields.h"
#include "stringids/drawsheets.h"
#include "stringids/printref.h"
#include "stringids/tablesheets.h"
#include "stringids/tournament.h"

#include <algorithm>
#include <cmath>

namespace zor::drawsheets {

namespace {

using zor::canvas::Font;

class NameWidths
{
public:
    NameWidths(zor::canvas::ICanvas& measure, const CMatchPlanData& d, const CSheetFonts& fonts)
        : m_c(measure), m_d(d), m_f(fonts), m_gap(std::max(d.device.m_Param.m_xNameOfs / 2, 1))
    {}

    int Width(const Font& font, const QString& text)
    {
        if (text.isEmpty())
            return 0;
        m_c.SetFont(font);
        return m_c.TextExtent(text).width();
    }
    // A first-column position: its name and the line below it (club, or a
    // placement bracket's origin label), offset in from the column's left.
    void Position(int slot, int offset, bool club)
    {
        const QString name = m_d.facts.Slot(slot).Name;
        const QString below = club ? m_d.facts.Slot(slot).PosText : m_d.facts.Slot(slot).Note1;
        const Font& font = club ? m_f.Club : m_f.Add;
        const int text = std::max(Width(m_f.Name, name), Width(font, below));
        const int smallest = std::max(Width(CSheetDrawing::SmallestFont(m_f.Name, kNameFloor), name),
                                      Width(CSheetDrawing::SmallestFont(font, kTextFloor), below));
        if (text > 0) {
            needs.column = std::max(needs.column, offset + text + m_gap);
            needs.columnAtFloor = std::max(needs.columnAtFloor, offset + smallest + m_gap);
        }
    }
    // A lower name of a later column, which cannot run on past its pair's
    // line, and the result below it; each at the floor. A result's set list may
    // go on a line of its own or be left off, its score may not.
    void LaterPosition(int column, int slot, bool lower)
    {
        const int offset = m_d.device.m_Param.m_xNameOfs + m_gap;
        if (lower)
            later(column, offset + Width(CSheetDrawing::SmallestFont(m_f.Name, kNameFloor), m_d.facts.Slot(slot).Name));
        const QString result = m_d.facts.Slot(slot).PosText;
        const qsizetype sets = result.indexOf(QLatin1Char('('));
        later(column, offset + Width(CSheetDrawing::SmallestFont(m_f.Result, kTextFloor),
                                     sets > 0 ? result.left(sets).trimmed() : result));
    }
    // A game label a later column holds between its pair's lines, at the floor.
    void LaterLabel(int column, const QString& label)
    {
        later(column,
              m_d.device.m_Param.m_xGameOfs + m_gap + Width(CSheetDrawing::SmallestFont(m_f.Game, kTextFloor), label));
    }
    int PositionNumber(int F) { return Width(m_f.Pos, QString::number(F)); }

    // The texts of group g's columns beside the names.
    void GroupColumns(int g)
    {
        const int s = m_d.facts.m_MaxGroupSize;
        const int n = std::clamp(int(m_d.facts.m_GroupSizes.value(g)), 0, s);
        const bool team = m_d.facts.m_CompType == CMatchplanParam::kTeam;
        GroupColumnNeeds& o = needs.others;
        // Centred texts keep a twentieth of the name column's offset clear of each line.
        const int edge = std::max(m_d.device.m_Param.m_xNameOfs / 20, 1);
        const auto keep = [edge](int& need, int width) { need = std::max(need, width + 2 * edge); };
        keep(o.game, Width(m_f.Pos, QString::number(n)));
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) {
                const int cell = CGroupSheetLoader::CellSlot(s, g, a, b);
                const QString result = m_d.facts.Cell(cell).CellText;
                keep(o.game, Width(m_f.Result, result));
                // Table and start marks are laid out in parts of the column: it keeps its width.
                const bool table = !m_d.facts.Cell(cell).Table.isEmpty() && !m_d.choices.m_SuppressTables;
                const bool start = !m_d.facts.Cell(cell).StartTime.isEmpty() && m_d.choices.m_ShowStartTimes;
                if (result.isEmpty() && (table || start))
                    keep(o.game, m_d.device.m_Param.m_xWidth);
            }
        keep(o.sum, Width(m_f.SetHL, zor::LoadString(team ? IDS_TABLE_GAMES : IDS_RP_SETS)));
        keep(o.sum, Width(m_f.SetHL, zor::LoadString(team ? IDS_PLAN_POINTS : IDS_TABLE_GAMES)));
        keep(o.rank, Width(m_f.SetHL, zor::LoadString(IDS_DRAWCOL_RANK)));
        for (int k = 0; k < n; ++k) {
            const int slot = CGroupSheetLoader::RowSlot(s, g, k);
            keep(o.sum, Width(m_f.Set, m_d.facts.Slot(slot).SetsText));
            keep(o.sum, Width(m_f.Set, m_d.facts.Slot(slot).PointsText));
            keep(o.rank, Width(m_f.Rank, m_d.facts.Slot(slot).RankText));
            const SheetSlot& row = m_d.facts.Slot(slot);
            for (const QString* note : {&row.TieBreak1, &row.TieBreak2, &row.TieBreak3})
                keep(o.sum, Width(m_f.Add, *note));
            keep(o.rank, Width(m_f.Add, m_d.facts.Slot(slot).TieBreak3));
        }
    }

    NameColumnNeeds needs;

private:
    void later(int column, int width)
    {
        if (needs.later.size() <= column)
            needs.later.resize(column + 1);
        if (width > m_gap + m_d.device.m_Param.m_xNameOfs && !needs.later[column].contains(width))
            needs.later[column].append(width);
    }

    zor::canvas::ICanvas& m_c;
    const CMatchPlanData& m_d;
    const CSheetFonts& m_f;
    const int m_gap;  // kept clear before the column's right line
};

void measureGroups(NameWidths& w, const CMatchPlanData& d, const CSheetPage& page)
{
    const int count = int(d.facts.m_GroupSizes.size());
    for (int g = std::max(page.firstGroup, 0); g <= page.lastGroup && g < count; ++g) {
        for (int k = 0; k < std::min(int(d.facts.m_GroupSizes[g]), d.facts.m_MaxGroupSize); ++k)
            w.Position(CGroupSheetLoader::RowSlot(d.facts.m_MaxGroupSize, g, k), d.device.m_Param.m_xNameOfs, true);
        w.GroupColumns(g);
    }
}

void measureKo(NameWidths& w, const CMatchPlanData& d, const CSheetPage& sheetPage)
{
    const KoPrint page = sheetPage.ko;
    if (page.FirstRound != 0 || page.PosCount <= 0)
        return;
    const int F = d.facts.m_FieldSize;
    const int offset = d.device.m_Param.m_xNameOfs + w.PositionNumber(F);
    const bool main = d.facts.m_FirstPlace < 2;
    for (int q = 0; q < page.PosCount; ++q)
        w.Position(page.FirstPos + q, offset, main);
    int base = 0;
    int first = page.FirstPos;
    int P = page.PosCount;
    for (int r = 1; r <= std::min(page.LastRound, d.facts.m_RoundCnt); ++r) {
        base += F >> (r - 1);
        first /= 2;
        P /= 2;
        for (int q = 0; q < P; ++q)
            w.LaterPosition(r - 1, base + first + q, q % 2 == 1);
    }
    // The game labels of the page's later columns with pairs, the last game's number the widest.
    for (int r = 1; r <= std::min(page.LastRound, d.facts.m_RoundCnt - 1); ++r) {
        const int games = page.PosCount >> (r + 1);
        int decides = 1;
        QString label = CKoField::GetRoundName(r + 1, F, &decides);
        if (decides && games > 0)
            label += QStringLiteral(", ") + zor::FormatString(IDS_PLAN_GAME_N, (page.FirstPos >> r) / 2 + games);
        w.LaterLabel(r - 1, label);
    }
}

void measureDoubleKo(NameWidths& w, const CMatchPlanData& d, const CSheetPage& sheetPage)
{
    const DoubleKoPrint page = sheetPage.doubleKo;
    const int F = d.facts.m_FieldSize;
    const int offset = d.device.m_Param.m_xNameOfs + d.device.m_Param.m_xPosOfs + w.PositionNumber(F);
    if (page.FirstRound == 0 && page.LastRound >= 0)
        for (int q = 0; q < page.PosCount && page.FirstPos + q < F; ++q)
            w.Position(page.FirstPos + q, offset, true);
    // The game labels of the later columns, the widest round and game numbers.
    const QString game = zor::FormatString(IDS_PLAN_GAME_N, std::max(F / 4, 1));
    if (page.LastRound >= 1)
        w.LaterLabel(0, zor::FormatString(IDS_PLAN_ROUND_GAME, zor::LoadString(IDS_ROUND_MAIN), page.LastRound + 1) +
                            game);
    if (page.LastLoserRound >= 0)
        w.LaterLabel(
            0, zor::FormatString(IDS_PLAN_ROUND_GAME, zor::LoadString(IDS_ROUND_CONSOLATION), page.LastLoserRound + 1) +
                   game);
    // The names and results of the later columns (every one as a lower name).
    for (int slot = F; slot < d.facts.m_Slots.size(); ++slot)
        w.LaterPosition(0, slot, true);
    // A losers' page from the first loser round repeats the first main round at its right.
    if (page.FirstLoserRound == 0 && page.LastLoserRound >= 0 && F > 2)
        for (int q = 0; q < page.LoserPosCount && page.FirstLoserPos + q < F; ++q)
            w.Position(page.FirstLoserPos + q, offset, true);
}

void measureSwiss(NameWidths& w, const CMatchPlanData& d, const CSheetPage& page)
{
    const int rows = int(d.facts.m_Slots.size());
    for (int k = std::max(page.ko.FirstPos, 0); k < std::min(page.ko.PosCount, rows); ++k)
        w.Position(k, d.device.m_Param.m_xNameOfs, true);
}

// Printed text without a printer: a letter of a name is rarely wider than
// 0.6 of the font's size (bold capitals are, a name's narrow letters make up
// for them), so an estimate from the letters errs on the wide side.
class WideTextEstimate : public zor::canvas::CRecordingCanvas
{
public:
    WideTextEstimate()
        : CRecordingCanvas(0, 0, zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::TenthMm, 600, 600))
    {}
    QSize TextExtent(const QString& text) override
    {
        // A point is 0.3528 mm: tenths of a point times 0.6 times 0.3528 gives 0.1 mm.
        const double letter = CurrentFont().tenthsOfPoint * 0.6 * 0.3528;
        return QSize(int(std::ceil(double(text.size()) * letter)), CRecordingCanvas::TextExtent(text).height());
    }
};

}  // namespace

DoubleKoFloors MeasureDoubleKoFloors(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts)
{
    CSheetPage whole;
    whole.doubleKo = DoubleKoPrint{0, data.facts.m_RoundCnt - 1,
                                   0, data.facts.m_FieldSize,
                                   0, data.facts.m_LoserRoundCnt,
                                   0, data.facts.m_FieldSize,
                                   0, 2,
                                   0, 0};
    const NameColumnNeeds needs = MeasureNameColumn(measure, data, whole, fonts);
    DoubleKoFloors floors;
    floors.name = needs.columnAtFloor;
    for (const QList<int>& column : needs.later)
        for (int w : column)
            floors.later = std::max(floors.later, w);
    return floors;
}

DoubleKoFloors EstimateDoubleKoFloors(const CMatchPlanData& data)
{
    WideTextEstimate estimate;
    CSheetFonts fonts;
    return MeasureDoubleKoFloors(estimate, data, fonts);
}

NameColumnNeeds MeasureNameColumn(zor::canvas::ICanvas& measure, const CMatchPlanData& data, const CSheetPage& page,
                                  CSheetFonts& fonts)
{
    fonts.Prepare(measure.IsPrinting(), data.device.m_Param);
    NameWidths w(measure, data, fonts);
    switch (data.facts.m_PlayMode) {
    case kGroupPlan: measureGroups(w, data, page); break;
    case kKoPlan: measureKo(w, data, page); break;
    case kDoubleKoPlan: measureDoubleKo(w, data, page); break;
    case kSwissPlan: measureSwiss(w, data, page); break;
    default: break;
    }
    return w.needs;
}

void GiveNameColumnRoom(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetPage& page, CSheetFonts& fonts)
{
    const NameColumnNeeds needs = MeasureNameColumn(measure, data, page, fonts);
    if (data.facts.m_PlayMode == kGroupPlan)
        CSheetFit(data, page).WidenGroupNameColumn(needs.column, needs.others);
    else
        CSheetFit(data, page).WidenNameColumn(needs.column, needs.later, needs.columnAtFloor);
}

}  // namespace zor::drawsheets
