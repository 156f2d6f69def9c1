#pragma once
#include "ui/UiOnly.h"
// The competitions view's commands: it maps them through the view's command
// map (the optional columns, play mode, winning sets, team play systems,
// times, fee, limit, extended settings, merge, stages, names, federation
// parameters, the printouts) and runs them on the selected competitions over
// what the view gives them (ICompetitionsViewHost). It keeps what the commands
// carry from one run to the next: the game settings "apply further" copies and
// the list's printout.

#include "competitions/RecordCopy.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ui/CommandMap.h"

#include <QString>

#include <memory>

class CListPrint;
class CZorDoc;
class ICompetitionsViewHost;

namespace compview {
class CCompListCommands;

// The sender bit a stage settings command announces with its change and the view waits for.
constexpr long kStageSettings = hint::sender::Evaluation;
}  // namespace compview

class CCompetitionsViewCommands
{
public:
    CCompetitionsViewCommands(ICompetitionsViewHost& view, const zor::kit::CommandMap& map);
    ~CCompetitionsViewCommands();

    void OnPlayMode(int mode);
    void OnWinSets(int sets);
    void SetTeamPlaySystem(int code);
    void OnMorePlaySystems();
    void OnNewPlaySystem();
    void OnSetTime(bool start);
    void OnClearTime(bool start);
    void OnSetFee();
    void OnClearFee();
    void OnSetLimit();
    void OnClearLimit();
    void OnExtendedSettings();
    void OnMerge();
    void OnUpdateStages();
    void OnFormNames();
    void OnFederationParams();
    void OnPrint(bool preview);
    // The list's printout, made by the first print command.
    CListPrint* ListPrintout() const { return m_print.get(); }

private:
    void mapCommands();
    // The document once an open cell edit is stored; null without one or while the edit stays open.
    CZorDoc* storedDoc();
    // The core's commands on the view's competitions, announced as the view's.
    compview::CCompListCommands listCommands(CZorDoc& doc);
    // The text a competition's row shows in a column; empty when the list has no such row.
    QString rowText(long id, int column);

    ICompetitionsViewHost& m_view;
    zor::kit::CommandMap m_map;
    CRecordCopy m_recordCopy;
    std::unique_ptr<CListPrint> m_print;
};
