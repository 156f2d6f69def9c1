/*
 * Keeps printer settings by function key in memory between Load(), which reads them from the
 * user's registry profile, and Save(), which writes them back. Lookups hand out one shared working
 * copy, so a change to it reaches the table only through SetPrinterParam().
 */
#include "shell/ui/PrinterParamList.h"

#include "foundation/util/Registry.h"

#include <QPrinterInfo>

namespace {
const QString kPrinterParamSection = QStringLiteral("PrinterParam");

// The key "Lists" gives the section "PrinterParam\Lists".
QString sectionOf(const QString& key)
{
    return kPrinterParamSection + QLatin1Char('\\') + key;
}
}  // namespace

void CPrinterParamList::Load()
{
    m_params.clear();
    m_default = PrinterParam();
    m_default.printerName = QPrinterInfo::defaultPrinterName();
    m_default.paperSize = DMPAPER_A4;
    m_default.orientation = DMORIENT_PORTRAIT;

    CRegistry reg;
    // When the section can't be opened the table stays empty, and each lookup gives the default
    // set above.
    if (reg.OpenAppKey(false, kPrinterParamSection, HKEY_CURRENT_USER) != 0)
        return;
    QStringList keys;
    reg.RegGetSubKeys(keys);
    reg.CloseKey();
    for (const QString& key : keys) {
        const QString s = sectionOf(key);
        PrinterParam p;
        p.printerName = reg.GetProfileString(s, QStringLiteral("PrinterName"));
        // A value missing from the profile falls back to A4 and portrait as in the default, and to
        // 0 for source, length, width and the skipped dialog.
        p.paperSize = short(reg.GetProfileInt(s, QStringLiteral("PaperSize"), DMPAPER_A4));
        p.paperSource = short(reg.GetProfileInt(s, QStringLiteral("PaperSource"), 0));
        p.orientation = short(reg.GetProfileInt(s, QStringLiteral("Orientation"), DMORIENT_PORTRAIT));
        p.paperLength = short(reg.GetProfileInt(s, QStringLiteral("PaperLength"), 0));
        p.paperWidth = short(reg.GetProfileInt(s, QStringLiteral("PaperWidth"), 0));
        p.skipPrintDialog = int(reg.GetProfileInt(s, QStringLiteral("SkipPrintDialog"), 0));
        m_params.insert(key, p);
    }
}

void CPrinterParamList::Save()
{
    CRegistry reg;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        const QString s = sectionOf(it.key());
        const PrinterParam& p = it.value();
        reg.WriteProfileString(s, QStringLiteral("PrinterName"), p.printerName);
        reg.WriteProfileInt(s, QStringLiteral("PaperSize"), p.paperSize);
        reg.WriteProfileInt(s, QStringLiteral("PaperSource"), p.paperSource);
        reg.WriteProfileInt(s, QStringLiteral("Orientation"), p.orientation);
        reg.WriteProfileInt(s, QStringLiteral("PaperLength"), p.paperLength);
        reg.WriteProfileInt(s, QStringLiteral("PaperWidth"), p.paperWidth);
        reg.WriteProfileInt(s, QStringLiteral("SkipPrintDialog"), p.skipPrintDialog);
    }
    // From here on lookups give the default until Load() or SetPrinterParam() fills the table
    // again.
    m_params.clear();
}

PrinterParam* CPrinterParamList::GetPrinterParam(const QString& key)
{
    // The next call overwrites this same object, so a caller needing two functions' settings at
    // once must copy the first.
    m_work = key.isEmpty() || !m_params.contains(key) ? m_default : m_params.value(key);
    return &m_work;
}

void CPrinterParamList::SetPrinterParam(const QString& key, const PrinterParam& param)
{
    m_params.insert(key, param);
}
