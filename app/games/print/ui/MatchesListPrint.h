#pragma once
#include "ui/UiOnly.h"
// The match and result lists of the game lists on the list printout base:
// the games of the chosen competitions, one line each under competition,
// group and round headings. CMatchesListParPrint loads the games, measures
// the widest side, turns the page when the line needs it, breaks the pages
// and draws them; its members name the list (matchlists::ListKind) and its
// print function. The layout itself is printing/MatchListLayout.h.

#include "games/print/MatchListLayout.h"
#include "competitions/print/ui/ListPrint.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class CZorDoc;
class QWidget;

class CMatchesListParPrint : public CListPrint
{
public:
    ~CMatchesListParPrint() override;

    // The competitions of the game list's filter: (name, ID).
    void SetCompetitions(const QList<QPair<QString, long>>& competitions);
    // The print command of the list (its print function and dialog titles).
    virtual unsigned PrintCommand() const = 0;

    bool PreparePrinting(CPrintInfo* info) override;
    // Pages for the settings; 0 when no game is listed (nothing is printed).
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;
    void EndPrinting(CDC* dc, CPrintInfo* info) override;

    // What the last page count worked out.
    const QList<matchlists::ListedGame>& Games();
    const matchlists::LineLayout& Layout() const { return m_layout; }
    const QList<matchlists::PageSpan>& Pages() const { return m_pages; }

protected:
    CMatchesListParPrint(CZorDoc* doc, matchlists::ListKind kind);
    // The games of the list (loaded on first need).
    virtual QList<matchlists::ListedGame> CreateMatchesSet();

    CZorDoc* m_pGamesDoc;
    matchlists::LineLayout m_layout;
    QList<QPair<QString, long>> m_competitions;
    std::unique_ptr<QList<matchlists::ListedGame>> m_games;
    QList<matchlists::PageSpan> m_pages;
    QList<int> m_extra;  // what each game takes beyond its line
};

// The match list: every game with both sides.
class CMatchesListPrint : public CMatchesListParPrint
{
public:
    explicit CMatchesListPrint(CZorDoc* doc) : CMatchesListParPrint(doc, matchlists::ListKind::Games) {}
    QString GetClassName() const override { return QStringLiteral("CMatchesListPrint"); }
    unsigned PrintCommand() const override;
};

// The result lists: finished games only.
class CMatchResultsPrint : public CMatchesListParPrint
{
public:
    unsigned PrintCommand() const override;

protected:
    using CMatchesListParPrint::CMatchesListParPrint;
};

// Results of individual tournaments: sides with their clubs, result, set scores.
class CGameResultsPrint : public CMatchResultsPrint
{
public:
    explicit CGameResultsPrint(CZorDoc* doc) : CMatchResultsPrint(doc, matchlists::ListKind::GameResults) {}
    QString GetClassName() const override { return QStringLiteral("CGameResultsPrint"); }

protected:
    // The set columns follow the listed competitions' winning sets.
    QList<matchlists::ListedGame> CreateMatchesSet() override;
};

// Results of team tournaments: teams, result and set count.
class CTeamResultsPrint : public CMatchResultsPrint
{
public:
    explicit CTeamResultsPrint(CZorDoc* doc) : CMatchResultsPrint(doc, matchlists::ListKind::TeamResults) {}
    QString GetClassName() const override { return QStringLiteral("CTeamResultsPrint"); }
};

namespace matchlists {

// The printout of a game list's list command: the match list, or the result
// list of the tournament's kind.
std::unique_ptr<CMatchesListParPrint> MakeListPrintout(CZorDoc* doc, bool resultList);

// Prints (or previews) the list for the chosen competitions through the
// printing subsystem; printout keeps the object for the preview. False when
// nothing was printed (no game listed, cancelled).
bool PrintGameList(QWidget* view, CZorDoc* doc, bool resultList, const QList<QPair<QString, long>>& competitions,
                   bool preview, std::unique_ptr<CMatchesListParPrint>& printout);

}  // namespace matchlists
