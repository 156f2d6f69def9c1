#pragma once
// Command ids of the game lists' menus (frame menu 147, title menu 283).

namespace gamecmd {

constexpr unsigned FindNext = 32900;  // F3
constexpr unsigned AllGames = 34200;          // "Alle Sp&iele"
constexpr unsigned CompFilter = 34201;        // "&Wettbewerbsfilter..."
constexpr unsigned Search = 57636;            // "S&uchen...\tStrg+F" (Ctrl+F)
constexpr unsigned PaneCallable = 34203;      // "A&ufzurufende Spiele"
constexpr unsigned PaneCurrent = 34204;       // "A&ktuelle Spiele"
constexpr unsigned PaneFinished = 34205;      // "A&bgeschlossene Spiele"
constexpr unsigned OnlyCallable = 34206;      // "Nur aufru&fbare Spiele"
constexpr unsigned CurrentRound = 34207;      // "Nur aktuelle Run&de"
constexpr unsigned WalkOvers = 34208;         // "Ka&mpflose Spiele"
constexpr unsigned ColCompetition = 34210;    // "S&palten/&Wettbewerb"
constexpr unsigned ColGroup = 34211;          // "&Teilwettbewerb"
constexpr unsigned ColRound = 34212;          // "&Runde"
constexpr unsigned ColMatchNum = 34213;       // "Spiel-&Nr."
constexpr unsigned ColStartTime = 34214;      // "Start&zeit"
constexpr unsigned ColCallable = 34215;       // "&Aufrufbar"
constexpr unsigned ColPrinted = 34216;        // "Ge&druckt"
constexpr unsigned Sets3 = 34217;             // "&3 Sätze"
constexpr unsigned Sets5 = 34218;             // "&5 Sätze"
constexpr unsigned Sets7 = 34219;             // "&7 Sätze"
constexpr unsigned SetsHide = 34220;          // "&Sätze ausblenden"
constexpr unsigned SetsTeam = 34221;          // "&Sätze" (team lists)
constexpr unsigned SyncColumns = 34222;       // "Spaltenan&zeige übernehmen"
constexpr unsigned EqualWidths = 34223;       // "&Gleiche Spaltenbreiten"
// Commands of the calling, result and printing work that come later.
constexpr unsigned CallGames = 34230;         // "Spiele &aufrufen"
constexpr unsigned EnterResult = 34231;       // "Er&gebnis eingeben..."
constexpr unsigned TakeBack = 34232;          // "Spiele &zurücknehmen"
constexpr unsigned DeleteResults = 34233;     // "Ergebnisse &löschen"
constexpr unsigned DeleteLineUps = 34234;     // "&Aufstellungen löschen"
constexpr unsigned ChangeTable = 34235;       // "&Tischwechsel..."
constexpr unsigned BlockTables = 34236;       // "&Tische sperren..."
constexpr unsigned PrintReferee = 34237;      // "&Schiedsrichterzettel drucken..."
constexpr unsigned PreviewReferee = 34238;    // "Druckvorschau der &Schiedsrichterzettel..."
constexpr unsigned OptionsReferee = 34239;    // "Druck&optionen für Schiedsrichterzettel..."
constexpr unsigned PrintSheets = 34240;       // "&Spielbögen drucken..."
constexpr unsigned PreviewSheets = 34241;     // "Druckvorschau der &Spielbögen..."
constexpr unsigned OptionsSheets = 34242;     // "Druck&optionen für Spielbögen..."
constexpr unsigned PrintResultList = 34243;   // "&Ergebnisliste drucken..."
constexpr unsigned PrintGameList = 34244;     // "Spiel&liste drucken..."
constexpr unsigned SwapRounds = 34245;        // "Spielrunden &vertauschen..."
constexpr unsigned UndoRetirement = 34246;    // "Aufgabe zurüc&knehmen"
constexpr unsigned SaveResultList = 34247;    // "Ergebnisliste abspei&chern..."

}  // namespace gamecmd
