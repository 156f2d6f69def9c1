#pragma once
// The winner list: for every finished event (a final stage with its loser
// competitions, one name up to the first "(") the best places with their
// names, as plain data; its text file, its pages and its drawing on the
// canvas. Each place keeps a list of its names, so entrants sharing a place
// print on consecutive lines whatever order the place ranges are read in.

#include "canvas/Canvas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CZorDocument;

namespace zor::placings {

struct WinnerLine
{
    int place = 0;
    QString name;
    // "%2d. %s"
    QString Text() const;
};

struct WinnerEvent
{
    QString name;
    QMap<int, QStringList> places;  // place -> names, in the order read
    // The lines of the places up to maxRank, ties on consecutive lines.
    QList<WinnerLine> Lines(int maxRank) const;
};

class CWinnerList
{
public:
    // The event of a competition name: up to its first "(", trailing blanks removed.
    static QString EventName(const QString& compName);
    // Adds a competition's placed entries (rank, name) with its place offset.
    void Add(const QString& compName, int rankOffset, const QList<QPair<int, QString>>& ranked);
    // The competitions of the list: finished, without a follow-up stage.
    static QString Criteria();
    // Finished competitions without a follow-up, by name, with their placed entries.
    void Read(CZorDocument& doc);
    void Clear();

    const QList<WinnerEvent>& Events() const { return m_events; }
    // Indices of the shown events in display order; all after a rebuild.
    const QList<int>& Shown() const { return m_shown; }
    // Shows the events of these names, in this order (unknown names are skipped).
    void ShowOnly(const QStringList& names);
    QStringList EventNames() const;

    // The text file: the tournament's name, a blank line, then each shown
    // event's name, its lines and a blank line.
    QByteArray Text(const QString& tourneyName, int maxRank) const;

private:
    QList<WinnerEvent> m_events;
    QList<int> m_shown;
};

// One thing drawn: an event's title or one of its lines.
struct WinnerItem
{
    bool title = false;
    int event = 0;
    WinnerLine line;
    bool lastOfEvent = false;  // a line step follows
};
using WinnerPage = QList<WinnerItem>;

// The pages of a printout: linesPerPage lines a page; a title takes two, a
// place one and the end of an event one. A title that does not fit starts a
// new page; an event whose lines run over continues on the next page under
// its title again.
QList<WinnerPage> PaginateWinnerList(const CWinnerList& list, int maxRank, int linesPerPage = 48);

// Steps of the drawing (device pixels on screen, 0.1 mm on paper).
struct WinnerMetrics
{
    int rankRight = 70;
    int nameLeft = 80;
    int titleStep = 100;
    int lineStep = 50;
    bool yUp = true;  // 0.1 mm pages: rows at negative y
    zor::canvas::Font titleFont{QStringLiteral("Arial"), 140};
    zor::canvas::Font lineFont{QStringLiteral("Arial"), 120};
    // The printable width from x on: a title or a name that would leave it is
    // shortened with "..." (0: texts whole).
    int width = 0;
};
// Draws the items from (x, y), one line a place; returns the y after them.
int DrawWinnerItems(zor::canvas::ICanvas& canvas, const CWinnerList& list, const WinnerPage& items,
                    const WinnerMetrics& m, int x, int y);

}  // namespace zor::placings
