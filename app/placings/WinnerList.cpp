/*
 * Collects finished competitions into events and turns them into a UTF-8 text, printed pages or
 * canvas output. Read empties the list and hands each competition's ranked entries to Add, which
 * merges competitions whose names agree before the first bracket. Text and PaginateWinnerList both
 * walk the shown indices and take their rows from WinnerEvent::Lines, so the same maxRank gives
 * the same places in each. Page items name their event by index, so DrawWinnerItems needs the list
 * the pages were made from, with its events unchanged.
 */
#include "placings/WinnerList.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

#include "printing/PageFrame.h"

#include <algorithm>

namespace zor::placings {

QString WinnerLine::Text() const
{
    // Both values go in with one arg call, so a "%1" inside a name is not replaced. Place 3 gives
    // " 3. " and place 12 gives "12. ".
    return QStringLiteral("%1. %2").arg(QString::number(place).rightJustified(2), name);
}

QList<WinnerLine> WinnerEvent::Lines(int maxRank) const
{
    QList<WinnerLine> lines;
    // The map runs in ascending place order, so the first key above maxRank ends the walk. The
    // limit is on places, not rows: places 1, 2, 3, 3 with maxRank 3 give four lines.
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        if (it.key() > maxRank)
            break;
        for (const QString& name : it.value())
            lines << WinnerLine{it.key(), name};
    }
    return lines;
}

QString CWinnerList::EventName(const QString& compName)
{
    const int open = compName.indexOf(QLatin1Char('('));
    // "Singles A (Losers)" becomes "Singles A"; a name that starts with the bracket becomes empty.
    QString name = open >= 0 ? compName.left(open) : compName;
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name;
}

void CWinnerList::Add(const QString& compName, int rankOffset, const QList<QPair<int, QString>>& ranked)
{
    const QString name = EventName(compName);
    int index = -1;
    for (int i = 0; i < m_events.size(); ++i)
        if (m_events.at(i).name == name) {
            index = i;
            break;
        }
    if (index < 0) {
        index = int(m_events.size());
        m_events << WinnerEvent{name, {}};
        // Only a new event is put on display; adding to an event that ShowOnly left out keeps it
        // hidden.
        m_shown << index;
    }
    WinnerEvent& event = m_events[index];
    for (const auto& [rank, who] : ranked)
        event.places[rankOffset + rank] << who;
}

QString CWinnerList::Criteria()
{
    return QStringLiteral("(NextCompID Is Null) And (Status = %1)").arg(COMP_STATUS_FINISHED);
}

void CWinnerList::Read(CZorDocument& doc)
{
    // Cleared before the database check, so a document without a database leaves an empty list,
    // not the old one.
    Clear();
    CDaoDatabase* db = doc.GetDatabase();
    if (!db)
        return;
    CCompetitionsSet comps(&doc, db);
    zor::matchadmin::OpenWhere(comps, Criteria(), QStringLiteral("Name"));
    CCompParticipantsSet entries(&doc, db);
    entries.m_strSort = QStringLiteral("Rank");
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const int offset = comps.IsFieldNull(&comps.m_RankOffset) ? 0 : comps.m_RankOffset;
        entries.m_strFilter = QStringLiteral("CompID = %1 And Not Rank Is NULL").arg(comps.m_ID);
        // One set serves every competition: opened for the first, then queried again with the new
        // filter.
        if (entries.IsOpen())
            entries.Requery();
        else
            entries.Open();
        QList<QPair<int, QString>> ranked;
        for (; !entries.IsEOF(); entries.MoveNext())
            ranked << qMakePair(int(entries.m_Rank), entries.m_Name);
        Add(comps.m_Name, offset, ranked);
    }
}

void CWinnerList::Clear()
{
    // Both go together, because m_shown holds positions in m_events.
    m_events.clear();
    m_shown.clear();
}

void CWinnerList::ShowOnly(const QStringList& names)
{
    m_shown.clear();
    // The outer loop sets the display order: events A, B, C and names C, X, A give 2, 0.
    for (const QString& name : names)
        for (int i = 0; i < m_events.size(); ++i)
            if (m_events.at(i).name == name) {
                m_shown << i;
                break;
            }
}

QStringList CWinnerList::EventNames() const
{
    QStringList names;
    for (const WinnerEvent& e : m_events)
        names << e.name;
    return names;
}

QByteArray CWinnerList::Text(const QString& tourneyName, int maxRank) const
{
    QString text = tourneyName + QStringLiteral("\n\n");
    for (int index : m_shown) {
        const WinnerEvent& e = m_events.at(index);
        text += e.name + QLatin1Char('\n');
        for (const WinnerLine& line : e.Lines(maxRank))
            text += line.Text() + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

QList<WinnerPage> PaginateWinnerList(const CWinnerList& list, int maxRank, int linesPerPage)
{
    QList<WinnerPage> pages;
    WinnerPage page;
    int used = 0;
    // Empty pages are dropped, so the call at the end adds nothing when no event is shown.
    auto newPage = [&] {
        if (!page.isEmpty())
            pages << page;
        page.clear();
        used = 0;
    };
    for (int index : list.Shown()) {
        const QList<WinnerLine> lines = list.Events().at(index).Lines(maxRank);
        if (used + 2 > linesPerPage)
            newPage();
        // An event without lines closes with its title, so the drawing still leaves the gap after
        // it.
        page << WinnerItem{true, index, {}, lines.isEmpty()};
        used += 2;
        for (int i = 0; i < lines.size(); ++i) {
            // With 48 lines a page, an event of 50 places fills page one with its title and 46
            // places; the other four follow a repeated title on page two.
            if (used + 1 > linesPerPage) {
                newPage();
                page << WinnerItem{true, index, {}, false};
                used = 2;
            }
            page << WinnerItem{false, index, lines.at(i), i == lines.size() - 1};
            used += 1;
        }
        used += 1;
    }
    newPage();
    return pages;
}

int DrawWinnerItems(zor::canvas::ICanvas& canvas, const CWinnerList& list, const WinnerPage& items,
                    const WinnerMetrics& m, int x, int y)
{
    // A text that would leave its room is shortened with "...".
    const auto fit = [&canvas](const QString& text, int width) {
        return width > 0 ? players::print::FitToWidth(canvas, text, width) : text;
    };
    // With y up, rows go down by subtracting: from 0, a title and two closing lines at the default
    // steps end at -250, the last 50 being the gap.
    const int dir = m.yUp ? -1 : 1;
    for (const WinnerItem& item : items) {
        if (item.title) {
            canvas.SetFont(m.titleFont);
            canvas.Text(x, y, fit(list.Events().at(item.event).name, m.width));
            y += dir * m.titleStep;
        } else {
            canvas.SetFont(m.lineFont);
            // Right-aligned at rankRight, so the dots of one- and two-digit places stand under
            // each other.
            canvas.TextRight(x + m.rankRight, y, QString::number(item.line.place) + QLatin1Char('.'));
            canvas.Text(x + m.nameLeft, y, fit(item.line.name, m.width > 0 ? m.width - m.nameLeft : 0));
            y += dir * m.lineStep;
        }
        if (item.lastOfEvent)
            y += dir * m.lineStep;
    }
    return y;
}

}  // namespace zor::placings
