#pragma once
// The main program's document: one open tournament file. Every view of a
// tournament talks to the same CZorDoc. On top of the library's document it
// converts the two older file formats, gives a brand-new file its first
// configuration record, works out the document kind, announces itself to the
// other program instances, tells its monitor processes to end when it closes,
// and answers the look-ups every view shares (ZorDocLookups.cpp), the
// reference lists and file services (ZorDocLists.cpp). Team building is
// CTeamBuilder's, the exchange with other files CDocExchange's.

#include "document/AssignPlayersRequest.h"
#include "exchange/CompetitionParam.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "ole/OleDateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCompetitionsSet;
class CServices;
class CDaoDatabase;
class CItemList;
class CPersonsSet;
class CTTClubList;
class CTTFederationList;
class CTTRegionList;
class CTeamsSet;

// Results of the player-assignment dialog besides IDOK and IDCANCEL.
constexpr int ID_ASSIGN_PREVIOUS = AssignPlayersRequest::Previous;
constexpr int ID_ASSIGN_NEXT = AssignPlayersRequest::Next;
// Start value of FillTeamsWithPlayers: begin with the last team.
constexpr int FILL_FROM_LAST_TEAM = 1000;

class CZorDoc : public CZorDocument
{
    Q_OBJECT
public:
    // services: the program's (not owned, they outlive the document); null:
    // the document's own, with every part's default.
    explicit CZorDoc(CServices* services = nullptr);
    ~CZorDoc() override;

    // What the document and its views need of the program's parts above them.
    CServices& Services() { return *m_services; }
    const CServices& Services() const { return *m_services; }

    // The most recently constructed document that is still open; null when none.
    static CZorDoc* GetCurrent();
    // The document of the active window as the open documents' services tell
    // it; null when none is open.
    static CZorDoc* GetActive();

    bool IsModified() override;
    void SetModifiedFlag(bool modified = true) override;
    // Old formats (".zor", ".zorm", exact) are converted into a ".zorx" first;
    // in merge mode the file goes to the merge instead.
    bool OnOpenDocument(const QString& path) override;
    // The base's open, then the configuration set (a new file gets its first
    // record), the tournament and document kinds and the announcement on the network.
    bool OpenDatabase(const QString& path) override;
    // Tells the monitors and the monitor processes of this instance that they end.
    void OnCloseDocument() override;
    // Stores the tournament form view into [Configuration].
    bool DoFileSave() override;
    // Adds the sender bit the sending view declares (CViewBase::SenderBit).
    long ModifyHint(CViewBase* sender, long hint) override;
    // The Swiss field its services make (CServices::swissRounds); null without one.
    std::unique_ptr<ISwissRounds> NewSwissRounds() override;

    int GetStartTimeFormat() const { return m_nStartTimeFormat; }
    void SetStartTimeFormat(int format) { m_nStartTimeFormat = format; }
    int GetBackupBeforeImport() const { return m_nBackupBeforeImport; }
    void SetBackupBeforeImport(int on) { m_nBackupBeforeImport = on; }
    const QString& GetLastBackupPath() const { return m_strLastBackupPath; }
    void SetLastBackupPath(const QString& path) { m_strLastBackupPath = path; }
    // Whether this tournament's views may be opened: its form, unfinished,
    // locks them. The main window asks the active tournament; another
    // tournament, its lock and its closing leave this one as it is.
    bool ViewCommandsEnabled() const { return m_bViewCommands; }
    void EnableViewCommands(bool enable) { m_bViewCommands = enable; }
    // Ids of the monitor processes this instance started on this tournament's
    // file, oldest first: its close ends them, and only them.
    QList<qint64>& MonitorProcesses() { return m_monitorProcesses; }

    // Look-ups of every view (ZorDocLookups.cpp).
    // Status of a competition: 0 not started (or missing), 2 started, 1 finished.
    short GetCompetitionStatus(long compID);
    // Whether another competition names this one as next or loser competition.
    bool IsFollowUpCompetition(long compID);
    // 1 when a competition of the class (type -1: of any type) is finished,
    // else 2 when one has started, else 0; follow-up competitions do not count.
    int GetClassCompetitionStatus(long classID, int compType = -1);
    int GetCompetitionsStatus();
    bool HasCompetitions();
    bool HasSwissCompetition();
    QString GetTeamPlaySystemName(int code);
    // False (after message IDS_BAD_PLAY_SYSTEM) when no system has the code.
    bool CheckTeamPlaySystem(int code);
    QString FormatStartTime(const COleDateTime& time);
    // Reads a typed start time and rewrites text in canonical form; an invalid
    // result leaves the text as typed.
    COleDateTime ParseStartTime(QString& text, const COleDateTime* reference = nullptr);
    QString GetEntryFeeText(bool youth);
    QString GetClassEntryFee(long classID, short groupCode, bool feeOnly);
    void UpdateMultiStartFlags(long classID);
    void GetCompetitionParams(QList<CompetitionParam>& params);
    void FillCompetitionAgeGroups();

    // Reference lists and file services (ZorDocLists.cpp).
    int GetFederationStructure(const QString& name, CTTFederationList* list, bool ignoreSetting);
    // The list of the rule set (null name: the user's choice), loaded once and
    // kept by the document; null when none can be loaded.
    CTTClubList* GetClubList(const QString& name = QString());
    CTTRegionList* GetRegionList(const QString& name = QString());
    void FreeClubLists();
    void FreeRegionLists();
    // Brings a file the tournament refers to next to the tournament file when
    // it cannot be reached by a relative name; false when it may not be used.
    bool CopyFileToTourneyFolder(QString& path, unsigned question);
    void ShowFieldMessage(const QString& field, unsigned message);
    bool CopyTableNumbers(CDaoDatabase* other);

    // Backups, restore and maintenance (ZorDocBackup.cpp).
    // 1 written (or switched off before an import), 7 unchanged, 0 failed.
    int CreateBackup(bool beforeImport);
    // From path, or without one from the last backup before an import; with
    // backUpFirst (the restore command) the current state is backed up first.
    bool RestoreFromDatabase(const QString& path = QString());
    void OnBackup();
    // Whether the file has backups to restore, as the document last looked:
    // when it opened and after each backup, restore or deletion of backups
    // here. No look at the disk: the restore command's state asks it often.
    bool CanRestore() const { return m_bHasBackups; }
    void NoteBackups();
    void OnRefreshQueries();
    // Lets the user choose the tournament's Q-TTR list (next to the file or copied there).
    void OnQTTRList();

protected:
    // The first [Configuration] record of a new file, added only while the
    // table is empty (another instance may be adding it at the same moment).
    void AddFirstTourneyRecord();
    int DetermineDocKind();
    void RecalculateFinishedSums();
    void AnnounceOnNetwork();

private:
    struct ClubListParam
    {
        QString name;
        std::unique_ptr<CTTClubList> list;
    };
    struct RegionListParam
    {
        QString name;
        std::unique_ptr<CTTRegionList> list;
    };

    void RemoveFromOpenDocuments();
    // Format 3 becomes 2 for a tournament of more than one day.
    void CheckStartTimeFormat();

    std::unique_ptr<CServices> m_ownServices;
    CServices* m_services;
    std::weak_ptr<QList<CZorDoc*>> m_openDocuments;  // the list of the program it was made in
    int m_nStartTimeFormat = 0;
    int m_nBackupBeforeImport = 0;
    QString m_strLastBackupPath;
    bool m_bViewCommands = true;
    bool m_bHasBackups = false;
    QList<qint64> m_monitorProcesses;
    std::vector<ClubListParam> m_clubLists;
    std::vector<RegionListParam> m_regionLists;
};

// Fills list with the built-in team play systems, the user's ".tmpls"
// systems and (with a document) the systems stored in the tournament file,
// sorted by name; the code is each entry's item data.
void FillTeamPlaySystemList(CItemList* list, CZorDocument* doc);
// The name of the team play system code in that list; empty when none has the code.
QString TeamPlaySystemName(CZorDocument* doc, int code);
// The code (100 to 999) and name of a user's play-system file "%3d_<name>.tmpls";
// false for any other file name.
bool SplitTeamPlaySystemFileName(const QString& file, int& code, QString& name);
// The file name "%3d_%s.tmpls" of a user-defined team play system, its name
// reduced to one harmless path component; empty for a code outside 100 to 999.
QString TeamPlaySystemFileName(int code, const QString& name);
// Structure by the date rule of the rule set "DeZED"; 0 for other rule sets.
int GetFederationStructureByDate(const QString& name);
// The name of a rule set's federation (its machine-wide key's value); empty
// for a name that names no key.
QString GetFederationKeyValue(const QString& name);
// A line of fields joined by separator and ended by a newline (the fields
// are emptied); and a line split at each separator, the number of fields.
QString JoinFields(QStringList& fields, const QString& separator);
int SplitFields(const QString& line, const QString& separator, QStringList* fields);
// Kinds of list files: "qttr", "zev", "rgn". The dialog's result; path
// receives the chosen file on IDOK.
int SelectListFile(QString& path, const QString& kind, bool open);
// Path of the club ("zev") or region ("rgn") list of a rule set or of the
// user's own list; empty when there is no usable file.
QString GetListFilePath(const QString& kind, const QString& name = QString());
