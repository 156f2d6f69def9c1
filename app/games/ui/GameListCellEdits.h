#pragma once
#include "ui/UiOnly.h"
// Typing into a game list's cells: tables typed into the callable list call
// the game (CCallFromList), results and sets typed into the current or
// finished list are stored or corrected (CCurrentListEdits). The checks of a
// cell when the cursor leaves it, the proposed tables when a row opens, a
// selected game whose edit is refused (the editors stay closed and say why),
// and the games an edit moved, for the list that shows them afterwards.

#include "games/GameListRules.h"
#include "games/ShownGame.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class IGameListHost;
class QWidget;

class CGameListCellEdits : public QObject
{
public:
    // What the end of a row's edit did before the list takes the texts.
    struct Ended
    {
        bool refused = false;  // the editors stay open
        bool called = false;   // the game was called by its typed tables
        // Another computer called the game or stored its result since the row
        // was shown, and it stays: the editors close, the row shows the file.
        bool showFile = false;
        // A refused result: what the user has now been told the file holds.
        std::optional<ShownGame> told;
    };

    explicit CGameListCellEdits(IGameListHost& host);

    // A row opens: the callable list proposes free tables.
    void Begin(long gameID);
    Ended End(long gameID, const QString& text);
    // The games the edit moved and the list that shows them, taken once.
    QList<long> TakeMoved(gamelist::ListKind* target);
    // The check of a cell the cursor leaves: 0 accepted, -1 refused.
    int Check(unsigned editorId, QWidget* control);
    void SayRefused(long gameID);
    int WinSets();
    // After an edit refused for another computer's change (Ended::showFile): every
    // list shows the file, and the list that shows the game now selects it.
    void ShowFile(long gameID);

private:
    void updateRefuseEdit();
    // The text of a logical column among an edit's tab-joined texts.
    QString editedCell(const QStringList& pieces, int column) const;
    // A table cell of a match on two tables: not the other cell's number.
    bool checkOtherTable(int column, const QString& text) const;

    IGameListHost& m_host;
    unsigned m_nRefuseReasons = 0;
    // Games an edit moved, and the list that shows them after the refill.
    QList<long> m_editedIDs;
    gamelist::ListKind m_editedTarget = gamelist::Callable;
};
