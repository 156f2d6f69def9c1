#pragma once
// The tournament data form without its window: the texts the user edits, the
// record of [Configuration] they come from and go to, the five checks with
// their messages, Apply and Undo, the kind and proposal choices, the
// mini-championship decision, the options a file brings along, and the
// program version written into the record. The view shows what this class
// decides through ITourneyFormHost.
//
// A failing check stores nothing: the record keeps its last good values while
// the form keeps what the user typed (and the other views stay locked).
// Apply writes only the fields the user changed since the form was loaded and
// compares, inside its transaction, with what the form showed (CSeenRecord):
// a field another computer changed too stores nothing and says what that
// computer stored; fields only that computer changed keep its values. The
// store announces itself on commit, so the other computers' forms reload.

#include "tournament/TourneyRules.h"

#include "foundation/sets/SeenRecord.h"

#include <QString>

class CTourneySet;
class CZorDoc;

class ITourneyFormHost
{
public:
    virtual ~ITourneyFormHost() = default;
    // Locks or frees the commands that open the tournament's other views.
    virtual void EnableViewCommands(bool enable) = 0;
    virtual void SetApplyEnabled(bool enable) = 0;
    // Focus on a field, its text selected from selectFrom to the end.
    virtual void FocusField(tourney::Field field, int selectFrom) = 0;
    // Texts, kind, edit state or date layout changed: show them.
    virtual void ShowForm() = 0;
    // The tournament became a mini championship or stopped being one.
    virtual void MiniChampionshipChanged(bool mini) = 0;
    // The texts typed into the window into Texts(), before the form reloads.
    virtual void TakeTypedTexts() {}
};

class CTourneyForm
{
public:
    CTourneyForm(CZorDoc& doc, ITourneyFormHost& host);

    tourney::FormTexts& Texts() { return m_texts; }
    const tourney::FormTexts& Texts() const { return m_texts; }
    bool IsModified() const { return m_bModified; }
    bool IsFederation() const { return m_bFederation; }
    bool IsApplyEnabled() const { return m_bApplyEnabled; }
    tourney::EditState EditState() const;
    tourney::DateLayout DateLayout() const;
    // The start time shown in place of the end date ("%H:%M"; empty for none).
    const QString& StartTimeText() const { return m_startTime; }
    int TourneyKind() const;
    int DocKind() const;
    // While the tournament has no classes: the import and assistant buttons.
    bool HasClasses() const { return m_nClasses > 0; }

    // The view's start: options of the file, silent checks, edit state, version.
    void Initialise(const QString& versionText);
    // Checks with messages; stores the form when all pass. True on success.
    bool Apply();
    // Back to the record's values; stored again when they pass the checks.
    void Undo();
    // F5: the record as stored now into the form, then the silent checks.
    void Refresh();
    void ChooseKind();
    void ChooseProposal();
    // After a federation file's import: the place check without messages (a failure locks the views).
    void CheckPlaceSilently();
    // A field was edited.
    void FieldChanged();
    // A document hint: reload after another computer's change (0x1000100),
    // class count and buttons (0x1). While the user has changed fields, they
    // keep what was typed and the others take what is stored now.
    void OnUpdate(long hint);
    // The document's save: the form into the record without checks (the
    // caller edits and updates the set).
    bool WriteTexts(CTourneySet& set);

    // The record into the texts (discarding edits).
    void Load();

private:
    bool runChecks(bool messages, bool withKind);
    void fail(const tourney::CheckResult& result, bool messages);
    enum class Stored { Yes, Refused, Failed, ReadOnly };
    Stored store();
    // The form's texts as the record holds them now (the set on its record).
    static tourney::FormTexts textsOf(CTourneySet& set);
    // The fields the form writes, as texts in a fixed order.
    QStringList writtenFields(const tourney::FormTexts& texts) const;
    void seeLoaded();
    // The record read again; the document takes its kind.
    void requery();
    // Fields the user left take the record's values; typed ones stay.
    void mergeStored();
    void decideMiniChampionship();
    void countClasses();
    void importOptions();
    void writeVersion(const QString& versionText);
    void afterSuccess();
    CTourneySet* set() const;

    CZorDoc& m_doc;
    ITourneyFormHost& m_host;
    tourney::FormTexts m_texts;
    QString m_startTime;
    bool m_bModified = false;
    bool m_bFederation = false;
    bool m_bApplyEnabled = false;
    long m_nFlags2 = 0;
    bool m_bMiniMenu = false;  // the view's menu and tool bar name places instead of clubs
    CSeenRecord m_seen;        // what the form showed when it was loaded or stored
    int m_nLoadedKind = 0;
    int m_nClasses = 0;
};
