/*
 * Builds competition names from a class's name, group, sex and age and the competition's type.
 * FillTemplate puts the group word ($1), age part ($2), type word ($3) and power class ($4) into a
 * template text. BuildCompName does this with the one template TemplateFor settles on,
 * CompNameProposals with a fixed list per group. The user's choice goes to the profile through
 * StoreTemplateChoice and comes back through TemplateFor, as a template number and not as a string
 * id.
 */
#include "competitions/classes/ClassCompNames.h"

#include "competitions/classes/ClassGroupTable.h"

#include "stringids/assistant.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"

namespace classview {

namespace {
// IDS_CLS_NAME_TEMPLATE_n is this base plus n.
constexpr unsigned kTemplateBase = IDS_CLS_NAME_TEMPLATE_1 - 1;
const QString kFormats = QStringLiteral("Formats");

// The first performance letter of the name among "A".."last": "X-" or "X "
// anywhere, else a last word " X".
QString performanceLetter(const QString& name, QChar last)
{
    // The order of the letters decides, not their place in the name: with both "B-" and "A "
    // present the result is "A". "Herren B-Klasse" gives "B".
    for (QChar c = u'A'; c <= last; c = QChar(c.unicode() + 1))
        if (name.contains(QString(c) + u'-') || name.contains(QString(c) + u' '))
            return QString(c);
    // Reached when no letter is followed by a hyphen or blank, as in "Herren C", where the letter
    // ends the name.
    for (QChar c = u'A'; c <= last; c = QChar(c.unicode() + 1))
        if (name.endsWith(QString(u' ') + c))
            return QString(c);
    return QString();
}

bool schuelerName(const QString& name)
{
    return name.contains(zor::LoadString(IDS_CLS_WORD_SCHUELER));
}
}  // namespace

QString GroupWord(const CompNameInput& in)
{
    // Either a mixed class or a mixed competition calls for the common word. Otherwise sex 1 takes
    // the male word and any other value the female one.
    const bool mixed = in.sex == 2 || in.compType == 2;
    auto pick = [&](unsigned male, unsigned female, unsigned both) {
        return zor::LoadString(mixed ? both : (in.sex == 1 ? male : female));
    };
    switch (in.groupCode) {
    case 2:
    case 3:
        // The class's own wording wins here; without that word these groups share the youth words
        // of groups 10 and 11.
        if (schuelerName(in.className))
            return pick(IDS_CLS_WORD_SCHUELER, IDS_CLS_WORD_SCHUELERINNEN, IDS_CLS_WORD_SCHUELER);
        [[fallthrough]];
    case 10:
    case 11: return pick(IDS_CLS_GROUP_BOYS, IDS_CLS_GROUP_GIRLS, IDS_CLS_GROUP_YOUTH);
    case 4:
    case 5: return pick(IDS_CLS_GROUP_SENIORS_M, IDS_CLS_GROUP_SENIORS_W, IDS_CLS_GROUP_SENIORS);
    case 6:
    case 7: return pick(IDS_CLS_GROUP_JUNIORS_M, IDS_CLS_GROUP_JUNIORS_W, IDS_CLS_GROUP_JUNIORS);
    case 8:
    case 9: return pick(IDS_CLS_GROUP_U22_M, IDS_CLS_GROUP_U22_W, IDS_CLS_GROUP_U22);
    default: return pick(IDS_CLS_GROUP_MEN, IDS_CLS_GROUP_WOMEN, IDS_CLS_GROUP_ADULTS);
    }
}

QString AgePart(const CompNameInput& in)
{
    switch (in.groupCode) {
    case 0:
    case 1: return performanceLetter(in.className, u'E');
    case 10:
    case 11:
        if (in.age == 12)
            return QStringLiteral("11-12");
        // The leading blank gives this text the same five characters as "11-12". FillTemplate
        // trims only for its tests, so the blank reaches the name.
        if (in.age == 10)
            return QStringLiteral(" 9-10");
        if (in.age == 8)
            return QStringLiteral(" 0-8");
        // Any other age is treated as in groups 2 and 3: the bare number, or a performance letter
        // when there is no age.
        [[fallthrough]];
    case 2:
    case 3:
        // Padded to two characters: 9 gives " 9", 13 gives "13".
        if (in.age > 0)
            return QString::asprintf("%2d", in.age);
        return performanceLetter(in.className, u'C');
    default: return in.age > 0 ? QString::number(in.age) : QString();
    }
}

QString PowerClass(const QString& className)
{
    const qsizetype at = className.indexOf(u'[');
    return at < 0 ? QString() : className.mid(at);
}

QString TypeWord(int compType)
{
    switch (compType) {
    case 1: return zor::LoadString(IDS_DOUBLES);
    case 2: return zor::LoadString(IDS_MIXED);
    case 3: return zor::LoadString(IDS_TEAM);
    default: return zor::LoadString(IDS_SINGLES);
    }
}

QString FormatsKey(int groupCode)
{
    // Both codes of a pair share one value, so a choice made for group 2 also holds for group 3.
    // Codes not listed share the adult value.
    switch (groupCode) {
    case 2:
    case 3: return QStringLiteral("YouthCompetitions");
    case 4:
    case 5: return QStringLiteral("SeniorCompetitions");
    case 6:
    case 7: return QStringLiteral("JuniorCompetitions");
    case 8:
    case 9: return QStringLiteral("Under22Competitions");
    case 10:
    case 11: return QStringLiteral("MiniCompetitions");
    default: return QStringLiteral("AdultCompetitions");
    }
}

unsigned DefaultTemplate(int groupCode)
{
    return groupCode == 8 || groupCode == 9 ? IDS_CLS_NAME_TEMPLATE_7 : IDS_CLS_NAME_TEMPLATE_9;
}

unsigned TemplateFor(const CompNameInput& in)
{
    const unsigned fallback = DefaultTemplate(in.groupCode);
    // The profile isn't consulted for these names; template 9 is fixed, which matches the single
    // proposal CompNameProposals offers for them.
    if ((in.groupCode == 2 || in.groupCode == 3) && GroupWord(in).contains(zor::LoadString(IDS_CLS_WORD_SCHUELER)))
        return IDS_CLS_NAME_TEMPLATE_9;
    CRegistry reg;
    // The default's own number stands in for a missing value, so an unset profile leads back to
    // the fallback.
    const int stored = reg.GetProfileInt(kFormats, FormatsKey(in.groupCode), TemplateNumberOf(fallback));
    const unsigned id = TemplateIdOfNumber(stored);
    QString text;
    // A stored number need not belong to a usable template; a negative one, or one without text,
    // yields the default.
    if (stored < 0 || !zor::LoadString(id, text) || text.isEmpty())
        return fallback;
    return id;
}

QString RemovePlaceholder(const QString& text, const QString& placeholder)
{
    QString t = text;
    const qsizetype at = t.indexOf(placeholder);
    if (at < 0)
        return t;
    // The blank in front goes first, the one behind only if there is none in front. "$1 $2 $3"
    // without "$2" becomes "$1 $3", and "$2 $1" becomes "$1". Only the first occurrence is
    // removed.
    if (at > 0 && t[at - 1] == u' ')
        t.remove(at - 1, placeholder.size() + 1);
    else if (at + placeholder.size() < t.size() && t[at + placeholder.size()] == u' ')
        t.remove(at, placeholder.size() + 1);
    else
        t.remove(at, placeholder.size());
    return t;
}

QString FillTemplate(const QString& templateText, const CompNameInput& in)
{
    QString t = templateText;
    const QString ageText = AgePart(in);
    const QString power = PowerClass(in.className);
    t.replace(QStringLiteral("$1"), GroupWord(in));
    // Tested after $1 is filled, so an age that the group word or the template already shows isn't
    // repeated.
    if (ageText.trimmed().isEmpty() || t.contains(ageText.trimmed()))
        t = RemovePlaceholder(t, QStringLiteral("$2"));
    // Must happen before the replacements below: replacing with an empty text would leave the
    // neighbouring blank behind.
    if (power.isEmpty())
        t = RemovePlaceholder(t, QStringLiteral("$4"));
    t.replace(QStringLiteral("$2"), ageText);
    t.replace(QStringLiteral("$3"), TypeWord(in.compType));
    t.replace(QStringLiteral("$4"), power);
    return t;
}

QString BuildCompName(const CompNameInput& in)
{
    return FillTemplate(zor::LoadString(TemplateFor(in)), in);
}

QList<NameProposal> CompNameProposals(const CompNameInput& in)
{
    QList<unsigned> ids;
    switch (in.groupCode) {
    case 2:
    case 3:
        if (GroupWord(in).contains(zor::LoadString(IDS_CLS_WORD_SCHUELER)))
            ids = {IDS_CLS_NAME_TEMPLATE_9};
        else
            ids = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_11, IDS_CLS_NAME_TEMPLATE_13,
                   IDS_CLS_NAME_TEMPLATE_24, IDS_CLS_NAME_TEMPLATE_15};
        break;
    case 4:
    case 5:
        ids = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_12, IDS_CLS_NAME_TEMPLATE_13, IDS_CLS_NAME_TEMPLATE_14,
               IDS_CLS_NAME_TEMPLATE_15};
        break;
    case 6:
    case 7:
        // Without an age part a single template is offered to the juniors.
        if (AgePart(in).trimmed().isEmpty())
            ids = {IDS_CLS_NAME_TEMPLATE_9};
        else
            ids = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_11, IDS_CLS_NAME_TEMPLATE_13,
                   IDS_CLS_NAME_TEMPLATE_24, IDS_CLS_NAME_TEMPLATE_15};
        break;
    case 8:
    case 9: ids = {IDS_CLS_NAME_TEMPLATE_7}; break;
    case 10:
    case 11:
        ids = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_23, IDS_CLS_NAME_TEMPLATE_22, IDS_CLS_NAME_TEMPLATE_33,
               IDS_CLS_NAME_TEMPLATE_34};
        break;
    default: ids = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_16, IDS_CLS_NAME_TEMPLATE_10}; break;
    }
    QList<NameProposal> proposals;
    for (unsigned id : ids) {
        const QString name = FillTemplate(zor::LoadString(id), in);
        bool known = false;
        // Templates can fill to the same text, for instance when they differ only in a part that
        // is empty. The first one in the list keeps the name and its id.
        for (const NameProposal& p : proposals)
            known = known || p.name == name;
        if (!known)
            proposals << NameProposal{name, id};
    }
    return proposals;
}

void StoreTemplateChoice(int groupCode, unsigned templateId)
{
    CRegistry reg;
    reg.WriteProfileInt(kFormats, FormatsKey(groupCode), TemplateNumberOf(templateId));
}

unsigned TemplateIdOfNumber(int number)
{
    // Relies on the template ids running without gaps: the base is one below template 1, so number
    // 9 gives the id of template 9.
    return kTemplateBase + unsigned(number);
}

int TemplateNumberOf(unsigned templateId)
{
    return int(templateId - kTemplateBase);
}

}  // namespace classview
