#pragma once
// The document base of the library: one document is one open tournament file.
// It owns the open database and the record set of [Configuration] (kept open
// for the document's life), knows the file's path and the tournament kind,
// brings older files up to date when it opens them, converts the two older
// file formats, and tells its views and the other program instances about
// changes: only what a write announces (AnnounceChange), once it is committed.
//
// Nothing is serialised: opening means opening the database; every change is
// written when it is made.

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/TourneyParam.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/TourneyFiles.h"
#include "foundation/document/VersionInfo.h"
#include "foundation/document/ViewUpdates.h"
#include "foundation/sets/RecordsetDocument.h"
#include "docview/Document.h"
#include "ole/OleDateTime.h"

#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
class CDaoTableDef;
class ISwissRounds;
class CObject;
class CTourneySet;

class CZorDocument : public CDocument, public CUpdateTarget, public IRecordsetDocument
{
    Q_OBJECT
public:
    // Closes the database (and the configuration set) when still open.
    ~CZorDocument() override;

    // A new file is a copy of the template, never an empty document: nothing to do.
    bool OnNewDocument() override;
    // Sets the main window's title to "<title before the first '-'> - <file name>"
    // and opens the database (OpenDatabase).
    bool OnOpenDocument(const QString& path) override;
    // Marks the document as closing, closes it (the base deletes it), and cuts
    // the main window's title back to the text before its first "-".
    void OnCloseDocument() override;

    // Opens and upgrades the file (OpenFile). False when the file cannot be
    // opened or upgraded (the error was shown).
    virtual bool OpenDatabase(const QString& path);
    // Closes and deletes the configuration set, then the database.
    virtual void CloseDatabase();
    // The hint word published to other instances for a change sent by sender;
    // unchanged here (the program's document adds the sending view's kind).
    virtual long ModifyHint(CViewBase* sender, long hint);
    // The Swiss field for match progress to draw the next round with; none
    // here (the program's document makes it with its services).
    virtual std::unique_ptr<ISwissRounds> NewSwissRounds();

    bool IsClosing() const { return m_bClosing; }

    // What the record sets ask of their document.
    CDaoDatabase* GetDatabase() const override { return m_pDB; }
    QString GetDatabasePath() const override { return m_strDBPath; }
    int GetTourneyKind() const override { return m_nTourneyKind; }

    // The file's name (after the last "\" or "/" of its path).
    const QString& GetFileName() const { return m_strFileName; }
    // 0 ordinary, 1 open tournament, ... 5 mini championship; set by the program's document.
    int GetDocKind() const { return m_nDocKind; }
    void SetDocKind(int kind) { m_nDocKind = kind; }
    // Whether the open file can only be read (see OpenTmpDb).
    bool IsReadOnly() const;

    // The configuration set, null while none. The program's document creates
    // and opens it after OpenDatabase; the document owns it from then on.
    CTourneySet* GetTourneySet() const { return m_pTourneySet; }
    void SetTourneySet(CTourneySet* set);
    // Creates, opens and keeps the configuration set on the open database and
    // takes the tournament kind from its record (0 without one). The program's
    // document and the test documents open their files this way.
    CTourneySet* OpenTourneySet();

    // Version of the set's current record (null: the document's configuration
    // set, which must exist); the tournament kind from its TourneyKind.
    VersionInfo GetTourneyFileVersion(CTourneySet* set = nullptr);

    // The configuration record's settings. Setters write through the
    // configuration set (no retries; engine errors reach the caller) and do
    // nothing without it, except that SetTourneyKind always sets the member.
    void SetSwitzerRules(int rules);
    int GetTeamKind() const;  // 0 when null or without a set
    void SetTourneyKind(int kind);
    // The kind the document works with until its record is written (the form's choice).
    void ChooseTourneyKind(int kind) { m_nTourneyKind = kind; }
    void SetTeamKind(int kind);
    int GetTablesPerMatch() const;  // at least 1
    void SetTablesPerMatch(int tables);

    // Holding updates while a command of several writes runs (CUpdatesHeld).
    CViewUpdates& Updates() { return m_updates; }
    // The one way to tell the views and the other instances of a change.
    // Announces what the running write on the document's database changed:
    // the words (with the joined objects; the sender when every announcement
    // named the same) reach the views except the sender and the other
    // instances once, when the outermost transaction commits, at once outside
    // a transaction, and never after a rollback. A hint word of 0 reaches no
    // view here; the other instances refresh every view. othersOnly: no view
    // of this window shows what changed, only the other instances hear it
    // (unless another announcement of the same commit is for every view). A
    // change that is no write (settings, a form file on disk, a redraw) is
    // announced the same way, outside any transaction.
    void AnnounceChange(long hint, const CHintObject* object = nullptr, CViewBase* sender = nullptr,
                        bool othersOnly = false);
    // Nothing was written, yet the views may show other than the file holds
    // (a command's write rolled back by an error of the database layer, a
    // write refused because another computer changed what it rested on): this
    // window's lists read the file again; the other instances hear nothing.
    // A refused write of the question basis reaches it through the database's
    // change sink (IChangeSink::WriteRefused).
    void RefreshAfterFailedCommand() override;

    // The channel's view of the document: a received "Update" text re-reads
    // the configuration record for hint::Configuration, then updates every view.
    QString GetUpdatePath() const override { return m_strDBPath; }
    void ReplayUpdate(const QString& command) override;

    // The files the tournament refers to, stored relative to its file.
    CTourneyFiles& Files() { return m_files; }
    const CTourneyFiles& Files() const { return m_files; }

    // Tournament data helpers (ZorDocumentData.cpp): the options mirror, the
    // tournament's names, class groups and limits. The rules without the
    // record are CTourneyNames', CClassGroups' and CClassNames'.
    void SaveOptions(CTourneySet* set = nullptr);  // profile into the record
    void ReadOptions(CTourneySet* set = nullptr);  // record into the profile
    int GetRegardTTRValues() const;
    void GetTourneyParam(TourneyParam& param, CTourneySet* set = nullptr) const;
    QString ConstructTourneyName() const;
    void SplitTourneyName(QString& first, QString& second) const;
    QString GetTourneyName(const QString& name = QString()) const;  // a null name: the record's
    int GetMiniChampLevel() const;
    QString GetMiniChampLevelString() const;
    int CalcTeamTTRValue(long teamId, int players, int women);
    COleDateTime GetDate() const;
    int GetSwitzerRules(int* pTTR = nullptr);
    // The stored rules, or the default of the title where none are stored, without storing it (for reads).
    int SwitzerRulesAsStored() const;
    int BuildGroup(const QString& name, int& group) const;
    int BuildGroupAndStage(const QString& name, int& group, int& stage, int* age = nullptr) const;
    void SetAgeLimits(const QString& name, int group, COleDateTime& lower, COleDateTime& upper) const;
    void SetAgeLimits(const QString& name, int group, QString& lower, QString& upper) const;

protected:
    CZorDocument();

    // How opening the document's file ended: opened, or not (the error was
    // shown) with the engine's error number when the engine refused (else 0).
    struct OpenOutcome
    {
        bool opened = false;
        int engineError = 0;
    };
    // Closes the open file, opens and upgrades path (CFileUpgrade::Open) and
    // remembers path and file name.
    OpenOutcome OpenFile(const QString& path);

    // Opens a tournament file and brings an older structure up to date
    // (CFileUpgrade::Open). The caller owns the database.
    CDaoDatabase* OpenTmpDb(const QString& path, int& status, bool upgrade = true, bool readOnly = false);

    // Copies the rows of an old ".zor"/".zorm" file into newPath along the
    // mapping file ("MapDatabaseFields"). Works on a temporary copy of newPath
    // (or of the template when newPath does not exist yet) that replaces
    // newPath only when the conversion succeeded; on failure newPath stays as
    // it was. reversed swaps the two lines of each mapping pair.
    bool ConvertDatabase(const QString& oldPath, const QString& newPath, bool reversed);

    CDaoDatabase* m_pDB = nullptr;
    CTourneySet* m_pTourneySet = nullptr;
    QString m_strDBPath;
    int m_nTourneyKind = 0;
    int m_nDocKind = 0;
    QString m_strFileName;
    bool m_bClosing = false;

private:
    // The delivery of announced changes to the views is the document's alone:
    // its announcements hand them the document's own UpdateAllViews.
    CViewUpdates m_updates{
        *this, [this](CViewBase* sender, long hint, CObject* hintObject) { UpdateAllViews(sender, hint, hintObject); }};
    CTourneyFiles m_files{*this};
};

// A command of several writes, each its own transaction because questions
// come between them, that the views hear of once: the commits inside the
// scope announce into one update, which goes out when the scope ends. A view
// that runs the command and refreshes itself names itself as the sender.
class CUpdatesHeld
{
public:
    explicit CUpdatesHeld(CZorDocument* doc, CViewBase* sender = nullptr) : m_doc(doc)
    {
        if (m_doc)
            m_doc->Updates().HoldUpdates(sender);
    }
    ~CUpdatesHeld()
    {
        try {
            if (m_doc)
                m_doc->Updates().ReleaseUpdates(true);
        } catch (...) {
            // What was committed stays; a view that fails to re-read must not end the program.
        }
    }
    CUpdatesHeld(const CUpdatesHeld&) = delete;
    CUpdatesHeld& operator=(const CUpdatesHeld&) = delete;

private:
    CZorDocument* m_doc;
};
