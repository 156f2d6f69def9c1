/*
 * Turns a driver's facts and the user's choices into source entries, reports of missing equipment
 * and the option pairs of a job. Choices are kept in the registry per printer: Load returns what
 * it finds unchecked, and Save writes only those still offered that differ from the driver's
 * default. LackingChoices reports choices the queue is not equipped for and WithoutLacking drops
 * them. JobOptions filters for itself, so an outdated stored choice does not reach a job.
 */
#include "printing/PrinterOptions.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/printing.h"

namespace zor::printing {

namespace {

QString poSection(const QString& printer)
{
    // A queue's instance ("queue/instance") must not open a sub-section.
    QString name = printer;
    // Both separators become underscores, so "office/tray" is kept under
    // "PrinterOptions\office_tray".
    name.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("PrinterOptions\\") + name;
}

const PrinterOption* poFind(const PrinterFacts& facts, const QString& keyword)
{
    // The pointer returned points into facts and is valid only while that list lives unchanged.
    for (const PrinterOption& option : facts.options)
        if (option.keyword == keyword)
            return &option;
    return nullptr;
}

bool poOffers(const PrinterOption& option, const QString& choice)
{
    for (const OptionChoice& c : option.choices)
        if (c.keyword == choice)
            return true;
    return false;
}

}  // namespace

QList<SourceEntry> SourceEntries(const PrinterFacts& facts)
{
    QList<SourceEntry> entries{{zor::LoadString(IDS_PF_SOURCE_AUTOMATIC), kSourceAutomatic}};
    // The code is the position in the driver's list: the third source gets kFirstDriverSource + 2.
    // SourceKeyword subtracts the base again, so a code means something only with the facts of the
    // same printer.
    for (qsizetype i = 0; i < facts.sources.size(); ++i)
        entries.append({facts.sources[i].text, short(kFirstDriverSource + i)});
    return entries;
}

QString SourceKeyword(const PrinterFacts& facts, short code)
{
    const int index = code - kFirstDriverSource;
    // A code outside the list gives an empty string, which OfferedSource turns into automatic and
    // JobOptions into no source pair.
    return index >= 0 && index < facts.sources.size() ? facts.sources[index].keyword : QString();
}

short OfferedSource(const PrinterFacts& facts, short code)
{
    return SourceKeyword(facts, code).isEmpty() ? kSourceAutomatic : code;
}

OptionChoices CPrinterOptionStore::Load(const QString& printer)
{
    OptionChoices chosen;
    CRegistry registry;
    if (registry.OpenAppKey(false, poSection(printer), HKEY_CURRENT_USER) != 0)
        return chosen;
    QStringList names;
    registry.RegGetValueNames(names);
    for (const QString& name : names)
        chosen.insert(name, registry.RegGetString(name, QString()));
    registry.CloseKey();
    return chosen;
}

void CPrinterOptionStore::Save(const QString& printer, const PrinterFacts& facts, const OptionChoices& chosen)
{
    CRegistry registry;
    if (registry.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0) {
        // The whole section goes first, because the loop below skips defaults: a choice set back
        // to the default would otherwise keep its old stored value.
        registry.DeleteTree(poSection(printer));
        registry.CloseKey();
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const PrinterOption* option = poFind(facts, it.key());
        if (option && it.value() != option->defaultChoice && poOffers(*option, it.value()))
            registry.WriteProfileString(poSection(printer), it.key(), it.value());
    }
}

namespace {

QString poChoiceText(const PrinterOption& option, const QString& keyword)
{
    for (const OptionChoice& c : option.choices)
        if (c.keyword == keyword)
            return c.text;
    // A choice the driver does not list is shown by its keyword.
    return keyword;
}

}  // namespace

QList<LackingChoice> LackingChoices(const PrinterFacts& facts, const OptionChoices& chosen)
{
    QList<LackingChoice> lacking;
    for (const PrinterOption& option : facts.options) {
        const auto it = chosen.constFind(option.keyword);
        // Only options the user has chosen are looked at; a default that is lacking is not
        // reported. The entry names the option, the choice, the missing equipment and the default
        // choice, in that order.
        if (it != chosen.cend() && option.lacking.contains(*it))
            lacking.append({option.text, poChoiceText(option, *it), option.lacking.value(*it),
                            poChoiceText(option, option.defaultChoice)});
    }
    return lacking;
}

OptionChoices WithoutLacking(const PrinterFacts& facts, const OptionChoices& chosen)
{
    OptionChoices kept = chosen;
    // Walking the options and not the map makes erasing harmless to the loop; choices for keywords
    // the driver does not list stay in the result.
    for (const PrinterOption& option : facts.options) {
        const auto it = kept.find(option.keyword);
        if (it != kept.end() && option.lacking.contains(*it))
            kept.erase(it);
    }
    return kept;
}

QList<QPair<QString, QString>> JobOptions(const PrinterFacts& facts, const OptionChoices& chosen, short source)
{
    QList<QPair<QString, QString>> options;
    for (const PrinterOption& option : facts.options) {
        const auto it = chosen.constFind(option.keyword);
        if (it != chosen.cend() && poOffers(option, *it) && !option.lacking.contains(*it))
            options.append({option.keyword, *it});
    }
    // The source is added separately because it is kept in facts.sources, not among the options.
    const QString slot = SourceKeyword(facts, source);
    if (!slot.isEmpty())
        options.append({QString::fromLatin1(kSourceOption), slot});
    return options;
}

}  // namespace zor::printing
