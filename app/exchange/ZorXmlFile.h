#pragma once
// The base of the federation's interface files: one object per operation on a
// tournament (checking a file's header, scanning its competitions, importing,
// exporting), destroyed at its end. It holds the record sets and the state the
// individual, team and mini-championship files share, walks a file tag by tag
// (CXmlLineScanner), and reads the common elements: the tournament's kind,
// header, identifier and name, the competitions into a list of
// CompetitionParam, the competition an import adds its players to, and the
// player tag. Writing the common elements is CXmlElementWriter's job; the
// character conversion is the object's CXmlCharConversion; the entries a
// reading writes are its CXmlEntryStore's; what the texts give the records
// is written by the functions of XmlElementFields.h.
//
// The file is read whole and never changed; nothing of a file is stored
// except through the dialects' readers, which run inside the import command.

#include "exchange/CompetitionParam.h"
#include "exchange/PersonParam.h"
#include "exchange/XmlEntryStore.h"
#include "exchange/XmlCharConversion.h"
#include "ole/OleDateTime.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CClassesSet;
class CClubsSet;
class CCompPlayersSet;
class CCompetitionsSet;
class CDaoRecordset;
class CPersonsSet;
class CTourneySet;
class CTTClubList;
class CTTFederationList;
class CTTRegionList;
class CZorDocument;
class IExchangeHost;

class CZorXmlFile
{
public:
    explicit CZorXmlFile(CZorDocument* doc);
    virtual ~CZorXmlFile();
    CZorXmlFile(const CZorXmlFile&) = delete;
    CZorXmlFile& operator=(const CZorXmlFile&) = delete;

    // Opens the classes, competitions, entries, persons and clubs sets and
    // notes which tables were empty. The dialects call it; a plain object
    // used for a header check or a scan does not.
    void OpenRecordsets();

    // --- Entry points -------------------------------------------------------
    // The tournament kind from the first competition (3 for "Mannschaft", else
    // 4) when the document has none yet; stored in the document. Non-zero when
    // the file could be read.
    int ReadTourneyKind(const QString& path);
    // The tournament tag (ReadTournament) and the first competition tag
    // (ReadCompetition). 1 success (also for a mini-championship file, which
    // sets the document kind 5), 0 failure (shown), 2 a file of the
    // mini championship named as a federation tournament, else the readers'.
    int ReadTournamentHeader(const QString& path);
    // Identifier and name of the file's tournament without touching the
    // database: 1 both found, 2 one missing or no tournament tag, 3 the file
    // cannot be read (shown), 5 the first 40 bytes hold no XML declaration.
    int ReadTournamentIdAndName(const QString& path, QString& id, QString& name);
    // Every competition tag through ReadCompetition; with no list attached only
    // the first. The last reader's result; 0 when the file cannot be read.
    virtual int ScanCompetitions(const QString& path);
    // The competition whose players follow: sets the skip flag for one of the
    // other tournament kind or one not chosen, makes an existing first-stage
    // competition current, or lets ReadCompetition create it.
    int ImportCompetition(const QByteArray& tag);
    // Takes the DOCTYPE's system identifier; false (told, 17340) when the line names none.
    bool ParseDocType(const QByteArray& line);

    // --- Readers of the elements (the dialects override them) ----------------
    // Stores the tournament tag in the configuration record (name split into
    // title, subtitle and age classes; dates; tables, at most kMaxTables).
    // 1 stored, 0 refused by the user, 2 a mini championship's name.
    virtual int ReadTournament(const QByteArray& tag);
    // The venue into the configuration record; always 1.
    int ReadTournamentLocation(const QByteArray& tag);
    // The person element into person; its club found (by number and
    // federation, else by name; the similar-club question when the clubs
    // were not empty) or created. 1 read, 0 refused by the user.
    virtual int ReadPerson(const QByteArray& tag, PersonParam& person);
    // The base adds the competition to the attached list (the tournament kind
    // decides which); an unsupported type ends with 16938 and 0.
    virtual int ReadCompetition(const QByteArray& tag);
    // The competition tag's parameters into param (absent attributes keep
    // their value), ages and sex made plain for the tournament year.
    virtual void ReadCompetitionParams(const QByteArray& tag, CompetitionParam& param);
    // The player tag: identifier, type, team name (team tournaments), waiting list.
    virtual int ReadPlayer(const QByteArray& tag);
    // "W" or "M" from the class of the persons set's current person (group
    // codes up to 11: odd female); empty otherwise.
    virtual QString GetSexText();
    // The team play system of a "team-formation" text: a built-in one by its
    // key words, else a user-defined one whose template file in the user's
    // data folder is named "<code>_<text>.tmpls" (code 100 or more), made sure
    // to be in the tournament file; -1 when none.
    int GetTeamPlaySystemCode(const QString& text);

    // --- Storing what was read ------------------------------------------------
    // The similar-club question (263) for a club name the tournament lacks,
    // asked only when the clubs were not empty and similar ones exist. False
    // when the user cancelled; found tells whether the clubs set now stands
    // on the similar club the user took.
    bool AskSimilarClub(const QString& name, bool& found);
    // The similar-participant question (264) for a person of the current
    // competition the tournament lacks (shown: how the dialog names it),
    // asked only when the persons were not empty. False when the user
    // cancelled; found tells whether the persons set stands on the taken one.
    bool AskSimilarPerson(const QString& shown, const QString& lastName, const QString& firstName, bool& found);
    // Whether the club the clubs set stands on holds what ReadPerson would write.
    bool clubAsGiven(const PersonParam& person, bool keepsListedName);
    // The question for a person of the other sex in a competition for one sex; 0: cancelled.
    int checkPersonSex(const PersonParam& person);

    // " And <field> = <id>", or " And <field> Is Null" for id 0: a criteria
    // part for an optional record id.
    static QString IdCondition(const QString& field, long id);

    // The person's fields into the persons set's current record (the caller edits and updates).
    void StorePerson(const PersonParam& person);
    // Enters the current player or pair into the current competition
    // (CXmlEntryStore::StorePlayer); a player the user refused is passed
    // over, its doubles mark undone. 1 stored or passed over, 0 failure (shown).
    int StorePlayer();
    // MultiStart of every person: another person has the same licence number.
    void MarkMultiStarts();
    // The tables an imported table count creates at most.
    static constexpr int kMaxTables = 64;

    // --- Shared helpers -------------------------------------------------------
    // A text longer than its field: with a message id the user is asked
    // (competition name from nameParts when given, the text, the size); No
    // leaves the text and returns false; otherwise the text is cut.
    bool CheckFieldLength(QString& text, CDaoRecordset& set, const QString& field, unsigned messageId = 0,
                          const QStringList* nameParts = nullptr);
    // Year, month, day, hour and minute by position ("2026-05-01 10:30");
    // invalid (stored as null) for a text that is no such date.
    static COleDateTime ParseDateTime(const QString& text);
    // A value of the tag: converted from UTF-8 (key and replacement list for
    // names); control characters (written as references such as "&#10;")
    // become blanks, as the names' getters show them.
    QString Text(const QByteArray& value, QChar key = QChar(), QString* replacements = nullptr);
    // The same, keeping line feeds (a text of sentences one per line).
    QString MultiLineText(const QByteArray& value);

    // The federation's club and region lists and the list of federations
    // ReadPerson completes clubs from; not owned, may be null.
    void SetReferenceLists(CTTClubList* clubs, CTTRegionList* regions, CTTFederationList* federations = nullptr)
    {
        m_pClubList = clubs;
        m_pRegionList = regions;
        m_pFederationList = federations;
    }
    // The list to fill (scan) or to choose from (import); not owned.
    void AttachCompetitions(QList<CompetitionParam>* list) { m_pChosen = list; }
    // The user chose the competitions of the file to import: the entries of
    // the others keep their registration (see ReadForImport).
    void SetChosenByUser(bool chosen) { m_bChosenByUser = chosen; }
    // The last answer to the dialect's question about competitions of the other kind (6 Yes, 7 No).
    void SetTypeAnswer(int answer) { m_nTypeAnswer = answer; }

    CZorDocument* GetDocument() const { return m_pDoc; }
    // The document's services an import needs (the draw fields); null outside an import.
    void SetHost(IExchangeHost* host) { m_pHost = host; }
    IExchangeHost* GetHost() const { return m_pHost; }
    // A reading on the plan's copy of the file: what only the open file's
    // host can do (completing draw fields) is left out.
    void SetPlanning(bool on) { m_bPlanning = on; }
    bool IsPlanning() const { return m_bPlanning; }
    CTourneySet* GetTourneySet() const { return m_pTourneySet; }
    CCompetitionsSet* GetCompetitionsSet() const { return m_pComps.get(); }
    CCompPlayersSet* GetCompPlayersSet() const { return m_pCompPlayers.get(); }
    CPersonsSet* GetPersonsSet() const { return m_pPersons.get(); }
    CClubsSet* GetClubsSet() const { return m_pClubs.get(); }
    CClassesSet* GetClassesSet() const { return m_pClasses.get(); }
    CXmlCharConversion& Conversion() { return m_conversion; }

    int FormatVersion() const { return m_nFormatVersion; }
    const QString& DocTypeId() const { return m_strDocType; }
    bool SkipCompetition() const { return m_bSkipCompetition; }
    const QString& PlayerId() const { return m_strPlayerId; }
    const QString& PlayerType() const { return m_strPlayerType; }
    const QString& TeamName() const { return m_strTeamName; }
    bool OnWaitingList() const { return m_bWaitingList; }
    bool CompetitionsWereEmpty() const { return m_bCompsEmpty; }

protected:
    // The region and club name of a person from the federation's lists (see SetReferenceLists).
    void completeFromReferenceLists(PersonParam& person);
    // The file's bytes in UTF-8; false (told) when it cannot be read, is too
    // large or is written in an encoding the readers do not know.
    bool LoadFile(const QString& path, QByteArray& bytes);
    // An import's reading of the file: the bytes loaded and checked whole
    // (CXmlFileCheck: a cut or hostile file is refused), the import's lists
    // cleared, the configuration record read again (it may predate a
    // rolled-back import), then read. A lock goes back to the import
    // command, which runs the import again; another database error is told.
    bool ReadForImport(const QString& path, const std::function<bool(const QByteArray&)>& read);
    // The number at the start of the tournament year, 0 when none.
    int TourneyYear() const;
    int TourneyKind() const;

    CZorDocument* m_pDoc;
    CTourneySet* m_pTourneySet;
    std::unique_ptr<CClassesSet> m_pClasses;
    std::unique_ptr<CCompetitionsSet> m_pComps;
    std::unique_ptr<CCompPlayersSet> m_pCompPlayers;
    std::unique_ptr<CPersonsSet> m_pPersons;
    std::unique_ptr<CClubsSet> m_pClubs;
    CXmlCharConversion m_conversion;

    int m_nFormatVersion = 1;
    QString m_strPlayerId;
    QString m_strPlayerType;
    QString m_strTeamName;
    bool m_bWaitingList = false;
    long m_nPerson1 = 0;  // 0: null
    long m_nPerson2 = 0;
    QString m_strDocType;
    bool m_bCompsEmpty = true;
    bool m_bPersonsEmpty = true;
    bool m_bClubsEmpty = true;
    bool m_bSkipCompetition = false;
    int m_nTypeAnswer = 7;
    QList<CompetitionParam>* m_pChosen = nullptr;
    bool m_bChosenByUser = false;
    bool m_bSkipPlayer = false;    // the current player was refused by a question
    bool m_bHasClickTTId = false;  // the configuration holds a real identifier
    bool m_bReplaceClubNames = true;
    CXmlEntryStore m_entries{*this};      // the entries this reading writes
    QHash<QString, long> m_clubOfNumber;  // "number\nfederation": the club found for it
    CTTClubList* m_pClubList = nullptr;
    CTTRegionList* m_pRegionList = nullptr;
    CTTFederationList* m_pFederationList = nullptr;
    IExchangeHost* m_pHost = nullptr;
    bool m_bPlanning = false;
};
