/*
 * Prepares the choice of competitions to import and afterwards cuts the file's list down to the
 * chosen ones. The constructor filters by tournament kind, fills the request's lines and marks
 * those the tournament already has; Apply turns the chosen lines back into entries of the list.
 * m_records links the two, giving for each line its index in the caller's list, so that list must
 * stay alive and unchanged in between.
 */
#include "exchange/XmlImportCompChoice.h"

#include "exchange/XmlVocabulary.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/names/ClassNames.h"

#include <algorithm>

namespace {

bool isTeamType(const CompetitionParam& p)
{
    return CXmlVocabulary::CompTypeCode(p.Type) == COMP_TYPE_TEAM;
}

QString lastWord(const QString& text)
{
    return text.mid(text.lastIndexOf(u' ') + 1);
}

}  // namespace

CXmlImportCompChoice::CXmlImportCompChoice(QList<CompetitionParam>& fileList, int tourneyKind, int docKind,
                                           const QList<CompetitionParam>& own)
    : m_list(fileList), m_nKind(tourneyKind)
{
    m_request.typeButtons = tourneyKind == TOURNEY_KIND_INDIVIDUAL && docKind != DOC_KIND_MINI_CHAMPIONSHIP;
    m_request.hasCompetitions = !own.isEmpty();
    for (int i = 0; i < m_list.size(); ++i) {
        const bool team = isTeamType(m_list[i]);
        // A tournament whose kind is still open lists both sorts.
        if ((tourneyKind == TOURNEY_KIND_INDIVIDUAL && team) || (tourneyKind == TOURNEY_KIND_TEAM && !team))
            continue;
        m_records << i;
        m_request.texts << DisplayText(m_list[i]);
    }
    // Done before the comparison below, so the tournament's own names are matched against the
    // texts as they will be shown.
    NameRangedAsA(m_request.texts);
    for (const CompetitionParam& p : own) {
        const QString text = DisplayText(p);
        for (int line = 0; line < m_request.texts.size(); ++line) {
            // Each own competition claims one free line, so two with the same name mark two lines.
            if (m_request.texts[line].compare(text, Qt::CaseInsensitive) == 0 && !m_request.existing.contains(line)) {
                m_request.existing << line;
                break;
            }
        }
    }
    // The marks were collected in the order of the tournament's competitions; sorting puts them in
    // line order.
    std::sort(m_request.existing.begin(), m_request.existing.end());
}

QString CXmlImportCompChoice::DisplayText(const CompetitionParam& p)
{
    return CClassNames::GetCompetitionName(p.AgeGroup, p.Type, p.TTRRemarks, p.TTRFrom, p.TTRTo);
}

// With "Herren [0-1500] Einzel" and "Herren Einzel", base is "Herren" and the last word "Einzel";
// the plain text's head equals base, so the first becomes "Herren A Einzel". A second text
// starting "Herren [" and ending in "Einzel" prevents this, as both would get the same name.
void CXmlImportCompChoice::NameRangedAsA(QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts[i];
        const qsizetype bracket = text.indexOf(u'[');
        if (bracket < 0)
            continue;
        const QString word = lastWord(text);
        const QString withBracket = text.left(bracket + 1);
        const QString base = text.left(bracket).trimmed();
        bool otherRanged = false;
        bool plain = false;
        for (int j = 0; j < texts.size(); ++j) {
            if (j == i || !texts[j].endsWith(word))
                continue;
            otherRanged = otherRanged || texts[j].startsWith(withBracket, Qt::CaseInsensitive);
            if (texts[j].startsWith(base, Qt::CaseInsensitive)) {
                const qsizetype end = texts[j].indexOf(u'[');
                const QString head = (end >= 0 ? texts[j].left(end) : texts[j].left(texts[j].indexOf(u' '))).trimmed();
                plain = plain || head == base;
            }
        }
        if (!otherRanged && plain)
            texts[i] = base + QStringLiteral(" A ") + word;
    }
}

// Good for one call: it replaces the caller's list, after which m_records no longer fits. An empty
// choice empties the list and leaves the kind as it was.
int CXmlImportCompChoice::Apply(const QList<int>& chosen)
{
    QList<CompetitionParam> kept;
    for (int line : chosen) {
        if (line < 0 || line >= m_records.size())
            continue;
        const CompetitionParam& p = m_list[m_records[line]];
        // While the kind is open, the first valid line chosen settles it.
        if (m_nKind == TOURNEY_KIND_NONE)
            m_nKind = isTeamType(p) ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        kept << p;
    }
    m_list = kept;
    return m_nKind;
}
