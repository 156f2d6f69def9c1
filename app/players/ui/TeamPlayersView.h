#pragma once
#include "ui/UiOnly.h"
#include "kit/ui/ListSelection.h"
// The participants list of a team tournament: the players view with the
// team column. A member of a team keeps the club (in a tournament of club
// teams) and the class the team gave him, so those cells are not editable
// on his row and the club and class commands report him; a typed team name
// that does not exist becomes, after a question, a new team of the row's
// class and club; a member cannot be deleted, and a person whose competition
// row already has a game is kept.

#include "players/TeamPlayerCommands.h"
#include "players/ui/PlayersView.h"
#include "foundation/document/ViewKinds.h"

class CTeamPlayersView : public CPlayersView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::TeamPlayers; }
    explicit CTeamPlayersView(QWidget* parent = nullptr);
    ~CTeamPlayersView() override;

    void OnInitialUpdate() override;

    // The commands over the selected rows.
    void OnSetClub();
    void OnClearClub();
    void OnSetClass();
    void OnClearClass();
    void OnUpdateClassFromTeam();
    void OnSetTeam();
    void OnClearTeam();

    // The editors of the row's club and class cells, by the row's person.
    virtual void SetRowEditors(int row);
    // The teams a team cell offers: those of the class named in the open class editor (all without one).
    QStringList TeamChoices() const;

protected:
    players::ColumnFacts ReadFacts(CZorDoc* doc, bool team, const players::ClassKinds* known = nullptr) override;
    QList<int> DefaultColumnOrder() const override;
    bool StoreEditedText(const QString& text, QString& result) override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    // A cell editor delivered its text: the class (with the open TTR and birth editors against it), the
    // TTR value and birth against the class of the open class editor, the club by name.
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    // A typed club text that names no club yet: its club ID when it may be
    // used (-1 refuses the row; the user was told; 0: no club).
    virtual long AcceptUnknownClub(const QString& text);
    // After a command's run: the list anew, the run announced.
    void FinishRun(const players::team::PersonRun& run);
    // Looks a name up in a table ("Clubs", "Classes", "Teams"); 0 when none.
    long IdByName(const char* table, const QString& name, long classID = 0) const;
    QString NameById(const char* table, long id) const;
    bool HasSelection() const { return zor::kit::HasSelectedRecord(m_listCtrl); }

private:
    void mapTeamCommands();
    // The pick dialog over the texts; the chosen text, empty on Cancel.
    QString pick(unsigned templateId, const QStringList& items, const QString& preset) const;
    QStringList namesOf(const char* table, const QString& criteria) const;
    CCtrlElem* openEditor(int column) const;
    // The class cell's text: a class of the file or empty; the open TTR and birth editors must fit it.
    int checkClassText(CCtrlElem& editor);

    QString m_editClassText;  // the class cell's text as the edit began, then as last accepted
};
