#pragma once
// What the tournament document needs of the program's other parts: the
// application shell (merge mode, main frame, monitor processes, start-up
// window, the file dialogs' folder), the match administration (numbers of a
// team play system, standings sums) and the competition entries (display
// names of a team and a player). The program hands its own object to its
// documents (CServices::docServices); without one this base answers with what
// the document can work out by itself, and a service that needs a part not
// built yet says so (zor::ServiceNotBuilt) and returns its failure value -
// never quiet success.

#include <QList>
#include <QString>

class CTeamsSet;
class CTourneySet;
class CZorDoc;
class CZorDocument;

// One program instance's monitor settings as the main frame reports them and
// the monitor messages carry them (option names in the comments).
struct MonitorInfo
{
    int instance = 0;      // -instnum: the instance's settings slot
    int monitorCount = 0;  // -moncnt
    int monitor = 0;       // -monitor: 1-based, 0 not chosen
    int active = 0;        // -active: 0 or 1
    int interval = 0;      // -intval: seconds
    int view = 0;          // -view: plan size in percent
    int show = 0;          // -show: show flags
    QString idList;        // -idlist: the competitions, in quotes
    int select = 0;        // -select: selection mode
    int afterEnd = 0;      // -afterend: time after the end
};

// The tournament form view as the document's save sees it: the view's own
// configuration set and the move of its controls into it.
class ITourneyFormView
{
public:
    virtual ~ITourneyFormView() = default;
    // Null when the view has no set.
    virtual CTourneySet* GetTourneyRecordset() = 0;
    virtual bool UpdateData(bool saveAndValidate = true) = 0;
};

// Numbers of a team play system.
struct PlaySystemCounts
{
    int games = 0;
    int players = 0;  // singles players
    int doubles = 0;
    int mixed = 0;
    int women = 0;  // women among the singles players
    int womensDoubles = 0;
};

// What the document needs of the application shell.
class IShellServices
{
public:
    virtual ~IShellServices() = default;
    // The next open merges the file into a new one instead of opening it.
    virtual bool IsMergeMode() const = 0;
    // The merge of tournament files; its result is the open's result.
    virtual bool MergeTournamentFiles(CZorDoc* doc, const QString& path) = 0;
    // The folder every file dialog of the document starts in ("Settings"/"ZorDefPath").
    virtual QString GetDefaultFolder() const = 0;
    virtual void SetDefaultFolder(const QString& folder) = 0;
    virtual bool HasMainFrame() const = 0;
    virtual void FillMonitorInfo(MonitorInfo& info) = 0;
    virtual void LoadViewToolBar(unsigned toolBarId) = 0;
    virtual void ShowStartupWindow() = 0;
    // The main frame's command that opens the active tournament's form.
    virtual void ShowTourneyForm() = 0;
    // The document of the active window.
    virtual CZorDoc* GetActiveDocument() const = 0;
    // The pause after the last monitor process was told to end.
    virtual void Pause(int milliseconds) = 0;
};

// What the document needs of match administration.
class IMatchAdminServices
{
public:
    virtual ~IMatchAdminServices() = default;
    // The match administration's answer (CTeamGames::GetNumOfGamesAndPlayers):
    // built-in systems from their table; user-defined ones from the tournament
    // file's copy, else the user's checked ".tmpls" file (then copied into the
    // tournament file). A code that names no system gives all 0 and false.
    virtual bool GetNumOfGamesAndPlayers(CZorDocument* doc, int code, PlaySystemCounts& counts) = 0;
    // Recomputes the standings sums of a sub-competition.
    virtual int CalcSumOfResults(CZorDocument* doc, long subCompID, int playMode, int round) = 0;
};

// What the document needs of the competition entries.
class IEntryServices
{
public:
    virtual ~IEntryServices() = default;
    // The name of a team as its entries store it, with its club, district or
    // region (by team kind) in parentheses unless the name holds it already,
    // at most 120 characters.
    virtual QString GetTeamName(CZorDoc* doc, CTeamsSet& team) = 0;
    // The name of a single player as entries store it: "Name, first name
    // (club)", the first name in the user's form ("ViewPlayers"/"WithPreName":
    // 0 shortened as far as namesakes allow, else in full), at most 120
    // characters; empty for an unknown person.
    virtual QString GetPlayerName(CZorDocument* doc, long personID) = 0;
};

// The three narrow interfaces with what is built so far. A later subsystem
// derives from this and overrides its part; a default that is not built yet
// says so through zor::ServiceNotBuilt.
class CDocServices : public IShellServices, public IMatchAdminServices, public IEntryServices
{
public:
    ~CDocServices() override = default;

    bool IsMergeMode() const override { return false; }
    // Not built here: false after zor::ServiceNotBuilt.
    bool MergeTournamentFiles(CZorDoc* doc, const QString& path) override;
    QString GetDefaultFolder() const override;
    void SetDefaultFolder(const QString& folder) override;
    bool HasMainFrame() const override { return false; }
    void FillMonitorInfo(MonitorInfo& info) override;
    void LoadViewToolBar(unsigned toolBarId) override;
    void ShowStartupWindow() override {}
    void ShowTourneyForm() override {}
    // By default the program's current document.
    CZorDoc* GetActiveDocument() const override;
    void Pause(int milliseconds) override;

    bool GetNumOfGamesAndPlayers(CZorDocument* doc, int code, PlaySystemCounts& counts) override;
    // The standings sums (and places) of the sub-competition, by the match administration.
    int CalcSumOfResults(CZorDocument* doc, long subCompID, int playMode, int round) override;

    QString GetTeamName(CZorDoc* doc, CTeamsSet& team) override;
    QString GetPlayerName(CZorDocument* doc, long personID) override;

private:
};
