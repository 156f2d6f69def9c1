#pragma once
// The application's table of printer settings per print function: the keys
// in table order with their settings, the default printer's settings for
// every function without its own, the paper-size list, and the per-user
// storage below "PrinterParam\<key>". Keys compare exactly.

#include "printing/PrinterSettings.h"

#include "foundation/lists/TTPaperSizeList.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace zor::printing {

class CPrinterTable
{
public:
    // Rebuilds the table from the registry; dflt is the system's default
    // printer (none: the default keeps what it had).
    void Load(const std::optional<DefaultPrinter>& dflt);
    // The same load, made when the table is first used: asking the system for
    // its default printer loads the print system, which the program's start
    // should not wait for.
    using DefaultProbe = std::function<std::optional<DefaultPrinter>()>;
    void LoadWhenFirstUsed(DefaultProbe probe);
    // Writes every key's settings and the global skip flag, then empties the
    // table; a table never used since LoadWhenFirstUsed writes nothing.
    void Save();

    // The settings of key (the default's for an empty or unknown key),
    // copied into the working copy, which is returned.
    const PrinterSettings* GetPrinterParam(const QString& key);
    void SetPrinterParam(const QString& key, const PrinterSettings& settings);
    int FindKey(const QString& key) const;
    bool GetPaperSize(short code, short& length, short& width) const;
    bool IsPaperSizeKnown(short code) const;
    void SetSkipDialogAll(int flag);
    // Forgets every function's settings, here and in the registry; the
    // global skip flag becomes 0.
    void ResetAll();

    const QStringList& Keys() const { return loaded().m_keys; }
    const PrinterSettings& Default() const { return loaded().m_default; }
    const CTTPaperSizeList& PaperSizes() const { return loaded().m_papers; }
    // Fills length and width of settings from the paper-size list.
    void LookUpPaper(PrinterSettings& settings) const;

private:
    // The table after a load still pending; reading it is logically const.
    const CTTPaperSizeList& papers() const { return loaded().m_papers; }
    const CPrinterTable& loaded() const;

    DefaultProbe m_pending;
    QStringList m_keys;
    QList<PrinterSettings> m_settings;
    PrinterSettings m_default;
    PrinterSettings m_current;
    CTTPaperSizeList m_papers;
};

// Registry names.
namespace reg {
inline constexpr const char* kSection = "PrinterParam";
inline constexpr const char* kPrinter = "Printer";
inline constexpr const char* kPaperSize = "PaperSize";
inline constexpr const char* kPaperSource = "PaperSource";
inline constexpr const char* kOrientation = "PrintOrientation";
inline constexpr const char* kSkip = "PreviewSkipPrintDialog";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kPaperSizeList = "PaperSizeList";
}  // namespace reg

}  // namespace zor::printing
