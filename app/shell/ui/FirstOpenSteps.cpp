#include "shell/ui/FirstOpenSteps.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetRounds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompParticipantsExSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/EntryNames.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "games/CompFilter.h"
#include "games/GameColumns.h"
#include "matchadmin/MatchplanParam.h"
#include "players/PrintCommandRules.h"
#include "placings/ui/ResultsView.h"
#include "print/PainterCanvas.h"
#include "runtime/HeapRoom.h"
#include "ui/DialogUnits.h"
#include "ui/IdleWarmUp.h"
#include "ui/ResourceScript.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zor::shell {

namespace {

// The stored layouts of every kind of sheet and competition for a device at
// a zoom, as the views read them.
std::vector<CMatchplanParam> StoredLayouts(int device, int zoom)
{
    std::vector<CMatchplanParam> layouts;
    for (int kind :
         {CMatchplanParam::kGroups, CMatchplanParam::kKo, CMatchplanParam::kDoubleKo, CMatchplanParam::kSwiss})
        for (int type :
             {CMatchplanParam::kSingle, CMatchplanParam::kDouble, CMatchplanParam::kMixed, CMatchplanParam::kTeam}) {
            CMatchplanParam layout;
            layout.ReadParam(kind, type, device, zoom, 0);
            zor::drawsheets::GuardLayout(layout);
            layouts.push_back(layout);
        }
    return layouts;
}

// The distinct fonts a drawing of these layouts makes.
std::vector<zor::canvas::Font> LayoutFonts(const std::vector<CMatchplanParam>& layouts)
{
    std::vector<zor::canvas::Font> made;
    for (const CMatchplanParam& layout : layouts) {
        zor::drawsheets::CSheetFonts fonts;
        fonts.Prepare(false, layout);
        for (const zor::canvas::Font& f :
             {fonts.Title, fonts.Pos, fonts.Name, fonts.Club, fonts.Result, fonts.Set, fonts.Table, fonts.Add,
              fonts.Game, fonts.Rank, fonts.Foot, fonts.GrpHL, fonts.SetHL, fonts.BoldName, fonts.ClubName}) {
            if (std::find(made.begin(), made.end(), f) == made.end())
                made.push_back(f);
        }
    }
    return made;
}

// The draw sheet's display: its layouts at the zoom its window keeps.
std::vector<zor::canvas::Font> DisplayFonts()
{
    CRegistry reg;
    const int stored = int(reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("PlanSizeDisplay"), 100));
    return LayoutFonts(StoredLayouts(CMatchplanParam::kDisplay, stored <= 2 ? 100 : stored));
}

// The monitor: its layouts, each font also at every smaller size down to the
// sheet's readable floor, since fitting a sheet to the screen shrinks them by
// its rows (half a point a size: every pixel size on the way).
std::vector<zor::canvas::Font> MonitorFonts()
{
    std::vector<zor::canvas::Font> sizes;
    for (const zor::canvas::Font& f : LayoutFonts(StoredLayouts(CMatchplanParam::kMonitor, 100)))
        for (int tenths = f.tenthsOfPoint; tenths >= zor::drawsheets::kTextFloor; tenths -= 5) {
            zor::canvas::Font smaller = f;
            smaller.tenthsOfPoint = tenths;
            if (std::find(sizes.begin(), sizes.end(), smaller) == sizes.end())
                sizes.push_back(smaller);
        }
    return sizes;
}

// The fonts as a canvas on the screen makes them.
std::vector<QFont> OnScreen(zor::canvas::CPainterCanvas& canvas, const std::vector<zor::canvas::Font>& fonts)
{
    std::vector<QFont> made;
    made.reserve(fonts.size());
    for (const zor::canvas::Font& f : fonts)
        made.push_back(canvas.QtFont(f));
    return made;
}

// The windows' own texts: the application's font (lists, fields, bars) plain
// and bold (titles), the lists' rows and their headers in bold (the placings
// measure them for the columns' widths), and the font of the dialogs and the
// views' bars made from the resource scripts. Fonts that are the same are
// drawn once.
std::vector<QFont> WindowFonts(zor::canvas::CPainterCanvas&)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont header = QApplication::font("QHeaderView");
    header.setBold(true);
    return {QApplication::font(), bold, QApplication::font("QTreeView"), header,
            zor::DialogFont(8, QStringLiteral("MS Sans Serif"))};
}

// A surface of the screen's resolution, opaque as a window's (the glyphs' format follows it).
QImage ScreenProbe()
{
    QImage probe(8, 8, QImage::Format_RGB32);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        probe.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / 0.0254));
        probe.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / 0.0254));
    }
    return probe;
}

// Fonts made once as the windows, the display and the monitor make them (a
// pixel size on the screen's resolution: a font's first use at a size opens
// its face and makes its engine) with their digits and letters drawn (their
// glyphs made). A quarter of a font a step; a font drawn by another such step
// is not drawn again.
class FontFaces
{
public:
    using Drawn = std::shared_ptr<QSet<QString>>;
    using Fonts = std::function<std::vector<QFont>(zor::canvas::CPainterCanvas&)>;

    FontFaces(Fonts fonts, Drawn drawn) : m_make(std::move(fonts)), m_drawn(std::move(drawn)) {}

    bool Next()
    {
        // As the views lay out and paint: on the screen's resolution, onto an
        // opaque surface as a window's (the glyphs' format follows it).
        QImage probe = ScreenProbe();
        QPainter painter(&probe);
        zor::canvas::CPainterCanvas canvas(painter);
        if (!m_made) {
            m_fonts = m_make(canvas);
            m_made = true;
            return !m_fonts.empty();
        }
        while (m_next < m_fonts.size()) {
            const QFont& font = m_fonts[m_next];
            if (m_quarter == 0 && m_drawn->contains(font.key())) {
                ++m_next;
                continue;
            }
            m_drawn->insert(font.key());
            painter.setFont(font);
            // A glyph is made once per quarter pixel it starts at: a quarter a step.
            static const QString kProbe = QStringLiteral(
                "0123456789:()-./,' ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz \u00e4\u00f6\u00fc\u00c4"
                "\u00d6\u00dc\u00df");
            painter.drawText(QPointF(m_quarter / 4.0, 0), kProbe);
            if (++m_quarter == 4) {
                m_quarter = 0;
                ++m_next;
            }
            break;
        }
        return m_next < m_fonts.size();
    }

private:
    Fonts m_make;
    Drawn m_drawn;
    bool m_made = false;
    std::vector<QFont> m_fonts;
    size_t m_next = 0;
    int m_quarter = 0;
};

// The sets the views open first, each with the filter's shape and the sort
// its view opens it with (a filter's numbers do not matter: a plan is kept by
// the filter's shape). A view that opens a set otherwise makes its plan itself.
struct PlannedSet
{
    std::function<std::unique_ptr<CDaoRecordset>(CZorDoc*)> make;
    QString filter;
    QString sort;  // empty: the set's own
    int type = AFX_DAO_USE_DEFAULT_TYPE;
};

template <typename Set> PlannedSet Planned(QString filter = {}, QString sort = {}, int type = AFX_DAO_USE_DEFAULT_TYPE)
{
    return {
        [](CZorDoc* doc) -> std::unique_ptr<CDaoRecordset> { return std::make_unique<Set>(doc, doc->GetDatabase()); },
        std::move(filter), std::move(sort), type};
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
        // The draw sheet reads a stage's competition and groups as held rows.
        Planned<CCompetitionsSet>(QStringLiteral("ID = 1"), QString(), dbOpenSnapshot),
        Planned<CSubCompetitionsSet>(QStringLiteral("CompID = 1"), QStringLiteral("GroupNum"), dbOpenSnapshot),
        Planned<CSubCompetitionsSet>(QStringLiteral("CompID = 1"), QStringLiteral("FirstPlace, GroupNum"),
                                     dbOpenSnapshot),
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
            set->PlanOpen(p.type);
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
// commands' checks; then the plans of the sets a sheet reads a stage by, one
// number of groups a step. Each only reads.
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
            else if (m_next == 1)
                participantsChecks();
            else if (m_next == 2)
                m_stageSizes = stageSizes();
            else if (m_next - 3 < int(m_stageSizes.size()))
                sheetSets(m_stageSizes[size_t(m_next - 3)]);
            else
                personLists();
        } catch (const std::exception&) {
            // The view's own open meets the same fault and says so.
        }
        return ++m_next < 4 + int(m_stageSizes.size());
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
        // No sheet loaded (the loader's facts of none): every plan but a double elimination asks its rounds
        // by the statements a group plan prepares.
        zor::drawsheets::CMatchPlanData data;
        zor::drawsheets::CMatchPlanLoader::Unload(data, compID);
        zor::drawsheets::CSheetRounds rounds(m_doc, data);
        rounds.GetCurrentRound(compID, 0, false);
        rounds.GetCurrentRound(compID, 0, true);
    }

    // The numbers of groups of the file's stages, each once.
    std::vector<int> stageSizes()
    {
        std::vector<int> sizes;
        zor::dao::Statement counts = m_doc->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT DISTINCT COUNT(*) FROM SubCompetitions GROUP BY CompID ORDER BY 1"));
        while (counts.Step() && sizes.size() < kStageSizesMost)
            sizes.push_back(int(counts.Int64(0)));
        return sizes;
    }

    static QString idList(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QStringLiteral("1");
        return list.join(QLatin1Char(','));
    }

    // The sets a sheet reads a stage of that many groups by (a list of IDs is
    // bound one by one: each length is a plan of its own).
    void sheetSets(int groups)
    {
        CMatchesSet games(m_doc, m_doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID In (%1)").arg(idList(groups));
        games.PlanOpen(dbOpenSnapshot);
        CCompParticipantsSet entries(m_doc, m_doc->GetDatabase());
        entries.m_strFilter = games.m_strFilter;
        entries.m_strSort = QStringLiteral("Position");
        entries.PlanOpen(dbOpenSnapshot);
    }

    // The two lengths a sheet asks its persons by.
    void personLists()
    {
        for (int length : {zor::CEntryNames::kShortList, zor::CEntryNames::kLongList}) {
            CPersonsSet persons(m_doc, m_doc->GetDatabase());
            persons.m_strFilter = QStringLiteral("ID In (%1)").arg(idList(length));
            persons.PlanOpen(dbOpenSnapshot);
        }
    }

    void participantsChecks()
    {
        players::print::HasLateEntries(m_doc, m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM);
        players::print::HasCompetitions(m_doc);
        players::print::HasSinglesCompetition(m_doc);
    }

    static constexpr size_t kStageSizesMost = 16;

    QPointer<CZorDoc> m_doc;
    int m_next = 0;
    std::vector<int> m_stageSizes;
};

}  // namespace

void AddFileSteps(zor::IdleWarmUp& warmUp, CZorDoc& doc)
{
    // First: the heap's new pages are the largest share of a first open after its instructions (only where
    // the heap keeps them).
    if (zor::HeapIsTheCLibrarys())
        warmUp.Add(QStringLiteral("heap room"),
                   [room = std::make_shared<zor::HeapRoom>(
                        zor::HeapRoom::For(QFileInfo(doc.GetDatabasePath()).size()))] { return room->Next(); });
    warmUp.Add(QStringLiteral("record-set plans"), [plans = std::make_shared<SetPlans>(doc)] { return plans->Next(); });
    warmUp.Add(QStringLiteral("view statements"),
               [statements = std::make_shared<ViewStatements>(doc)] { return statements->Next(); });
}

void AddFirstOpenSteps(zor::IdleWarmUp& warmUp)
{
    warmUp.Add(QStringLiteral("resource scripts"), [] { return zor::Resources().ParseNextDeferred(); });
    auto drawn = std::make_shared<QSet<QString>>();
    warmUp.Add(QStringLiteral("window fonts"),
               [faces = std::make_shared<FontFaces>(WindowFonts, drawn)] { return faces->Next(); });
    warmUp.Add(QStringLiteral("sheet fonts"),
               [faces = std::make_shared<FontFaces>([](auto& canvas) { return OnScreen(canvas, DisplayFonts()); },
                                                    drawn)] { return faces->Next(); });
    warmUp.Add(QStringLiteral("monitor fonts"),
               [faces = std::make_shared<FontFaces>([](auto& canvas) { return OnScreen(canvas, MonitorFonts()); },
                                                    drawn)] { return faces->Next(); });
    // The placings' hint, shown until an event is chosen, in its own font.
    warmUp.Add(QStringLiteral("placings hint"), [] {
        QImage probe = ScreenProbe();
        QPainter painter(&probe);
        CResultsView::DrawChooseHint(painter, QRect(0, 0, 8, 8));
        return false;
    });
}

}  // namespace zor::shell
