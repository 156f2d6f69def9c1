/*
 * Lists a loaded sheet's entries as plain text under its title, or says that nothing is drawn yet.
 * The play mode decides how the slots are walked to make the lines. Measuring and drawing use the
 * same lines and the same step, so a change to either carries over to the extent and the picture
 * together.
 */
#include "drawsheets/SheetOverview.h"

#include "drawsheets/SheetFonts.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"
#include "stringids/tournament.h"

#include <QStringList>

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::HAlign;
using zor::canvas::ICanvas;
using zor::canvas::TextAlign;
using zor::canvas::VAlign;

namespace {

// The overview's lines: a heading (bold) or an entry.
struct OverviewLine
{
    QString text;
    bool heading = false;
};

// Gives for example "3. Name (Club)"; without a club text the brackets are left out too.
QString overviewEntry(const CMatchPlanData& d, int slot, int number)
{
    QString line = zor::Sprintf(QStringLiteral("%d."), number) + QLatin1Char(' ') + d.facts.Slot(slot).Name;
    const QString club = d.facts.Slot(slot).PosText;
    if (!club.isEmpty())
        line += QStringLiteral(" (") + club + QLatin1Char(')');
    return line;
}

QList<OverviewLine> overviewLines(const CMatchPlanData& d)
{
    QList<OverviewLine> lines;
    switch (d.facts.m_PlayMode) {
    case kKoPlan:
    case kDoubleKoPlan:
        // The slots of later rounds follow those of the first, so the loop stops at the field
        // size: 8 lists slots 0 to 7 as 1 to 8. Slots without a participant are listed as well,
        // unlike in groups and Swiss tables.
        for (int i = 0; i < d.facts.m_FieldSize && i < d.facts.m_Slots.size(); ++i)
            lines << OverviewLine{overviewEntry(d, i, i + 1)};
        break;
    case kGroupPlan: {
        const int s = d.facts.m_MaxGroupSize;
        for (int g = 0; g < d.facts.m_GroupSizes.size(); ++g) {
            lines << OverviewLine{zor::FormatString(IDS_PLAN_GROUP_N, int(d.facts.m_GroupNums.value(g))), true};
            for (int k = 0; k < s; ++k) {
                // Each group takes as many slots as the largest one, whatever its own size: with s
                // = 4, row 2 of group 1 is slot 6. Places left over in smaller groups have PartID
                // 0 and are skipped.
                const int row = s * g + k;
                if (row < d.facts.m_Slots.size() && d.facts.m_Slots[row].PartID != 0)
                    lines << OverviewLine{overviewEntry(d, row, d.facts.Slot(row).Position)};
            }
        }
        break;
    }
    case kSwissPlan:
        for (int row = 0; row < d.facts.m_Slots.size(); ++row)
            if (d.facts.Slot(row).PartID != 0)
                lines << OverviewLine{overviewEntry(d, row, d.facts.Slot(row).Position)};
        break;
    default: break;
    }
    return lines;
}

int overviewStep(const CMatchPlanData& d)
{
    // Lines at least as far apart as a row of the sheet, and never on top of each other.
    return std::max({d.device.m_Param.m_yHeight, d.device.m_Param.m_Name.height / 4, 12});
}

}  // namespace

bool IsSheetDrawn(const CMatchPlanData& d)
{
    if (!d.facts.m_HasStatus)
        return false;
    switch (d.facts.m_PlayMode) {
    case kKoPlan:
    case kDoubleKoPlan: return d.facts.m_FieldSize > 0;
    case kGroupPlan: return !d.facts.m_GroupSizes.isEmpty() && d.facts.m_MaxGroupSize > 0;
    case kSwissPlan: return d.facts.m_RoundCnt > 0 && !d.facts.m_Slots.isEmpty();
    default: return false;
    }
}

QSize OverviewExtent(const CMatchPlanData& d)
{
    const CMatchplanParam& p = d.device.m_Param;
    // A sheet not drawn needs two lines, the notice and the load's message. The height adds two
    // steps to spare: 10 lines at step 20 take 240 besides title and margins.
    const int lines = IsSheetDrawn(d) ? int(overviewLines(d).size()) : 2;
    const int height = p.m_yTopOfs + p.m_yTitleHeight + (lines + 2) * overviewStep(d) + p.m_yBottomOfs;
    return QSize(std::max({d.device.m_SheetWidth, d.device.m_PageWidth, 400}),
                 std::max({d.device.m_SheetHeight, d.device.m_PageHeight, height}));
}

void DrawSheetOverview(ICanvas& canvas, const CMatchPlanData& d, CSheetFonts& fonts, const QString& title)
{
    const CMatchplanParam& p = d.device.m_Param;
    const bool up = canvas.Mapping().YUp();
    // Positions below are counted downwards from the top; only this helper turns the sign, so
    // every point has to go through it.
    auto at = [up](int x, int y) { return QPoint(x, up ? -y : y); };
    const int width = OverviewExtent(d).width();
    const int centre = width / 2;
    canvas.SetTextColour(zor::canvas::kBlack);
    canvas.SetFont(fonts.Title);
    canvas.Text(at(centre, p.m_yTopOfs), title, TextAlign{HAlign::Centre, VAlign::Top});
    int y = p.m_yTopOfs + p.m_yTitleHeight;
    if (!IsSheetDrawn(d)) {
        canvas.SetTextColour(zor::canvas::Rgb(0, 0, 255));
        canvas.Text(at(centre, y), zor::LoadString(IDS_STATUS_NOT_DRAWN), TextAlign{HAlign::Centre, VAlign::Top});
        canvas.SetTextColour(zor::canvas::kBlack);
        if (!d.outcome.m_LoadMessage.isEmpty()) {
            canvas.SetFont(fonts.Add);
            canvas.Text(at(centre, y + overviewStep(d)), d.outcome.m_LoadMessage,
                        TextAlign{HAlign::Centre, VAlign::Top});
        }
        return;
    }
    const int step = overviewStep(d);
    for (const OverviewLine& line : overviewLines(d)) {
        canvas.SetFont(line.heading ? fonts.Name : fonts.ClubName);
        // Headings start at the left margin, entries are indented by m_xNameOfs.
        canvas.Text(at(p.m_xLeftOfs + (line.heading ? 0 : p.m_xNameOfs), y), line.text,
                    TextAlign{HAlign::Left, VAlign::Top});
        y += step;
    }
}

}  // namespace zor::drawsheets
