#include "placings/WinnerList.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

#include "canvas/ReadableSizes.h"
#include "printing/NameLines.h"

#include <algorithm>

namespace zor::placings {

QString WinnerLine::Text() const
{
    return QStringLiteral("%1. %2").arg(QString::number(place).rightJustified(2), name);
}

QList<WinnerLine> WinnerEvent::Lines(int maxRank) const
{
    QList<WinnerLine> lines;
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
    m_events.clear();
    m_shown.clear();
}

void CWinnerList::ShowOnly(const QStringList& names)
{
    m_shown.clear();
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

QList<WinnerPage> PaginateWinnerList(const CWinnerList& list, int maxRank, int linesPerPage,
                                     const std::function<int(const QString& name)>& linesOf)
{
    QList<WinnerPage> pages;
    WinnerPage page;
    int used = 0;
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
        page << WinnerItem{true, index, {}, lines.isEmpty()};
        used += 2;
        for (int i = 0; i < lines.size(); ++i) {
            const int height = linesOf ? std::max(1, linesOf(lines.at(i).name)) : 1;
            if (used + height > linesPerPage) {
                newPage();
                page << WinnerItem{true, index, {}, false};
                used = 2;
            }
            page << WinnerItem{false, index, lines.at(i), i == lines.size() - 1};
            used += height;
        }
        used += 1;
    }
    newPage();
    return pages;
}

QStringList WinnerNameLines(zor::canvas::ICanvas& canvas, const QString& name, int width)
{
    return zor::printing::BreakIntoLines(canvas, name, width);
}

int WinnerLineSize(zor::canvas::ICanvas& canvas, const CWinnerList& list, int maxRank, const WinnerMetrics& m)
{
    QStringList names;
    for (int index : list.Shown())
        for (const WinnerLine& line : list.Events().at(index).Lines(maxRank))
            names << line.name;
    return zor::printing::BreakingSize(canvas, names, m.nameWidth, m.lineFont.tenthsOfPoint,
                                       zor::canvas::kSmallestNameSize, m.lineFont.weight > 500);
}

int DrawWinnerItems(zor::canvas::ICanvas& canvas, const CWinnerList& list, const WinnerPage& items,
                    const WinnerMetrics& m, int x, int y)
{
    using zor::canvas::HAlign;
    const int dir = m.yUp ? -1 : 1;
    for (const WinnerItem& item : items) {
        if (item.title) {
            canvas.SetFont(m.titleFont);
            canvas.Text(x, y, list.Events().at(item.event).name);
            y += dir * m.titleStep;
        } else {
            canvas.SetFont(m.lineFont);
            canvas.TextRight(x + m.rankRight, y, QString::number(item.line.place) + QLatin1Char('.'));
            QStringList parts;
            if (m.nameWidth > 0)
                parts = WinnerNameLines(canvas, item.line.name, m.nameWidth);
            if (parts.isEmpty())
                parts << item.line.name;
            for (const QString& part : parts) {
                canvas.Text(x + m.nameLeft, y, part);
                y += dir * m.lineStep;
            }
        }
        if (item.lastOfEvent)
            y += dir * m.lineStep;
    }
    return y;
}

}  // namespace zor::placings
