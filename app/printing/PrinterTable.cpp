/*
 * Holds the printer settings per key in two parallel lists, m_keys and m_settings, where one index
 * serves both. Load fills them from the user's registry, and Save writes them back and empties
 * them. LoadWhenFirstUsed only stores a probe; the lookups, changes and accessors pass through
 * loaded(), which runs that probe and the load once. A key without an entry gets m_default. Paper
 * length and width come from the paper-size list.
 */
#include "printing/PrinterTable.h"

#include "foundation/util/Registry.h"
#include "kit/PrintFlags.h"

#include <QFile>

#include <utility>

namespace zor::printing {

namespace {

QString ptName(const char* text)
{
    return QString::fromLatin1(text);
}

QString ptSection(const QString& key)
{
    return ptName(reg::kSection) + QLatin1Char('\\') + key;
}

}  // namespace

void CPrinterTable::LoadWhenFirstUsed(DefaultProbe probe)
{
    m_pending = std::move(probe);
}

const CPrinterTable& CPrinterTable::loaded() const
{
    if (m_pending) {
        auto* self = const_cast<CPrinterTable*>(this);
        // The probe is taken out of m_pending before it runs, so a use of the table from within it
        // finds nothing pending instead of starting the load again.
        const DefaultProbe probe = std::exchange(self->m_pending, DefaultProbe());
        self->Load(probe());
    }
    return *this;
}

void CPrinterTable::Load(const std::optional<DefaultPrinter>& dflt)
{
    // Also needed when Load is called directly: LookUpPaper below reaches the papers through
    // loaded(), and a probe still pending would start a second load inside this one.
    m_pending = DefaultProbe();
    // A missing list file only leaves the list empty; the table shows no message.
    m_papers.Destroy();
    const QString list = CTTList::GetListFile(ptName(reg::kPaperSizeList));
    if (!list.isEmpty() && QFile::exists(list) && !m_papers.Read(list))
        m_papers.Destroy();
    // From here on the paper list must be in place, because LookUpPaper takes each entry's length
    // and width from it.
    m_keys.clear();
    m_settings.clear();

    CRegistry registry;
    if (dflt) {
        m_default.printer = dflt->name;
        m_default.paperSize = dflt->paperSize;
        m_default.paperSource = dflt->paperSource;
        m_default.orientation = orient::Automatic;
        m_default.skipDialog = int(registry.GetProfileInt(ptName(reg::kSettings), ptName(reg::kSkip), 0));
        LookUpPaper(m_default);
    }

    if (registry.OpenAppKey(false, ptName(reg::kSection), HKEY_CURRENT_USER) != 0)
        return;
    QStringList keys;
    registry.RegGetSubKeys(keys);
    registry.CloseKey();
    for (const QString& key : keys) {
        const QString s = ptSection(key);
        PrinterSettings p;
        // A value missing below a key falls back to the default printer's, except the orientation,
        // which falls back to automatic.
        p.printer = registry.GetProfileString(s, ptName(reg::kPrinter), m_default.printer);
        p.paperSize = short(registry.GetProfileInt(s, ptName(reg::kPaperSize), m_default.paperSize));
        p.paperSource = short(registry.GetProfileInt(s, ptName(reg::kPaperSource), m_default.paperSource));
        p.orientation = short(registry.GetProfileInt(s, ptName(reg::kOrientation), orient::Automatic));
        p.skipDialog = int(registry.GetProfileInt(s, ptName(reg::kSkip), m_default.skipDialog));
        LookUpPaper(p);
        m_keys.append(key);
        m_settings.append(p);
    }
}

void CPrinterTable::Save()
{
    // An unused table has nothing to write. Dropping the probe leaves the registry as it is and
    // keeps a later call from loading after all.
    if (m_pending) {
        m_pending = DefaultProbe();
        return;
    }
    CRegistry registry;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const QString s = ptSection(m_keys[i]);
        const PrinterSettings& p = m_settings[i];
        registry.WriteProfileString(s, ptName(reg::kPrinter), p.printer);
        registry.WriteProfileInt(s, ptName(reg::kPaperSize), p.paperSize);
        registry.WriteProfileInt(s, ptName(reg::kPaperSource), p.paperSource);
        registry.WriteProfileInt(s, ptName(reg::kOrientation), p.orientation);
        registry.WriteProfileInt(s, ptName(reg::kSkip), p.skipDialog);
    }
    registry.WriteProfileInt(ptName(reg::kSettings), ptName(reg::kSkip), m_default.skipDialog);
    m_keys.clear();
    m_settings.clear();
}

const PrinterSettings* CPrinterTable::GetPrinterParam(const QString& key)
{
    loaded();
    const int i = key.isEmpty() ? -1 : FindKey(key);
    // The result points to m_current, so the next call overwrites it, whatever its key. A caller
    // that needs two settings at once must copy the first.
    m_current = i < 0 ? m_default : m_settings[i];
    return &m_current;
}

// Changes the table in memory only; the registry gets the entry with Save.
void CPrinterTable::SetPrinterParam(const QString& key, const PrinterSettings& settings)
{
    loaded();
    const int i = FindKey(key);
    if (i < 0) {
        m_keys.append(key);
        m_settings.append(settings);
    } else {
        m_settings[i] = settings;
    }
}

int CPrinterTable::FindKey(const QString& key) const
{
    loaded();
    return int(m_keys.indexOf(key));
}

bool CPrinterTable::GetPaperSize(short code, short& length, short& width) const
{
    const CTTPaperSizeList& list = papers();
    const int i = list.GetIndex(code);
    if (i < 0) {
        length = width = 0;
        return false;
    }
    length = list.GetLength(i);
    width = list.GetWidth(i);
    return true;
}

bool CPrinterTable::IsPaperSizeKnown(short code) const
{
    return papers().GetIndex(code) >= 0;
}

void CPrinterTable::LookUpPaper(PrinterSettings& settings) const
{
    GetPaperSize(settings.paperSize, settings.paperLength, settings.paperWidth);
}

void CPrinterTable::SetSkipDialogAll(int flag)
{
    loaded();
    for (PrinterSettings& p : m_settings)
        p.skipDialog = flag;
    m_default.skipDialog = flag;
}

void CPrinterTable::ResetAll()
{
    // The pending load has to run first. Run later, it would read the stored skip flag again and
    // undo the 0 set at the end.
    loaded();
    m_keys.clear();
    m_settings.clear();
    CRegistry registry;
    if (registry.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0) {
        registry.DeleteTree(ptName(reg::kSection));
        registry.CloseKey();
    }
    m_default.skipDialog = 0;
}

}  // namespace zor::printing
