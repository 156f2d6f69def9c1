#pragma once
// What a printer's driver offers besides the paper size: its paper sources and
// its options (two-sided printing, resolution, the driver's own), each with its
// choices. A print function stores its source as a code: "Automatisch" (the
// driver decides) or the driver's n-th source. The options a user chose for a
// printer are the user's, kept per printer, and go with every job to it. The
// queue's installable options (what it is equipped with) are no job options;
// they tell which choices the queue cannot do.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QSize>
#include <QString>

namespace zor::printing {

struct OptionChoice
{
    QString keyword;  // the driver's name
    QString text;     // what the dialog shows

    bool operator==(const OptionChoice&) const = default;
};

struct PrinterOption
{
    QString keyword;
    QString text;
    QString defaultChoice;  // the driver's default
    QList<OptionChoice> choices;
    // Choices the queue cannot do as it is equipped, each with the text of the installable option it
    // lacks (two-sided printing without the duplexer installed).
    QMap<QString, QString> lacking;

    bool operator==(const PrinterOption&) const = default;
};

// A printer without a driver description (the PDF printer) has none of either.
struct PrinterFacts
{
    QList<OptionChoice> sources;
    QList<PrinterOption> options;
    QList<QSize> papers;  // the queue's paper sizes, width x length in 0.1 mm; empty: the queue tells none
};

// The driver option that holds the paper sources, and the one of two-sided printing.
inline constexpr char kSourceOption[] = "InputSlot";
inline constexpr char kDuplexOption[] = "Duplex";

// The stored source code of "Automatisch".
constexpr short kSourceAutomatic = 7;
// The code of the driver's first source; the others follow in the driver's order.
constexpr short kFirstDriverSource = 256;

struct SourceEntry
{
    QString text;
    short code = kSourceAutomatic;
};
// "Automatisch", then the driver's sources.
QList<SourceEntry> SourceEntries(const PrinterFacts& facts);
// The driver's keyword of a stored code; empty for "Automatisch" and for a code the driver lacks.
QString SourceKeyword(const PrinterFacts& facts, short code);
// The code the source list shows for a stored one: itself when the driver has it, else "Automatisch".
short OfferedSource(const PrinterFacts& facts, short code);

// Option keyword -> choice keyword.
using OptionChoices = QMap<QString, QString>;

// The user's choices per printer, below "PrinterOptions\<printer>" of the user's settings.
class CPrinterOptionStore
{
public:
    static OptionChoices Load(const QString& printer);
    // Keeps the choices the driver offers and that differ from its default; the others are dropped.
    static void Save(const QString& printer, const PrinterFacts& facts, const OptionChoices& chosen);
};

// A choice the queue cannot do as it is equipped, in the dialog's texts.
struct LackingChoice
{
    QString option;     // "Beidseitig"
    QString choice;     // "Lange Kante"
    QString installed;  // the installable option it needs, "Duplexer"
    QString fallback;   // the driver's default the printer keeps, "Aus"
};
// Of the chosen options, those the queue cannot do as it is equipped.
QList<LackingChoice> LackingChoices(const PrinterFacts& facts, const OptionChoices& chosen);
// The chosen options without those, which the printer would drop without a word.
OptionChoices WithoutLacking(const PrinterFacts& facts, const OptionChoices& chosen);

// A job's options for the printer: the user's choices the driver still offers
// and the queue can do, then the function's source when it is one of the driver's.
QList<QPair<QString, QString>> JobOptions(const PrinterFacts& facts, const OptionChoices& chosen, short source);

}  // namespace zor::printing

Q_DECLARE_METATYPE(zor::printing::PrinterOption)
