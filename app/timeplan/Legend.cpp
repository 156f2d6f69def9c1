/*
 * Loads and stores what the time plan's legend shows: the competitions' abbreviations in the
 * database, the font and colours in the profile. Read fills lists that share one index per
 * competition and sets the basis that Store checks before writing, so Read has to come first.
 * Store writes the profile only after the database part has succeeded.
 */
#include "timeplan/Legend.h"

#include "timeplan/GameLabel.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "dao/DaoRecordset.h"

#include <memory>

namespace zor::timeplan {

namespace {

const QString kSection = QStringLiteral("ViewTimePlan");

}  // namespace

LegendRequest CTimePlanLegend::Read()
{
    LegendRequest legend;
    CCompetitionsSet comps(m_doc, m_doc->GetDatabase());
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const QString made = CGameLabel::MakeAbbreviation(comps.m_Name);
        legend.ids << int(comps.m_ID);
        legend.names << comps.m_Name;
        legend.made << made;
        legend.abbreviations << (comps.IsFieldNull(&comps.m_Abbreviation) ? made : comps.m_Abbreviation);
    }
    // A competition deleted meanwhile is skipped at the store: it keeps its shown text in the basis.
    CDaoDatabase* db = m_doc->GetDatabase();
    auto seen = std::make_shared<QHash<long, QString>>();
    // The first run that finds competitions records them in seen, which copies of the function
    // share; later runs report just those competitions, so one added meanwhile does not count as a
    // change. The "-" and "=" marks keep a null abbreviation apart from a stored text, even a
    // stored "-".
    m_basis = zor::kit::CQuestionBasis([db, seen] {
        QHash<long, QString> now;
        CDaoRecordset rs(db);
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, Abbreviation FROM Competitions"));
        for (; !rs.IsEOF(); rs.MoveNext())
            now.insert(rs.GetFieldValue(QStringLiteral("ID")).ToLong(),
                       rs.GetFieldValue(QStringLiteral("Name")).ToString() + QLatin1Char('\n') +
                           (rs.GetFieldValue(QStringLiteral("Abbreviation")).IsNull()
                                ? QStringLiteral("-")
                                : QLatin1Char('=') + rs.GetFieldValue(QStringLiteral("Abbreviation")).ToString()));
        if (seen->isEmpty())
            *seen = now;
        QStringList rows;
        for (auto it = seen->cbegin(); it != seen->cend(); ++it)
            rows << QString::number(it.key()) + QLatin1Char(':') + now.value(it.key(), it.value());
        // A QHash has no fixed order; unsorted, equal data could give different texts and look
        // like a change.
        rows.sort();
        return rows.join(QLatin1Char(','));
    });
    CRegistry reg;
    legend.smallFont = reg.GetProfileInt(kSection, QStringLiteral("SmallFont"), 1) ? 1 : 0;
    // In the 0x00BBGGRR layout the default 65280 is 0x00FF00, green, and 255 below is red.
    legend.markColour = int(reg.GetProfileInt(kSection, QStringLiteral("MarkColor"), 65280));
    legend.blockColour = int(reg.GetProfileInt(kSection, QStringLiteral("BlockColor"), 255));
    return legend;
}

bool CTimePlanLegend::Store(const LegendRequest& legend, zor::kit::CBasisRun& run)
{
    bool written = true;
    const bool held = zor::kit::WriteOnBasis(
        m_doc->GetDatabase(), m_basis,
        [&](CDaoTransaction& trans) {
            // Set again here so that a failure in one run of the function does not stick to a
            // following one.
            written = true;
            for (int i = 0; i < legend.ids.size() && i < legend.abbreviations.size(); ++i) {
                CCompetitionsSet comp(m_doc, m_doc->GetDatabase());
                comp.m_strFilter = QStringLiteral("ID = %1").arg(legend.ids.at(i));
                comp.Open();
                if (comp.IsEOF())
                    continue;
                // Trimmed before the cut, so leading blanks use up none of the eight characters: "
                // Herren E1" is stored as "Herren E".
                const QString text = legend.abbreviations.at(i).trimmed().left(kMaxAbbreviation);
                // An empty entry matches only a null field. A text that Read made from the name
                // differs from null, so handing it back unchanged stores it, and it then no longer
                // follows a renamed competition.
                const bool same = text.isEmpty()
                                      ? comp.IsFieldNull(&comp.m_Abbreviation)
                                      : !comp.IsFieldNull(&comp.m_Abbreviation) && comp.m_Abbreviation == text;
                if (same)
                    continue;
                comp.Edit();
                // One refused edit takes back the competitions already written in this pass;
                // written carries the failure out, as the function returns nothing.
                if (!comp.IsEditing()) {
                    written = false;
                    trans.Rollback();
                    return;
                }
                // An emptied abbreviation falls back to the one made from the name.
                if (text.isEmpty())
                    comp.SetNull(comp.m_Abbreviation);
                else
                    comp.SetValue(comp.m_Abbreviation, text);
                comp.Update();
            }
        },
        run);
    if (!held || !written)
        return false;
    CRegistry reg;
    reg.WriteProfileInt(kSection, QStringLiteral("SmallFont"), legend.smallFont ? 1 : 0);
    reg.WriteProfileInt(kSection, QStringLiteral("MarkColor"), legend.markColour);
    reg.WriteProfileInt(kSection, QStringLiteral("BlockColor"), legend.blockColour);
    return true;
}

}  // namespace zor::timeplan
