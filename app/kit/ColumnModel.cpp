/*
 * Keeps the column sets, the hidden mask and the display order in memory and carries them to and
 * from the view's section of the profile. The section must be named before Load, which fixes the
 * column count and the mask of existing columns before it reads the stored masks, since those are
 * cut down to them. The hidden mask is the working state: shown columns, list positions and the
 * set in force are derived from it. SaveLayout writes that state, whereas a changed standard or
 * important set goes to the profile at once.
 */
#include "kit/ColumnModel.h"

#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"

using namespace listview;

namespace {
const QString kSpecColumnsCode = QStringLiteral("SpecColumnsCode");
const QString kStandardColumns = QStringLiteral("StandardColumns");
const QString kImportantColumns = QStringLiteral("ImportantColumns");
const QString kHiddenColumns = QStringLiteral("HiddenColumns");
const QString kColumnSequence = QStringLiteral("ColumnSequence");

QString widthEntry(int column)
{
    return QStringLiteral("ColWidth[%1]").arg(column);
}
}  // namespace

void CColumnModel::Load(const Definition& d)
{
    // Clamped first because the masks and loops below depend on the count fitting the mask width.
    m_columns = qBound(0, d.columns, kMaxColumns);
    const unsigned bits = AllBits(m_columns);
    m_all = d.all & bits;
    // Indexes within the count whose column does not exist here. With 5 columns and all = 0x17
    // this is 0x08, so column 3 becomes fixed as well as hidden.
    const unsigned unavailable = bits & ~m_all;
    m_fixed = (d.fixed & bits) | unavailable;
    const unsigned withheld = d.withheld & m_all;
    m_defaultStandard = d.defaultStandard & m_all & ~withheld;
    m_defaultImportant = d.defaultImportant & m_all & ~withheld;
    m_defaultOrder = d.defaultOrder;
    // An empty default order ends here too. Just the length is checked, so a declared order of the
    // right length must itself name each column once.
    if (m_defaultOrder.size() != m_columns) {
        m_defaultOrder.clear();
        for (int c = 0; c < m_columns; ++c)
            m_defaultOrder << c;
    }
    // Must be set before LoadColumnOrder, which compares the stored order with this one's length
    // and leaves this one in place when it refuses.
    m_order = m_defaultOrder;

    CRegistry reg;
    m_set = int(reg.GetProfileInt(m_section, kSpecColumnsCode, SetStandard));
    if (m_set < SetUser || m_set > SetImportant)
        m_set = SetStandard;
    m_standard = reg.GetProfileInt(m_section, kStandardColumns, int(d.defaultStandard)) & m_all & ~withheld;
    m_important = reg.GetProfileInt(m_section, kImportantColumns, int(d.defaultImportant)) & m_all & ~withheld;
    // This mask stays in force for SetUser; for the other three codes ApplyColumnSet rebuilds it
    // right after.
    m_hidden = (reg.GetProfileInt(m_section, kHiddenColumns, int(~d.defaultStandard)) | unavailable | withheld) & bits;
    ApplyColumnSet(bits);
    LoadColumnOrder();
}

// Columns whose bit is missing from columnBits come out as not hidden. With columnBits 0x1F and a
// standard set of 0x07 the hidden mask becomes 0x18. Under SetUser the mask is left as it is.
void CColumnModel::ApplyColumnSet(unsigned columnBits)
{
    const unsigned unavailable = AllBits(m_columns) & ~m_all;
    switch (m_set) {
    case SetAll: m_hidden = columnBits & ~m_all; break;
    case SetStandard: m_hidden = columnBits & ~m_standard; break;
    case SetImportant: m_hidden = columnBits & ~m_important; break;
    default: return;
    }
    // Added after the switch so that a nonexistent column stays hidden even when columnBits leaves
    // out its bit.
    m_hidden |= unavailable;
}

bool CColumnModel::LoadColumnOrder()
{
    CRegistry reg;
    const QString stored = reg.GetProfileString(m_section, kColumnSequence);
    if (stored.isEmpty())
        return false;
    QList<int> order;
    for (const QString& field : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (field.trimmed().isEmpty())
            continue;
        order << field.trimmed().toInt();
    }
    if (order.size() != m_order.size())
        return false;
    // Each column exactly once, or the stored order is not this view's.
    QList<int> sorted = order;
    // Sorting a copy turns the test into a comparison with the index: "2;0;1;" gives 0, 1, 2 and
    // is taken, while "2;0;2;" gives 0, 2, 2 and fails at index 1.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i)
        if (sorted[i] != i)
            return false;
    m_order = order;
    return true;
}

// The first match wins when sets coincide: a standard set that holds every existing column is
// reported as SetAll.
int CColumnModel::CurrentSet() const
{
    const unsigned shown = Shown();
    if (shown == m_all)
        return SetAll;
    if (shown == m_standard)
        return SetStandard;
    if (shown == m_important)
        return SetImportant;
    return SetUser;
}

void CColumnModel::SaveLayout()
{
    CRegistry reg;
    reg.WriteProfileInt(m_section, kHiddenColumns, int(m_hidden));
    // Derived again before writing, so a hand-made selection that happens to equal a set is stored
    // as that set and follows it at the next Load.
    m_set = CurrentSet();
    reg.WriteProfileInt(m_section, kSpecColumnsCode, m_set);
    QString sequence;
    for (int c : m_order)
        sequence += QStringLiteral("%1;").arg(c);
    reg.WriteProfileString(m_section, kColumnSequence, sequence);
}

int CColumnModel::StoredWidth(int column) const
{
    CRegistry reg;
    const int width = int(reg.GetProfileInt(m_section, widthEntry(column), 0));
    return width > 0 ? width : 0;
}

void CColumnModel::StoreWidth(int column, int width) const
{
    CRegistry reg;
    reg.WriteProfileInt(m_section, widthEntry(column), width);
}

// Counts the shown columns before this one without asking whether the column itself is shown. With
// columns 0, 2 and 3 shown, both 1 and 2 give position 1, so check IsShown first where that
// matters.
int CColumnModel::VisiblePos(int column) const
{
    int pos = 0;
    for (int c = 0; c < column && c < m_columns; ++c)
        if (IsShown(c))
            ++pos;
    return pos;
}

int CColumnModel::ColumnFromVisiblePos(int position) const
{
    if (position < 0)
        return -1;
    int pos = 0;
    for (int c = 0; c < m_columns; ++c) {
        if (!IsShown(c))
            continue;
        if (pos == position)
            return c;
        ++pos;
    }
    return -1;
}

int CColumnModel::ShownCount() const
{
    return VisiblePos(m_columns);
}

// Translates column indexes into list positions. The order 3, 0, 2, 1 with column 1 hidden becomes
// 2, 0, 1.
QList<int> CColumnModel::ListColumnOrder() const
{
    QList<int> result;
    for (int c : m_order)
        if (IsShown(c))
            result << VisiblePos(c);
    return result;
}

// An order of the wrong length is ignored and the old one stays. The contents are not checked, so
// the caller must pass each column once.
void CColumnModel::SetOrder(const QList<int>& order)
{
    if (order.size() == m_columns)
        m_order = order;
}

unsigned CColumnModel::ApplySetChoice(SetChoice choice)
{
    CRegistry reg;
    unsigned written = 0;
    switch (choice) {
    case SetChoice::None: break;
    case SetChoice::AsStandard: {
        m_standard = Shown();
        reg.WriteProfileInt(m_section, kStandardColumns, int(m_standard));
        written |= kStandardSetWritten;
        // The important set has to stay inside the standard one, so it shrinks with it: standard
        // 0x07 and important 0x0C leave 0x04.
        const unsigned important = m_important & m_standard;
        if (important != m_important) {
            m_important = important;
            reg.WriteProfileInt(m_section, kImportantColumns, int(m_important));
            written |= kImportantSetWritten;
        }
        break;
    }
    case SetChoice::AsImportant: {
        m_important = Shown();
        reg.WriteProfileInt(m_section, kImportantColumns, int(m_important));
        written |= kImportantSetWritten;
        // The same rule from the other side: the standard set grows, so 0x07 with a new important
        // set of 0x0C becomes 0x0F.
        const unsigned standard = m_standard | m_important;
        if (standard != m_standard) {
            m_standard = standard;
            reg.WriteProfileInt(m_section, kStandardColumns, int(m_standard));
            written |= kStandardSetWritten;
        }
        break;
    }
    // The stored value is deleted, not overwritten with the default, so that the next Load takes
    // whatever default the definition then declares.
    case SetChoice::ResetStandard:
        if (reg.OpenAppKey(true, m_section, HKEY_CURRENT_USER) == ERROR_SUCCESS)
            reg.RegDeleteValue(kStandardColumns);
        reg.CloseKey();
        m_standard = m_defaultStandard;
        break;
    case SetChoice::ResetImportant:
        if (reg.OpenAppKey(true, m_section, HKEY_CURRENT_USER) == ERROR_SUCCESS)
            reg.RegDeleteValue(kImportantColumns);
        reg.CloseKey();
        m_important = m_defaultImportant;
        break;
    }
    return written;
}

void CColumnModel::SetColumnSet(bool standard, unsigned mask, unsigned keep)
{
    unsigned& set = standard ? m_standard : m_important;
    // For example a set of 0x0D with mask 0x02 and keep 0x0C becomes 0x0E: bit 0 is dropped, bits
    // 2 and 3 survive. The hidden mask is not touched.
    const unsigned value = mask | (set & keep);
    if (value == set)
        return;
    set = value;
    CRegistry().WriteProfileInt(m_section, standard ? kStandardColumns : kImportantColumns, int(set));
}

// Changes memory alone; the hidden mask stays until the caller applies the result. The returned
// complement also has bits beyond the column count, which SetHidden cuts off.
unsigned CColumnModel::ResetToDefaults()
{
    m_order = m_defaultOrder;
    m_standard = m_defaultStandard;
    m_important = m_defaultImportant;
    return ~m_defaultStandard;
}
