#pragma once
#include "ui/UiOnly.h"
// Printing from the game lists: the commands of the frame menu and their
// enabling, the print options the three lists share, the list that prints
// for the others, referee papers of games just called and team match sheets.
// The decisions are gameprint's.

#include "games/GamePrinting.h"
#include "games/print/ui/MatchesListPrint.h"
#include "kit/ui/CommandMap.h"

#include <QList>
#include <QPointer>

#include <memory>

class CRefereePaperPrint;
class CZorPrint;
class IGameListHost;

class CGameListPrinting
{
public:
    explicit CGameListPrinting(IGameListHost& host);
    ~CGameListPrinting();

    void MapCommands(const zor::kit::CommandMap& map);

    // The print options all three lists share.
    gameprint::PrintSettings& PrintSettings() { return m_print; }
    gameprint::ListFacts PrintFacts() const;
    // The list that prints for this one (null when it has closed).
    IGameListHost* PrintView() const { return m_printWindow ? m_printView : nullptr; }
    void SetPrintView(IGameListHost* list);
    void OnPrintSheets(bool preview);
    bool OnPrintOptions(bool beforePrinting);
    void OnPrintList(gameprint::PrintKind kind, bool preview);
    void OnPageSetup();
    void SetPrinted(bool printed);
    // The match or result list printed last (kept for its preview).
    CMatchesListParPrint* ListPrintout() const { return m_listPrintout.get(); }
    // Referee papers of games just called, printed without the print dialog
    // while "PrintWhenCalled" is on (individual tournaments); always when forced.
    void PrintCalledPapers(const QList<long>& ids, bool force = false);
    // The match sheet of one team match, asked for by the call or match sheet
    // dialog; mode as the printout's (tables shown and marks set up to 2).
    void PrintSheetOf(long teamMatchID, int mode);
    // The referee papers printout of this list's last print or preview.
    CRefereePaperPrint* RefereePrintout() const { return m_refereePrint.get(); }

private:
    // The job of a print command from this list's state; the printout of its kind printed or previewed.
    // mode: the referee papers or match sheets to print instead of the options' choice.
    bool createPrintObject(gameprint::PrintKind kind, bool preview, int mode = -1);
    // direct: printed without the print dialog, whatever the frame's command asked.
    bool runRefereePapers(int mode, const QList<long>& ids, bool preview, bool direct = false);
    // The team match sheets of a job through the printing subsystem.
    bool printMatchSheets(const gameprint::PrintJob& job, const QList<long>& ids, bool preview);

    IGameListHost& m_host;
    gameprint::PrintSettings m_print = gameprint::PrintSettings::FromProfile();
    IGameListHost* m_printView = nullptr;
    // The window of m_printView: the list may close before this one.
    QPointer<QObject> m_printWindow;
    std::unique_ptr<CMatchesListParPrint> m_listPrintout;
    std::shared_ptr<CRefereePaperPrint> m_refereePrint;
    // The last printout of match sheets (a preview may still show it).
    std::shared_ptr<CZorPrint> m_sheetPrint;
};
