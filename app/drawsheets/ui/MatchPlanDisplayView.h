#pragma once
#include "ui/UiOnly.h"
// The interactive draw sheet ("Spielplan"): three choosers (the competition
// group, its sub-competition or group, the round) in a bar docked right of
// the program's tool bar while the view is active, and the sheet of the
// chosen competition or the chosen round's pairings, scrolled in its window. A left click on
// a name opens the participant's information, on a game its call or result
// entry; a right click offers the game and retirement commands. Sizes are
// stored in "ViewMatchPlan". Hints that arrive while the window is hidden
// behind a maximised one wait until it is activated.
//
// Laying out and hit testing are core code (LayoutSheet, HitTestSheet), the
// commands CSheetGameCommands and CSimulationCommands; the view collects
// input, maps commands and tells the options page what it shows. Its parts
// (printing, its own commands, the simulation commands) work over
// IMatchPlanHost and map their commands through the view's command map.

#include "drawsheets/DoubleKoSheetPainter.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetGameCommands.h"
#include "drawsheets/SheetHitTest.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPage.h"
#include "drawsheets/SheetViewFacts.h"
#include "drawsheets/SimulationCommands.h"
#include "drawsheets/ui/MatchPlanHost.h"

#include "dao/KeptRead.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/ViewKinds.h"
#include "kit/CommandFacts.h"
#include "kit/ui/CompetitionShowingView.h"
#include "ui/View.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class CMatchPlanPrinting;
class CMatchPlanSimulation;
class CMatchPlanViewCommands;
class CMatchesPrint;
class CShowPlayerDlg;
class CZorDoc;
class QComboBox;
class QMenu;
class QScrollArea;
class QToolBar;

class CMatchPlanDisplayView : public CView,
                              public zor::drawsheets::ISheetViewFacts,
                              public zor::drawsheets::ISimulationSheetHost,
                              public zor::drawsheets::IMatchPlanHost,
                              public ICompetitionShowingView
{
    Q_OBJECT
public:
    explicit CMatchPlanDisplayView(QWidget* parent = nullptr);
    ~CMatchPlanDisplayView() override;

    ViewKind GetViewKind() const override { return ViewKind::MatchPlanDisplay; }
    long SenderBit() const override;
    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    void OnActivateView(bool activate);

    QComboBox* CompetitionBox() const { return m_compBox; }
    QComboBox* SubCompetitionBox() const { return m_subBox; }
    QComboBox* RoundBox() const { return m_roundBox; }
    // The choosers' bar: in the program window beside its tool bar once the view was active.
    QToolBar* ChooserBar() const;
    // The widget the sheet is drawn on; its coordinates are the sheet's.
    QWidget* Sheet() const { return m_sheet; }
    QScrollArea* ScrollArea() const { return m_scroll; }
    const zor::drawsheets::CMatchPlanData& Data() const override { return m_data; }
    // The sheet as laid out for the window: what is painted and what clicks hit.
    const zor::drawsheets::CSheetLayout& Layout() const { return m_sheetLayout; }
    const QString& Title() const { return m_title; }

    // The choosers' steps: a competition group, an entry of the second box, a round.
    void ChooseGroup(int index);
    void ChooseSubCompetition(int index);
    void ChooseRound(int index);
    // Selects the competition from outside (another view): false when no group holds it.
    bool SelectCompetition(long compID);
    bool ShowCompetition(long compID) override { return SelectCompetition(compID); }
    // The refresh after a change: the shown round's pairings, else the sheet.
    void Refresh() override;
    // The chosen entry's sheet read again.
    void Reload() override { reloadEntry(0); }
    void RefreshWithSums() override;

    // The mouse at a point of the sheet widget.
    void LeftClick(QPoint at, QPoint global);
    // Prepares the context menu for the point; null when nothing is under it.
    // exec: shows it at global and runs the chosen command.
    QMenu* RightClick(QPoint at, QPoint global, bool exec);

    // What the choosers and the last click chose: Choice(), below.
    // The name and club a click on a Swiss opponent cell showed last.
    const QString& ShownOpponent() const { return m_shownOpponent; }
    int DisplaySize() const override { return m_zoom; }
    int PrintSize() const override { return m_printSize; }
    void SetDisplaySize(int percent) override;
    void SetPrintSize(int percent) override { m_printSize = percent; }
    void SortTables(bool byRanks) override;

    // Printing: the sheets, the chosen round's pairings, a game's sheet.
    CMatchPlanPrinting& Printing() { return *m_printing; }
    // The chosen round's pairings on the screen; null while the sheet is shown.
    CMatchesPrint* Pairings() const { return m_pairings.get(); }

    // What the options page asks.
    int SheetPlanType() const override;
    int SheetKindIndex() const override;
    bool SheetSortsForRanks() const override;

    // What the parts ask of the view (IMatchPlanHost).
    CZorDoc* Doc() const override;
    CView& Window() override { return *this; }
    bool IsTeam() const override;
    zor::drawsheets::MatchPlanChoice Choice() const override;
    zor::kit::CCommandFacts& CommandFacts() override { return m_commandFacts; }
    // The pairings of the chosen round as the window lists them: competition,
    // round, the sub-competition by plan type, a KO's last round with its game for third place.
    void SetupPairings(CMatchesPrint& p) const override;

    // What the simulation commands ask of the sheet.
    int CurrentRound(bool withResult) override;
    QString RoundText(int round, unsigned fmtRound, unsigned fmtFinal) override;
    void ReloadSheet() override;
    void RefreshSheet() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGroupBox();
    // Fills the second box for the chosen group; the competition to load (0: keep).
    long fillSubBox();
    void fillRoundBox();
    // hint: a load that recomputes the sums and tells them with this word (0: as "OptimizeWindowUpdates" says).
    void loadPlan(long compID, long subComp, long hint = 0);
    void reloadEntry(long hint);
    // What a sheet is read from: the file, the choice and the options the view holds (the settings the
    // loader consults are recorded by the read).
    zor::dao::ReadKey sheetReadOf(long compID, long subComp) const;
    void updateSheetSize();
    void paintSheet(const QRect& exposed);
    void showPairings();
    // Shown with the program's tool bar while the view is active.
    void showChooserBar(bool show);

    zor::drawsheets::CMatchPlanData m_data;
    zor::drawsheets::CSheetFonts m_fonts;
    zor::drawsheets::CSheetLayout m_sheetLayout;
    int m_layoutCount = 0;  // sheets laid out so far: a step that laid one out needs no second
    // The window's page: the sheet's layout (as read, in m_data) stretched or fitted to the window.
    zor::drawsheets::CSheetPage m_window;
    zor::drawsheets::CDoubleKoScroll m_dkoScroll;
    QString m_title;
    // The last reading of the sheet; a refresh of an unchanged file lays out what it read.
    zor::dao::KeptRead m_read;
    QComboBox* m_compBox = nullptr;
    QComboBox* m_subBox = nullptr;
    QComboBox* m_roundBox = nullptr;
    QPointer<QToolBar> m_chooserBar;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_sheet = nullptr;
    QMenu* m_contextMenu = nullptr;
    QList<QList<long>> m_groupIDs;                // the competition IDs of each entry of the first box
    QList<long> m_groupCompIDs;                   // of the chosen entry
    zor::drawsheets::StageGroupRows m_groupRows;  // the groups the second box was filled from, for the load
    long m_selPartID = 0;
    long m_selGameID = 0;
    int m_selRound = 0;
    int m_zoom = 100;
    int m_printSize = 100;
    bool m_active = false;
    bool m_initialised = false;
    int m_layoutsApplied = 0;  // CMatchplanConfig::AppliedCount when the layout was read
    long m_pendingHint = 0;
    CHintObject m_pendingHintObj;
    QString m_shownOpponent;
    QPointer<CShowPlayerDlg> m_playerPopup;  // made at the first click, then moved and refilled
    zor::drawsheets::CSheetGameCommands::GameMenu m_gameMenu;
    zor::drawsheets::CSheetGameCommands::ParticipantMenu m_partMenu;
    // What the commands' states ask of the file, kept until the next change
    // announcement or until the sheet is read again.
    zor::kit::CCommandFacts m_commandFacts;
    std::unique_ptr<CMatchesPrint> m_pairings;
    // The view's commands print through the printing part: made after it, gone before it.
    std::unique_ptr<CMatchPlanPrinting> m_printing;
    std::unique_ptr<CMatchPlanViewCommands> m_commands;
    std::unique_ptr<CMatchPlanSimulation> m_simulation;
};
