// The backup lists: restore newest first with OK only for a chosen row, and
// the deletion of exactly the marked files below a folder.

#include "ResourceIds.h"
#include "shell/BackupFiles.h"
#include "shell/RestoreRequest.h"
#include "shell/ui/DeleteBackupsDlg.h"
#include "shell/ui/RestoreDbDlg.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "document/ZorDoc.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "ui/ListCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/QtPrinters.h"
#include "stringids/dialogs.h"

#include <gtest/gtest.h>

namespace {

using zortest::Expect;

// A fresh folder in the test's temporary folder.
QString Folder(const QString& name)
{
    const QString path = zortest::TempRoot() + QLatin1Char('/') + name;
    // Files left by an earlier run would otherwise turn up in the lists and counts.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Creates missing parent folders, so callers can name deep paths directly. Without a valid time
// the file keeps the moment of its creation, which suits tests that don't look at the order.
void MakeFile(const QString& path, const QDateTime& time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
    // The byte must be on disk before the time is set. Written later, on closing, it would renew
    // the modification time and spoil the order the tests rely on.
    f.flush();
    if (time.isValid())
        f.setFileTime(time, QFileDevice::FileModificationTime);
}

QStringList Shown(const QList<zor::shell::BackupRow>& rows)
{
    QStringList names;
    for (const auto& r : rows)
        names << r.shownName;
    return names;
}

// A fixed local time. The tests add seconds or days to it, so the expected order and the date
// texts are the same on every run.
const QDateTime kBase(QDate(2026, 5, 1), QTime(10, 0));

TEST(RestoreList, BackupsOfTheFileNewestFirst)
{
    const QString dir = Folder(QStringLiteral("restore-list"));
    const QString tourney = dir + QStringLiteral("/Turnier.zorx");
    MakeFile(tourney);
    // The times deliberately disagree with the numbers in the names: .1 is newest, then .0, then
    // .2. Sorting by name in either direction would not give the expected list.
    MakeFile(dir + QStringLiteral("/Backup/Turnier.0.backup"), kBase.addSecs(60));
    MakeFile(dir + QStringLiteral("/Backup/Turnier.1.backup"), kBase.addSecs(180));
    MakeFile(dir + QStringLiteral("/Backup/Turnier.2.backup"), kBase);
    MakeFile(dir + QStringLiteral("/Backup/Turnier.2024.0.backup"), kBase.addSecs(600));  // another file's
    // The files that must be left out are newer than the three that belong, so one accepted by
    // mistake would come first in the list.
    MakeFile(dir + QStringLiteral("/Backup/Anderes.0.backup"), kBase.addSecs(900));
    MakeFile(dir + QStringLiteral("/Backup/Turnier.3.BACKUP"), kBase.addSecs(1200));  // not a backup's extension
    const QList<zor::shell::BackupRow> rows = zor::shell::RestoreRows(tourney);
    EXPECT_EQ(Shown(rows), QStringList({QStringLiteral("Turnier.1.backup"), QStringLiteral("Turnier.0.backup"),
                                        QStringLiteral("Turnier.2.backup")}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].fullPath, dir + QStringLiteral("/Backup/Turnier.1.backup"));
    // The base of 10:00:00 plus 180 seconds gives 10:03:00.
    EXPECT_EQ(zor::shell::BackupTimeText(rows[0].time), QStringLiteral("01.05.2026 10:03:00"));
}

TEST(RestoreDialog, OkOnlyWithAChosenRow)
{
    zortest::ResetSettings();
    const QString dir = Folder(QStringLiteral("restore-dialog"));
    const QString tourney = dir + QStringLiteral("/Turnier.zorx");
    MakeFile(tourney);
    MakeFile(dir + QStringLiteral("/Backup/Turnier.0.backup"), kBase);
    MakeFile(dir + QStringLiteral("/Backup/Turnier.1.backup"), kBase.addDays(1));
    CRestoreDbDlg dlg(tourney);
    ASSERT_TRUE(dlg.Create());
    CListCtrl* list = dlg.List();
    // Both backups are listed, the one a day newer in row 0. Column 0 holds the time and column 1
    // the name.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("Turnier.1.backup"));
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("02.05.2026 10:00:00"));
    // The newest backup is chosen from the start, so OK is available at once.
    EXPECT_TRUE(list->GetItemState(0, LVIS_SELECTED));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());

    // State 0 under the mask LVIS_SELECTED takes the selection away and leaves no row chosen.
    list->SetItemState(0, 0, LVIS_SELECTED);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    // The notification reaches the handler although the button is disabled, so the handler itself
    // has to refuse: the result stays 0 and no path is taken over.
    dlg.SendNotify(IDOK, BN_CLICKED);  // as a double click on an empty place would
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.GetBackupPath().isEmpty());

    // Row 1 is the older backup. The path read at the end must follow this choice and not the row
    // that was selected at the start.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetBackupPath(), dir + QStringLiteral("/Backup/Turnier.0.backup"));
}

TEST(RestoreDialog, AnEmptyChoiceNeverFallsBackToTheLastBackup)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    const QString path = zortest::NewTournamentFile(QStringLiteral("Leerwahl.zorx"));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetLastBackupPath(path);  // a restore without path would take this one
    // Plays a user who confirms with OK while no path is chosen. The command must then report
    // false and must not use the last backup path set above.
    ui.AnswerDialog<RestoreDbRequest>(IDOK, [](RestoreDbRequest& r) { r.backupPath.clear(); });
    EXPECT_FALSE(zor::shell::RunRestoreCommand(&doc));
    ASSERT_EQ(ui.Asked<RestoreDbRequest>().size(), 1);
    // The request carries the path of the open document, which is what the dialog needs to find
    // its backups.
    EXPECT_EQ(ui.Asked<RestoreDbRequest>()[0].tourneyPath, path);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << "no restore question: nothing to restore from";
    doc.CloseDatabase();
}

TEST(BackupSearch, FindsBackupFoldersAtAnyDepthButFollowsNoLink)
{
    const QString root = Folder(QStringLiteral("search"));
    const QString outside = Folder(QStringLiteral("search-outside"));
    MakeFile(root + QStringLiteral("/Backup/A.0.backup"), kBase);
    MakeFile(root + QStringLiteral("/Verein/2026/Backup/B.1.backup"), kBase.addSecs(1));
    MakeFile(root + QStringLiteral("/Verein/Backup/C.0.BACKUP"), kBase);  // other letter case
    MakeFile(root + QStringLiteral("/Verein/D.0.backup"), kBase);         // not in a backup folder
    MakeFile(root + QStringLiteral("/Verein/Backup/E.zorx"), kBase);      // not a backup
    MakeFile(outside + QStringLiteral("/Backup/Fremd.0.backup"), kBase);
    // The linked folder holds a Backup folder with a matching file, so a search that followed the
    // link would list Fremd.0.backup as well.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Verknuepfung")));
    // The trailing slash is on purpose: the names below must still come out relative to the root,
    // with no slash in front.
    QList<zor::shell::BackupRow> rows = zor::shell::FindBackupFiles(root + QLatin1Char('/'));
    // Folders are read in no promised order, so the rows are sorted by name before they are
    // compared.
    zor::shell::SortBackupRows(rows, 1, +1);
    // The shown name leaves out the last Backup folder: Verein/2026/Backup/B.1.backup becomes
    // Verein/2026/B.1.backup.
    EXPECT_EQ(Shown(rows), QStringList({QStringLiteral("A.0.backup"), QStringLiteral("Verein/2026/B.1.backup")}));
}

TEST(BackupDelete, DeletesExactlyTheMarkedFilesAndEmptiedBackupFolders)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    const QString root = Folder(QStringLiteral("delete"));
    const QString outside = Folder(QStringLiteral("delete-outside"));
    MakeFile(root + QStringLiteral("/Backup/A.0.backup"), kBase);
    MakeFile(root + QStringLiteral("/Backup/A.1.backup"), kBase.addSecs(10));
    MakeFile(root + QStringLiteral("/Verein/Backup/B.0.backup"), kBase.addSecs(20));
    // Shown as Verein/C.0.backup, because only one Backup folder is dropped. A path rebuilt from
    // that text would point to Verein/Backup/C.0.backup, which does not exist, so the deletion has
    // to use the stored full path.
    MakeFile(root + QStringLiteral("/Verein/Backup/Backup/C.0.backup"),
             kBase.addSecs(30));  // a folder the shown text would confuse
    MakeFile(outside + QStringLiteral("/Backup/Fremd.0.backup"), kBase);
    QDir().mkpath(root + QStringLiteral("/Leer/Backup"));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Verknuepfung")));
    // The dialog takes the folder to search from this setting, so it must be written before the
    // dialog is created.
    CRegistry().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"), root);

    CDeleteBackupsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    CListCtrl* list = dlg.List();
    // A.0, A.1, B.0 and C.0. The file behind the link is not among them.
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("A.0.backup")) << "oldest first";
    // Nothing is marked yet, so there is nothing to delete and nothing to unmark, but everything
    // can still be marked.
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_FOR_ALL)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_BACKUP_NONE)->isEnabled());

    QStringList marked;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        // Rows are found by their shown text and not by position, so the marking does not depend
        // on the sort order.
        const QString shown = list->GetItemText(row, 1);
        if (shown == QStringLiteral("Verein/B.0.backup") || shown == QStringLiteral("Verein/C.0.backup") ||
            shown == QStringLiteral("A.1.backup")) {
            list->SetCheck(row, true);
            marked << shown;
        }
    }
    // Makes sure that all three names were found; otherwise the counts after the deletion would
    // mean little.
    ASSERT_EQ(marked.size(), 3);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_BACKUP_NONE)->isEnabled());
    EXPECT_EQ(list->GetSelectedCount(), 3u) << "marks and selection move together";

    // A marked file that cannot be deleted (gone meanwhile) stays without a message; nothing is asked.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/Backup/A.1.backup")));
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // The box closes with OK although one file failed. The failure is only visible in the outcome:
    // B.0 and C.0 deleted, A.1 failed.
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.Outcome().deleted, 2);
    EXPECT_EQ(dlg.Outcome().failed, 1);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Verein/Backup/B.0.backup")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Verein/Backup/Backup/C.0.backup")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Backup/A.0.backup")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/Backup/Fremd.0.backup")));
    // Every empty backup folder goes, also one that was empty before.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Verein/Backup")));
    // Verein is empty by now but stays, since its name does not end in "Backup".
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Verein")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Leer/Backup")));
    // Stays because the unmarked A.0.backup is still in it.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Backup")));
}

TEST(BackupDelete, ButtonsFollowTheMarksAndColumnClicksSort)
{
    zortest::ResetSettings();
    const QString root = Folder(QStringLiteral("delete-buttons"));
    // By time the order is B, A, C, by name A, B, C. Oldest first, newest first and by name
    // therefore give three different lists, and no sort can pass for another.
    MakeFile(root + QStringLiteral("/Backup/B.0.backup"), kBase);
    MakeFile(root + QStringLiteral("/Backup/A.0.backup"), kBase.addSecs(60));
    MakeFile(root + QStringLiteral("/Backup/C.0.backup"), kBase.addSecs(120));
    CRegistry().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"), root);
    CDeleteBackupsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    CListCtrl* list = dlg.List();
    auto names = [list] {
        QStringList n;
        for (int i = 0; i < list->GetItemCount(); ++i)
            n << list->GetItemText(i, 1);
        return n;
    };
    EXPECT_EQ(names(), QStringList({"B.0.backup", "A.0.backup", "C.0.backup"})) << "oldest first";
    // A click on the column that is already sorted turns the direction round. A click on another
    // column, as further down, sorts by that one ascending.
    dlg.OnColumnClick(0);
    EXPECT_EQ(names(), QStringList({"C.0.backup", "A.0.backup", "B.0.backup"})) << "then newest first";
    dlg.OnColumnClick(0);
    EXPECT_EQ(names(), QStringList({"B.0.backup", "A.0.backup", "C.0.backup"}));
    dlg.OnColumnClick(1);
    EXPECT_EQ(names(), QStringList({"A.0.backup", "B.0.backup", "C.0.backup"})) << "by name ascending";

    QWidget* all = dlg.GetDlgItem(IDC_FOR_ALL);
    QWidget* none = dlg.GetDlgItem(IDC_BACKUP_NONE);
    QWidget* del = dlg.GetDlgItem(IDOK);
    for (int i = 0; i < 3; ++i)
        list->SetCheck(i, true);
    // With every row marked there is nothing left to add, so this button goes off while the other
    // two stay on.
    EXPECT_FALSE(all->isEnabled());
    EXPECT_TRUE(none->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    for (int i = 0; i < 3; ++i)
        list->SetCheck(i, false);
    // Taking the last mark away brings back the state at the start.
    EXPECT_TRUE(all->isEnabled());
    EXPECT_FALSE(none->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    // The same states must result when the marks are set by the buttons instead of row by row.
    dlg.SendNotify(IDC_FOR_ALL, BN_CLICKED);
    EXPECT_EQ(list->GetSelectedCount(), 3u);
    EXPECT_FALSE(all->isEnabled());
    dlg.SendNotify(IDC_BACKUP_NONE, BN_CLICKED);
    EXPECT_EQ(list->GetSelectedCount(), 0u);
    EXPECT_FALSE(del->isEnabled());
    // The other direction of the coupling: above, marks changed the selection; here the selection
    // sets the mark.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list->GetCheck(1)) << "selecting a row marks it";
}

TEST(BackupDelete, RefusesPathsOutsideTheFolderOrThroughALink)
{
    const QString root = Folder(QStringLiteral("delete-check"));
    const QString outside = Folder(QStringLiteral("delete-check-outside"));
    MakeFile(outside + QStringLiteral("/Backup/Fremd.0.backup"));
    MakeFile(root + QStringLiteral("/Backup/Turnier.zorx"));
    MakeFile(root + QStringLiteral("/Backup/Eigen.0.backup"));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Link")));
    // Four paths must be refused: one plainly outside the root, one that starts with the root but
    // passes through the link, one that leaves it with "..", and one without the backup extension.
    // Only Eigen.0.backup qualifies, hence 1 deleted and 4 failed.
    const QStringList paths = {
        outside + QStringLiteral("/Backup/Fremd.0.backup"), root + QStringLiteral("/Link/Backup/Fremd.0.backup"),
        root + QStringLiteral("/../delete-check-outside/Backup/Fremd.0.backup"),
        root + QStringLiteral("/Backup/Turnier.zorx"), root + QStringLiteral("/Backup/Eigen.0.backup")};
    const zor::shell::DeleteOutcome out = zor::shell::DeleteBackupFiles(root, paths);
    EXPECT_EQ(out.deleted, 1);
    EXPECT_EQ(out.failed, 4);
    // All three refused outside paths lead to this one file, so it survives only if none of them
    // got through.
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/Backup/Fremd.0.backup")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Backup/Turnier.zorx")));
    // Turnier.zorx was refused and is still in the folder.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Backup"))) << "not empty: it stays";
}

// After the deletions every empty subfolder whose path ends in "Backup" goes, deepest first, also one that
// was empty before; folders with something in them, other names and linked folders stay.
TEST(BackupDelete, EveryEmptyBackupFolderGoesAfterTheDeletions)
{
    const QString root = Folder(QStringLiteral("delete-folders"));
    const QString outside = Folder(QStringLiteral("delete-folders-outside"));
    MakeFile(root + QStringLiteral("/Verein/Backup/Turnier.0.backup"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Alt/Backup")));     // empty before
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/AltBackup")));      // its path ends in "Backup"
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Backup/Backup")));  // nested: inner first, then outer
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Backups")));        // another name
    MakeFile(root + QStringLiteral("/Voll/Backup/Notiz.txt"));            // not empty
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/Backup")));
    // The link's own name ends in "Backup" and its target is empty, so it meets both conditions
    // for removal. Only its being a link protects it.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/Backup"), root + QStringLiteral("/LinkBackup")));

    // Just one file is passed. The other folders are not named anywhere in the call, so they must
    // be found by a search below the root.
    const zor::shell::DeleteOutcome out =
        zor::shell::DeleteBackupFiles(root, {root + QStringLiteral("/Verein/Backup/Turnier.0.backup")});

    EXPECT_EQ(out.deleted, 1);
    struct Row
    {
        const char* folder;
        bool stays;
    };
    // /Backup is empty only once its inner Backup is gone, so its removal also proves the order,
    // deepest first. /Verein ends up empty too but stays because of its name.
    const Row rows[] = {
        {"/Verein/Backup", false}, {"/Alt/Backup", false}, {"/AltBackup", false},  {"/Backup/Backup", false},
        {"/Backup", false},        {"/Backups", true},     {"/Voll/Backup", true}, {"/Verein", true},
    };
    // The folder is added to the message, since the line number alone would not tell which row
    // failed.
    for (const Row& r : rows)
        EXPECT_EQ(QFileInfo::exists(root + QString::fromUtf8(r.folder)), r.stays) << r.folder;
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/Backup"))) << "a link is not followed";
}

TEST(BackupSort, TimeThenName)
{
    using zor::shell::BackupRow;
    // The fields are full path, shown name and time. The path stays empty because the comparison
    // is to be decided by the other two.
    const BackupRow older{QString(), QStringLiteral("b"), kBase};
    const BackupRow newer{QString(), QStringLiteral("a"), kBase.addSecs(5)};
    const BackupRow unread{QString(), QStringLiteral("c"), QDateTime()};
    const BackupRow sameTime{QString(), QStringLiteral("A"), kBase};
    // For column 0, +1 puts the newer row first and -1 the older one. For names +1 means
    // ascending, so the sign does not mean the same in both columns.
    EXPECT_LT(zor::shell::CompareBackupRows(newer, older, 0, +1), 0);
    EXPECT_GT(zor::shell::CompareBackupRows(newer, older, 0, -1), 0);
    EXPECT_LT(zor::shell::CompareBackupRows(sameTime, older, 0, +1), 0) << "equal times: by name";
    // An invalid time can't be placed before or after another, so the names decide: "b" comes
    // before "c".
    EXPECT_LT(zor::shell::CompareBackupRows(older, unread, 0, +1), 0) << "unreadable time: by name";
    EXPECT_LT(zor::shell::CompareBackupRows(newer, older, 1, +1), 0);
    // Only columns 0 and 1 are known; for any other number, such as 2 here, the rows count as
    // equal.
    EXPECT_EQ(zor::shell::CompareBackupRows(newer, older, 2, +1), 0);
}

}  // namespace
