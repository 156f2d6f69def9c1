#pragma once
// Two program instances on one tournament file, as two computers at one desk:
// instance A runs in the test's process, instance B in a child process of the
// same test program. Both are driven through their windows by input events
// with the same steps (menu commands, clicks into list cells, typed keys); the
// test sends B its steps as command lines through files in a folder they share
// and gets back what B's lists show and any failure B met.
//
// Each instance has settings of its own (B: another computer number) and its
// channel on 127.0.0.1, so B learns of A's writes the way the program does:
// the update message and the delay the options set.

#include "app/daythrough/DayDriver.h"

#include "games/GameColumns.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CMatchesView;

namespace twoinstances {

// What one instance's three game lists show: row ids with the table of a
// running game and the result of a finished one.
struct ListsSeen
{
    QMap<long, QString> callable;  // id -> ""
    QMap<long, QString> current;   // id -> table
    QMap<long, QString> finished;  // id -> result as shown

    QString Text() const;
    static ListsSeen Parse(const QString& text);
};

// The channel of an instance: both listen on these ports of 127.0.0.1, an
// update waits delayMs before the views show it.
struct ChannelSetup
{
    QList<int> ports;
    int delayMs = 300;
    int computer = 1;
};

// --- the steps, the same for both instances ------------------------------------------

void JoinChannel(daythrough::DayDriver& day, const ChannelSetup& channel);
// "Datei/Öffnen" of the file and "Turnierleitung/Spiele verwalten", maximised.
void OpenGameLists(daythrough::DayDriver& day, zortest::ScriptedUiPort& port, const QString& path);
CMatchesView* GameList(daythrough::DayDriver& day, gamelist::ListKind kind);
ListsSeen SeeLists(daythrough::DayDriver& day);
// The table typed into the game's table cell of the callable list, then Enter.
void CallGame(daythrough::DayDriver& day, long id, int table);
// The result typed into the game's "Ergebnis" cell of the current list, its sets after Tab, then Enter.
void TypeResult(daythrough::DayDriver& day, long id, const QString& result, const QStringList& sets);
// The match sheet opened by a double click on the running team match; sets typed
// game by game until the match is decided; OK.
void FinishTeamMatch(daythrough::DayDriver& day, long id);
// "Datei/Öffnen" of the file and "Turnierleitung/Teilnehmer", maximised.
void OpenParticipants(daythrough::DayDriver& day, zortest::ScriptedUiPort& port, const QString& path);
// The cell of the person's row under the heading opened by a click and the text typed; the row stays open.
void TypeIntoPerson(daythrough::DayDriver& day, long id, const QString& heading, const QString& text);
// The person given the class as the participants list's class command does it
// (its questions answered as scripted before).
void SetClass(daythrough::DayDriver& day, long person, long classID);
// The person's row opened and the check box under the heading clicked: ticked or unticked; the row stays open.
void ClickPersonBox(daythrough::DayDriver& day, long id, const QString& heading);
// The record IDs of the participants list's rows, in list order.
QStringList SeePersons(daythrough::DayDriver& day);
// Return: the open row is stored.
void PressReturn(daythrough::DayDriver& day);
// The main window as "<name>.png" in ZOR_SCREENSHOT_DIR (nothing without it).
void Shot(daythrough::DayDriver& day, const QString& name);

// --- instance B, seen from the test ---------------------------------------------------

class SecondInstance
{
public:
    explicit SecondInstance(const ChannelSetup& channel);
    ~SecondInstance();

    // Runs one step in B: "open", "call", "result", "finishteam", "participants",
    // "type", "tick", "return", "setclass", "expectbox", "answeryes", "clubparams" (the club
    // parameters answered OK), "shot", "persons" (the participants list's IDs) with their fields; B's failures fail
    // the test. Returns B's answer.
    QString Step(const QStringList& command);
    ListsSeen Lists();
    // Asks B for its lists until seen holds; false (with the last lists) when it never does.
    bool WaitForLists(const std::function<bool(const ListsSeen&)>& seen, ListsSeen* last = nullptr);
    // Asks B for its participants list's IDs ("persons") until seen holds; false when it never does.
    bool WaitForPersons(const std::function<bool(const QStringList&)>& seen, QStringList* last = nullptr);

private:
    QString m_dir;
    int m_next = 0;
    std::unique_ptr<zortest::ChildProcess> m_child;
};

// Lets A's events run until seen holds for A's lists; false when it never does.
bool WaitForLists(daythrough::DayDriver& day, const std::function<bool(const ListsSeen&)>& seen,
                  ListsSeen* last = nullptr);

}  // namespace twoinstances
