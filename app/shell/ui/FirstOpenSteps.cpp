#include "shell/ui/FirstOpenSteps.h"

#include "document/ZorDoc.h"
#include "drawsheets/SheetFonts.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsExSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "games/CompFilter.h"
#include "games/GameColumns.h"
#include "matchadmin/MatchplanParam.h"
#include "placings/ui/ResultsView.h"
#include "print/PainterCanvas.h"
#include "ui/IdleWarmUp.h"
#include "ui/ResourceScript.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zor::shell {

namespace {

// The fonts of a draw sheet in its default layout, each made once as the
// display and the monitor make them (a pixel size on the screen's resolution:
// a font's first use at a size opens its face and makes its engine) and its
// digits and letters drawn once (their glyphs made). One font a step.
class SheetFaces
{
public:
    bool Next()
    {
        if (!m_made) {
            zor::drawsheets::CSheetFonts fonts;
            fonts.Prepare(false, CMatchplanParam());
            for (const zor::canvas::Font& f :
                 {fonts.Title, fonts.Pos, fonts.Name, fonts.Club, fonts.Result, fonts.Set, fonts.Table, fonts.Add,
                  fonts.Game, fonts.Rank, fonts.Foot, fonts.GrpHL, fonts.SetHL, fonts.BoldName, fonts.ClubName}) {
                if (std::find(m_fonts.begin(), m_fonts.end(), f) == m_fonts.end())
                    m_fonts.push_back(f);
            }
            m_made = true;
            return !m_fonts.empty();
        }
        if (m_next >= m_fonts.size())
            return false;
        // As the views lay out and paint: on the screen's resolution.
        QImage probe(8, 8, QImage::Format_ARGB32_Premultiplied);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            probe.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / 0.0254));
            probe.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / 0.0254));
        }
        QPainter painter(&probe);
        zor::canvas::CPainterCanvas canvas(painter);
        canvas.SetFont(m_fonts[m_next++]);
        canvas.Text(QPoint(0, 0), QStringLiteral("0123456789:() ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"),
                    zor::canvas::TextAlign{});
        return m_next < m_fonts.size();
    }

private:
    bool m_made = false;
    std::vector<zor::canvas::Font> m_fonts;
    size_t m_next = 0;
};

// The placings' own faces, one a step, drawn as the view draws them on the screen's resolution: the hint
// shown until an event is chosen, the list's digits and letters, and its headers in bold (measured for the
// columns' widths).
class PlacingsFaces
{
public:
    bool Next()
    {
        QImage probe(8, 8, QImage::Format_ARGB32_Premultiplied);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            probe.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / 0.0254));
            probe.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / 0.0254));
        }
        QPainter painter(&probe);
        const QString text = QStringLiteral("0123456789.:() ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
        switch (m_next++) {
        case 0: CResultsView::DrawChooseHint(painter, QRect(0, 0, 8, 8)); break;
        case 1:
            painter.setFont(QApplication::font("QTreeView"));
            painter.drawText(QPoint(0, 0), text);
            break;
        default: {
            QFont bold = QApplication::font("QHeaderView");
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(QPoint(0, 0), text);
            return false;
        }
        }
        return true;
    }

private:
    int m_next = 0;
};

// The sets the views open first, each with the filter's shape and the sort
// its view opens it with (a filter's numbers do not matter: a plan is kept by
// the filter's shape). A view that opens a set otherwise makes its plan itself.
struct PlannedSet
{
    std::function<std::unique_ptr<CDaoRecordset>(CZorDoc*)> make;
    QString filter;
    QString sort;  // empty: the set's own
};

template <typename Set> PlannedSet Planned(QString filter = {}, QString sort = {})
{
    return {
        [](CZorDoc* doc) -> std::unique_ptr<CDaoRecordset> { return std::make_unique<Set>(doc, doc->GetDatabase()); },
        std::move(filter), std::move(sort)};
}

std::vector<PlannedSet> FirstOpenSets()
{
    using gamelist::ListKind;
    std::vector<PlannedSet> sets{
        // Every view: the competitions; the time plan, draw sheet and monitor: one competition, its groups.
        Planned<CCompetitionsSet>(),
        Planned<CCompetitionsSet>(QStringLiteral("ID = 1")),
        Planned<CSubCompetitionsSet>(),
        Planned<CSubCompetitionsSet>(QStringLiteral("CompID = 1"), QStringLiteral("GroupNum")),
        Planned<CSubCompetitionsSet>(QStringLiteral("CompID = 1"), QStringLiteral("FirstPlace, GroupNum")),
        Planned<CSubCompetitionsSet>(QStringLiteral("ID = 1")),
        Planned<CTablesSet>(),
        // The time plan: its rows' set, the start dates, a competition's entries.
        Planned<CMatches2Set>(QStringLiteral("(OnlyForClickTT = No And Round <> 0) And (ID = 0)"),
                              QStringLiteral("CommonName, TourneyStage, RankOffset, FirstPlace, Sgn(Round) Desc, "
                                             "Abs(Round), GroupNum, MatchNum")),
        Planned<CCompetitionsSet>(QString(), QStringLiteral("StartDate")),
        Planned<CCompPlayersSet>(QStringLiteral("CompID = 1")),
        // The monitor's and the placings' groups, a group's games.
        Planned<CSubCompetitionsExSet>(QStringLiteral("CompID = 1"), QStringLiteral("GroupNum, FirstPlace")),
        Planned<CSubCompetitionsExSet>(QStringLiteral("ID = 1")),
        Planned<CGamesSet>(QStringLiteral("SubCompID = 1")),
        Planned<CGamesSet>(QStringLiteral("SubCompID = 1"),
                           QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc")),
        // The placings: the ranked entries of a competition.
        Planned<CCompParticipantsExSet>(QStringLiteral("ID = 0")),
        Planned<CCompParticipantsExSet>(
            QStringLiteral("(CompID = 1) And Not Rank Is NULL"),
            QStringLiteral("RankOffset, GroupNum, Rank, [GamesOrPointsWon] - [GamesOrPointsLost] Desc, "
                           "[SetsOrGamesWon] - [SetsOrGamesLost] Desc")),
        Planned<CCompetitionsSet>(QString(), QStringLiteral("CommonName, TourneyStage Desc, RankOffset")),
        // The game lists: the competitions' sets to play, then each list.
        Planned<CCompetitionsSet>(QString(), QStringLiteral("WinSets Desc")),
        Planned<CCompetitionsSet>(QStringLiteral("DevWinSetsCnt Is Not NULL"), QStringLiteral("DevWinSetsCnt Desc")),
        // The participants.
        Planned<CClassesSet>(QString(), QStringLiteral("Name")),
        Planned<CClubsSet>(),
        Planned<CTeamsSet>(QString(), QStringLiteral("Name")),
        Planned<CPersonsSet>(QString(), QStringLiteral("Name, PreName")),
    };
    for (ListKind kind : {gamelist::Callable, gamelist::Current, gamelist::Finished})
        sets.push_back(Planned<CMatchesExSet>(gamelist::FilterState(kind).Criteria(), gamelist::BaseSort(kind)));
    return sets;
}

// One set's plan a step, on the connection of the file opened; a file
// closed meanwhile ends the step.
class SetPlans
{
public:
    explicit SetPlans(CZorDoc& doc) : m_doc(&doc), m_sets(FirstOpenSets()) {}

    bool Next()
    {
        if (!m_doc || !m_doc->GetDatabase() || m_next >= m_sets.size())
            return false;
        const PlannedSet& p = m_sets[m_next++];
        try {
            std::unique_ptr<CDaoRecordset> set = p.make(m_doc);
            if (!p.filter.isEmpty())
                set->m_strFilter = p.filter;
            if (!p.sort.isEmpty())
                set->m_strSort = p.sort;
            set->PlanOpen();
        } catch (const std::exception&) {
            // The view's own open meets the same fault and says so.
        }
        return m_next < m_sets.size();
    }

private:
    QPointer<CZorDoc> m_doc;
    std::vector<PlannedSet> m_sets;
    size_t m_next = 0;
};

}  // namespace

void AddFileSteps(zor::IdleWarmUp& warmUp, CZorDoc& doc)
{
    warmUp.Add(QStringLiteral("record-set plans"), [plans = std::make_shared<SetPlans>(doc)] { return plans->Next(); });
}

void AddFirstOpenSteps(zor::IdleWarmUp& warmUp)
{
    warmUp.Add(QStringLiteral("resource scripts"), [] { return zor::Resources().ParseNextDeferred(); });
    warmUp.Add(QStringLiteral("sheet fonts"), [faces = std::make_shared<SheetFaces>()] { return faces->Next(); });
    warmUp.Add(QStringLiteral("placings faces"), [faces = std::make_shared<PlacingsFaces>()] { return faces->Next(); });
}

}  // namespace zor::shell
