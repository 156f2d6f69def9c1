/*
 * Keeps list column widths and the hidden area columns in the registry, one integer per value,
 * through static methods that hold no state. Stored answers 0 where DefaultWidth may have to step
 * in.
 */
#include "drawview/ColumnWidths.h"
#include "drawview/DrawColumns.h"

#include "drawfields/FieldTypes.h"
#include "foundation/util/Registry.h"

namespace zor::drawview {

namespace {

const QString kWidthsSection = QStringLiteral("ViewEvaluation");

}  // namespace

int CDrawColumnWidths::DefaultWidth(int kind)
{
    switch (kind) {
    case zor::draw::COL_NAME: return 150;
    case zor::draw::COL_REGION:
    case zor::draw::COL_DISTRICT: return 100;
    case zor::draw::COL_TTR: return 60;
    default: return 30;
    }
}

QString CDrawColumnWidths::key(int side, int kind)
{
    // Kind 3 gives "LeftColWidth[3]" for the entrant list; any other side falls to the right-hand
    // key.
    return (side == zor::draw::kEntrantList ? QStringLiteral("LeftColWidth[%1]") : QStringLiteral("RightColWidth[%1]"))
        .arg(kind);
}

int CDrawColumnWidths::Stored(int side, int kind)
{
    CRegistry reg;
    // A negative stored value also counts as none stored.
    return qMax(0, int(reg.GetProfileInt(kWidthsSection, key(side, kind), 0)));
}

void CDrawColumnWidths::Store(int side, int kind, int width)
{
    // A width of 0 would read back as "none stored", so the last real width is kept instead.
    if (width <= 0)
        return;
    CRegistry reg;
    reg.WriteProfileInt(kWidthsSection, key(side, kind), width);
}

void CDrawColumnWidths::StoreHidden(unsigned entrantHidden)
{
    CRegistry reg;
    // Bits of other columns are masked out before writing.
    reg.WriteProfileInt(kWidthsSection, QStringLiteral("HiddenColumns"),
                        int(entrantHidden & (CDrawColumnChoice::kRegionBit | CDrawColumnChoice::kDistrictBit)));
}

}  // namespace zor::drawview
