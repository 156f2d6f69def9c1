#include "drawview/DrawBasis.h"

#include "drawfields/FieldRows.h"
#include "drawfields/FieldTypes.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/drawview.h"

#include <algorithm>

using zor::draw::ValueOf;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {
QList<long> participantsOf(const QList<FieldElem>& positions)
{
    QList<long> ids;
    ids.reserve(positions.size());
    for (const FieldElem& p : positions)
        ids << p.participant;
    return ids;
}
}  // namespace

void CDrawBasis::Read(long compID, const QList<FieldElem>& places)
{
    m_compID = compID;
    m_entries = readEntries();
    m_games = readGames();
    m_places = participantsOf(places);
}

void CDrawBasis::Clear()
{
    m_compID = 0;
    m_entries.clear();
    m_games.clear();
    m_places.clear();
}

bool CDrawBasis::DrawnSince(const QList<FieldElem>& positions) const
{
    return m_compID != 0 && participantsOf(positions) != m_places;
}

QHash<long, CDrawBasis::Entry> CDrawBasis::readEntries() const
{
    QHash<long, Entry> entries;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext())
        entries.insert(rows.m_ID, Entry{rows.m_Name, ValueOf(rows, rows.m_Present) != 0,
                                        ValueOf(rows, rows.m_OnWaitingList) != 0});
    return entries;
}

QStringList CDrawBasis::readGames() const
{
    QStringList games;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    if (ids.isEmpty())
        return games;
    CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("SubCompID In (%1)").arg(ids.join(QStringLiteral(", "))));
    for (; !rows.IsEOF(); rows.MoveNext())
        games << QStringLiteral("%1:%2:%3:%4:%5:%6")
                     .arg(QString::number(rows.m_ID), QString::number(ValueOf(rows, rows.m_SubCompID)),
                          QString::number(rows.m_Round), QString::number(rows.m_MatchNum),
                          QString::number(ValueOf(rows, rows.m_RefID1)), QString::number(ValueOf(rows, rows.m_RefID2)));
    std::sort(games.begin(), games.end());
    return games;
}

QStringList CDrawBasis::Changes(const QList<FieldElem>& positions) const
{
    QStringList changes;
    if (!m_compID || !m_pDoc)
        return changes;
    const QHash<long, Entry> now = readEntries();
    for (const FieldElem& p : positions) {
        if (p.participant <= 0)
            continue;
        const auto row = now.constFind(p.participant);
        if (row == now.constEnd()) {
            const auto seen = m_entries.constFind(p.participant);
            const QString name = seen != m_entries.constEnd() ? seen->name : QString::number(p.participant);
            changes << zor::FormatString(IDS_DRAWVIEW_ENTRY_REMOVED, name);
        } else if (!row->present) {
            changes << zor::FormatString(IDS_DRAWVIEW_ENTRY_ABSENT, row->name);
        } else if (row->waiting) {
            changes << zor::FormatString(IDS_DRAWVIEW_ENTRY_WAITING, row->name);
        }
    }
    for (auto row = now.constBegin(); row != now.constEnd(); ++row) {
        if (!row->Drawable())
            continue;
        const auto seen = m_entries.constFind(row.key());
        if (seen == m_entries.constEnd() || !seen->Drawable())
            changes << zor::FormatString(IDS_DRAWVIEW_ENTRY_ADDED, row->name);
    }
    if (readGames() != m_games)
        changes << zor::LoadString(IDS_DRAWVIEW_GAMES_CHANGED);
    return changes;
}

}  // namespace zor::drawview
