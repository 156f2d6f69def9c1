#pragma once
// Small tournament files behind the inputs of the program's dialogs, each
// made on first use from the build's template with plain inserts and opened
// by the program's document:
// - Individual: class 1 "Herren" (eight players of three clubs), competition 1
//   "Herren Einzel" in groups (players from the class), competition 2 "Herren
//   KO" in single elimination with its eight entries; class 2 "Damen" and its
//   competition 3 "Damen Einzel" without anybody.
// - Empty: an individual tournament with nothing in it yet.
// - New: a new file whose tournament kind is not chosen yet.
// - Games: a single-elimination field of four (games 1001 to 1004, tables 1 to
//   4) and a group of three (games 2001 to 2003).
// - Teams: teams 1 to 3 of competition 1 (play system 8), team matches 100
//   (line-ups given), 101 and 102.
// - A Swiss stage of four after its first round, for the round check.

#include <QString>

#include <memory>

class CGroupField;
class CSwissRoundCheck;
class CZorDoc;

namespace everydlg {

class DialogFiles
{
public:
    DialogFiles();
    ~DialogFiles();
    DialogFiles(const DialogFiles&) = delete;
    DialogFiles& operator=(const DialogFiles&) = delete;

    CZorDoc* Individual();
    QString IndividualPath();
    CZorDoc* Empty();
    CZorDoc* New();
    CZorDoc* Games();
    CZorDoc* Teams();
    // The group stage of the individual file's competition 1, as the draw view holds it.
    CGroupField* GroupField();
    // The check before round 2 of the Swiss stage.
    CSwissRoundCheck* SwissCheck();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace everydlg
