/*
 * Checks and normalises the texts typed into competition cells and builds competition names from
 * class, type, part and stage. The functions keep no state and work on their arguments and the
 * string table alone. Checks answer with a Refusal or a bool, and the Normalize functions change
 * their argument only when they accept it. A fee has two forms, with a comma for the cell and with
 * a point for storage, both resting on feeAmount.
 */
#include "competitions/view/CompCellRules.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/names/ClassGroups.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/tournament.h"
#include "foundation/names/ClassNames.h"

namespace compview {

// The position is the meaning: FormNames picks a text by the stored type number, so reordering the
// list would give competitions the wrong names.
QStringList TypeTexts()
{
    return {zor::LoadString(IDS_SINGLES), zor::LoadString(IDS_DOUBLES), zor::LoadString(IDS_MIXED),
            zor::LoadString(IDS_TEAM)};
}

QStringList PlayModeTexts()
{
    return {zor::LoadString(IDS_PLAY_MODE_KO), zor::LoadString(IDS_PLAY_MODE_GROUPS),
            zor::LoadString(IDS_PLAY_MODE_DOUBLE_KO), zor::LoadString(IDS_PLAY_MODE_SWISS)};
}

int IndexOfText(const QStringList& texts, const QString& text)
{
    return int(texts.indexOf(text));
}

Refusal CheckStagePart(const QString& name)
{
    // A name without a stage part has nothing to check and is accepted.
    const QString part = CClassNames::GetPartCompName(name);
    if (part.isEmpty())
        return {};
    // "2. Zwischenrunde": a number, a point and a blank before the word.
    const QString word = !part.isEmpty() && part.at(0).isDigit() ? part.mid(3) : part;
    for (unsigned id : {IDS_PRELIMINARY_ROUND, IDS_COMPVIEW_STAGE_FINAL, IDS_COMPVIEW_STAGE_INTER})
        if (word == zor::LoadString(id))
            return {};
    return {IDS_COMPVIEW_BAD_STAGE, part};
}

Refusal CheckNameClash(const QString& name, const QList<NameRow>& others, bool partShown,
                       const std::optional<QString>& editedPart)
{
    for (const NameRow& row : others) {
        if (row.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Without the part column the user could not tell two equal names apart, so the name alone
        // decides.
        if (!partShown)
            return {IDS_COMPVIEW_NAME_EXISTS, name};
        if (!editedPart)
            continue;
        // Same name and same part is a clash, also when both parts are empty; the same name with
        // parts "A" and "B" is allowed.
        if (editedPart->compare(row.part, Qt::CaseInsensitive) == 0)
            return {IDS_COMPVIEW_NAME_EXISTS, row.part.isEmpty() ? name : name + QStringLiteral(", ") + row.part};
    }
    return {};
}

bool NormalizeWinSets(QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // toInt alone would also take a sign such as "+3". The 0 is let through for leading zeros;
    // "23" passes here and fails the range below.
    for (QChar c : t)
        if (c != u'0' && c != u'2' && c != u'3' && c != u'4')
            return false;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok || value < 2 || value > 4)
        return false;
    text = QString::number(value);
    return true;
}

namespace {
// The amount of a fee text, or none when it is not digits with at most one separator.
std::optional<double> feeAmount(const QString& text)
{
    int separators = 0, digits = 0;
    for (QChar c : text) {
        if (c == u',' || c == u'.')
            ++separators;
        else if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else
            return std::nullopt;
    }
    // A lone separator has no digit and is refused, and so is any amount of more than nine digits.
    if (separators > 1 || digits == 0 || digits > 9)
        return std::nullopt;
    QString plain = text;
    plain.replace(u',', u'.');
    // ",5" has become ".5" by now and turns into "0.5", which NormalizeFee shows as "0,50".
    if (plain.startsWith(u'.'))
        plain.prepend(u'0');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
}  // namespace

bool NormalizeFee(QString& text)
{
    const QString t = text.trimmed();
    // Blanks alone count as no fee: the cell is emptied and accepted.
    if (t.isEmpty()) {
        text.clear();
        return true;
    }
    const std::optional<double> amount = feeAmount(t);
    if (!amount)
        return false;
    text = QString::number(*amount, 'f', 2).replace(u'.', u',');
    return true;
}

// A text that is no amount gives the same empty result as an empty cell, so a caller who must tell
// them apart calls NormalizeFee first.
QString FeeForStorage(const QString& cell)
{
    const std::optional<double> amount = feeAmount(cell.trimmed());
    return amount ? QString::number(*amount, 'f', 2) : QString();
}

// The value counts only when the result is true: "200" is refused but leaves 200 in it.
bool ParseLimit(const QString& text, int& value)
{
    const QString t = text.trimmed();
    value = 0;
    if (t.isEmpty())
        return true;
    if (t.size() > 3)
        return false;
    // isDigit also accepts the digits of other scripts, hence the second test for plain ASCII.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() >= 128)
            return false;
    value = t.toInt();
    return value >= 1 && value <= kMaxFieldSize;
}

QString SexText(std::optional<int> classSex, int compType)
{
    // The type goes before the class, so a mixed competition gets its text even without one.
    if (compType == COMP_TYPE_MIXED)
        return zor::LoadString(IDS_COMPVIEW_SEX_MIXED);
    if (!classSex)
        return QString();
    switch (*classSex) {
    case 1: return zor::LoadString(IDS_COMPVIEW_SEX_MALE);
    case 0: return zor::LoadString(IDS_COMPVIEW_SEX_FEMALE);
    case 2: return zor::LoadString(IDS_COMPVIEW_SEX_MIXED);
    default: return QString();
    }
}

int PartnerGroup(int group)
{
    if (group < 0 || group > 11)
        return -1;
    // Flips the lowest bit, which swaps the two codes of a pair: 4 gives 5 and 5 gives 4.
    return group ^ 1;
}

QString FormMixedClassName(const QString& className, const QString& secondClass, int docKind)
{
    QString name = className;
    if (name.contains(u'[') && !secondClass.contains(u'['))
        name = name.left(name.indexOf(u'[')).trimmed();
    // The first word is what gets replaced, or the whole name when it has no blank.
    const qsizetype blank = name.indexOf(u' ');
    QString replaced = blank <= 0 ? name : name.left(blank);
    int group = -1;
    CClassGroups::BuildGroup(name, group, docKind);
    QString replacement;
    switch (group) {
    case 0:
    case 1: replacement = zor::LoadString(IDS_ADULTS); break;
    case 4:
    case 5: replacement = zor::LoadString(IDS_COMPVIEW_SENIORS_MIXED); break;
    case 6:
    case 7: replacement = zor::LoadString(IDS_COMPVIEW_JUNIORS_MIXED); break;
    case 8:
    case 9: {
        // Replacing the word by itself leaves the name unchanged unless a parenthesis follows. In
        // "Foo (abc) B" the parentheses are at 4 and 8, so "abc" is what gives way to the mixed
        // text.
        replacement = replaced;
        const qsizetype open = name.indexOf(u'(', 1);
        if (open > 0) {
            const qsizetype close = name.indexOf(u')', open + 1);
            replaced = close < 0 ? name.mid(open + 1) : name.mid(open + 1, close - open - 1);
            replacement = zor::LoadString(IDS_COMPVIEW_SEX_MIXED);
        }
        break;
    }
    case 2:
    case 3:
    case 10:
    case 11: replacement = zor::LoadString(IDS_YOUTH); break;
    default: return name;  // no group word: the class name as it is
    }
    // QString::replace with an empty search text would insert the replacement between all
    // characters; "()" in the name leads here.
    if (replaced.isEmpty())
        return name;
    return name.replace(replaced, replacement);
}

// The part wins over the stage: with both given, the stage does not appear in the stored name.
QString ComposeName(const QString& common, const QString& part, const QString& stageText)
{
    if (!part.isEmpty())
        return common + QStringLiteral(" (") + part + u')';
    if (!stageText.isEmpty())
        return common + QStringLiteral(" (") + stageText + u')';
    return common;
}

QString NameCell(const QString& common, const QString& stageText)
{
    return stageText.isEmpty() ? common : common + QStringLiteral(" (") + stageText + u')';
}

}  // namespace compview
