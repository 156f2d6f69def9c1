#include "shell/ui/FirstOpenSteps.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetRounds.h"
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
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchplanParam.h"
#include "players/PrintCommandRules.h"
#include "print/PainterCanvas.h"
#include "ui/IdleWarmUp.h"
#include "ui/ResourceScript.h"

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

// The fonts of the draw sheet's display in the layouts it reads (each kind of
// sheet and competition at the stored zoom, as the user set them), each made
// once as the display makes it (a pixel size on the screen's resolution: a
// font's first use at a size opens its face and makes its engine) and its
// digits and letters drawn once (their glyphs made). One font a step.
class SheetFaces
{
public:
    bool Next()
    {
        if (!m_made) {
            for (const CMatchplanParam& layout : displayLayouts()) {
                zor::drawsheets::CSheetFonts fonts;
                fonts.Prepare(false, layout);
                for (const zor::canvas::Font& f :
                     {fonts.Title, fonts.Pos, fonts.Name, fonts.Club, fonts.Result, fonts.Set, fonts.Table, fonts.Add,
                      fonts.Game, fonts.Rank, fonts.Foot, fonts.GrpHL, fonts.SetHL, fonts.BoldName, fonts.ClubName}) {
                    if (std::find(m_fonts.begin(), m_fonts.end(), f) == m_fonts.end())
                        m_fonts.push_back(f);
                }
            }
            m_made = true;
            return !m_fonts.empty();
        }
        if (m_next >= m_fonts.size())
            return false;
        // As the views lay out and paint: on the screen's resolution, onto an
        // opaque surface as a window's (the glyphs' format follows it).
        QImage probe(8, 8, QImage::Format_RGB32);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            probe.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / 0.0254));
            probe.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / 0.0254));
        }
        QPainter painter(&probe);
        zor::canvas::CPainterCanvas canvas(painter);
        const QFont font = canvas.QtFont(m_fonts[m_next++]);
        painter.setFont(font);
        // A glyph is made once per quarter pixel it starts at: each quarter once.
        static const QString kProbe = QStringLiteral(
            "0123456789:()-./,' ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz \u00e4\u00f6\u00fc\u00c4\u00d6"
            "\u00dc\u00df");
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(QPointF(quarter / 4.0, 0), kProbe);
        return m_next < m_fonts.size();
    }

private:
    // As the display reads its layout for a sheet (zoom as its window keeps it).
    static std::vector<CMatchplanParam> displayLayouts()
    {
        CRegistry reg;
        const int stored =
            int(reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("PlanSizeDisplay"), 100));
        const int zoom = stored <= 2 ? 100 : stored;
        std::vector<CMatchplanParam> layouts;
        for (int kind :
             {CMatchplanParam::kGroups, CMatchplanParam::kKo, CMatchplanParam::kDoubleKo, CMatchplanParam::kSwiss})
            for (int type : {CMatchplanParam::kSingle, CMatchplanParam::kDouble, CMatchplanParam::kMixed,
                             CMatchplanParam::kTeam}) {
                CMatchplanParam layout;
                layout.ReadParam(kind, type, CMatchplanParam::kDisplay, zoom, 0);
                zor::drawsheets::GuardLayout(layout);
                layouts.push_back(layout);
            }
        return layouts;
    }

    bool m_made = false;
    std::vector<zor::canvas::Font> m_fonts;
    size_t m_next = 0;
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

// The statements the views prepare themselves at their first open (a
// prepared statement is kept by its text on the connection): the draw sheet's
// round choosers over a competition with groups, the participants' print
// commands' checks. One view's a step; each only reads.
class ViewStatements
{
public:
    explicit ViewStatements(CZorDoc& doc) : m_doc(&doc) {}

    bool Next()
    {
        if (!m_doc || !m_doc->GetDatabase())
            return false;
        try {
            if (m_next == 0)
                sheetRounds();
            else
                participantsChecks();
        } catch (const std::exception&) {
            // The view's own open meets the same fault and says so.
        }
        return ++m_next < 2;
    }

private:
    void sheetRounds()
    {
        long compID = 0;
        {
            zor::dao::Statement first = m_doc->GetDatabase()->GetConnection().Prepare(
                QStringLiteral("SELECT CompID FROM SubCompetitions ORDER BY CompID LIMIT 1"));
            if (!first.Step())
                return;
            compID = long(first.Int64(0));
        }
        zor::drawsheets::CMatchPlanData data;
        data.facts.m_PlayMode = zor::drawsheets::kGroupPlan;
        zor::drawsheets::CSheetRounds rounds(m_doc, data);
        rounds.GetMaxGroupRoundCount(compID, 0);
        rounds.GetCurrentRound(compID, 0, false);
        rounds.GetCurrentRound(compID, 0, true);
    }

    void participantsChecks()
    {
        players::print::HasLateEntries(m_doc, m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM);
        players::print::HasCompetitions(m_doc);
        players::print::HasSinglesCompetition(m_doc);
    }

    QPointer<CZorDoc> m_doc;
    int m_next = 0;
};

}  // namespace

void AddFileSteps(zor::IdleWarmUp& warmUp, CZorDoc& doc)
{
    warmUp.Add(QStringLiteral("record-set plans"), [plans = std::make_shared<SetPlans>(doc)] { return plans->Next(); });
    warmUp.Add(QStringLiteral("view statements"),
               [statements = std::make_shared<ViewStatements>(doc)] { return statements->Next(); });
}

void AddFirstOpenSteps(zor::IdleWarmUp& warmUp)
{
    warmUp.Add(QStringLiteral("resource scripts"), [] { return zor::Resources().ParseNextDeferred(); });
    warmUp.Add(QStringLiteral("sheet fonts"), [faces = std::make_shared<SheetFaces>()] { return faces->Next(); });
}

}  // namespace zor::shell
