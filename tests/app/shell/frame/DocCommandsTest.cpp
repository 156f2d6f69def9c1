// The document's commands that wait for the program window: what a restore
// does last, and which commands are enabled.

#include "shell/DocCommands.h"
#include "ResourceIds.h"
#include "kit/ShellCommandIds.h"
#include "kit/ShellCommandIds.h"

#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/WriteChecks.h"
#include "docview/CmdUI.h"
#include "document/Backup.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "stringids/common.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A command host that needs no program window: the commands get their document from the public
// field doc, which a test sets once its file is open. While doc is null the commands see no
// tournament. The tests then either ask a command for its enabled state or run it, with a scripted
// port answering the boxes.
class RecordingHost : public IDocCommandHost
{
public:
    CZorDoc* GetActiveDocument() const override { return doc; }
    QString GetDefaultFolder() const override { return folder; }
    void SetDefaultFolder(const QString& f) override { folder = f; }
    void ExecuteCommand(unsigned id) override { calls << QStringLiteral("command %1").arg(id); }
    void ShowOptions(CZorDoc*) override { calls << QStringLiteral("options"); }

    CZorDoc* doc = nullptr;
    QString folder;
    QStringList calls;
};

// Asks for a command's state through the update route: a CCmdUI for the id goes to the commands
// object as the single target, and what it leaves in m_bEnabled is the answer.
bool enabled(CDocCommands& commands, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate({&commands}, true);
    return ui.m_bEnabled;
}

TEST(DocCommands, EnabledOnlyWithATournament)
{
    zortest::ScriptedUiPort port;
    RecordingHost host;
    CDocCommands commands(host);
    const unsigned ids[] = {ID_DOC_BACKUP, ID_DOC_RESTORE,         ID_DOC_EXPORT, ID_DOC_QTTR_LIST,
                            ID_DOC_REPAIR, ID_DOC_REFRESH_QUERIES, ID_DOC_OPTIONS};
    // host.doc is still null here, so this round has to come before the document is handed over.
    for (unsigned id : ids)
        EXPECT_FALSE(enabled(commands, id)) << id;

    auto* doc = new CZorDoc;
    ASSERT_TRUE(doc->OnOpenDocument(zortest::NewTournamentFile()));
    host.doc = doc;
    // The new file has no backup yet, so the comparison with ID_DOC_RESTORE expects false for that
    // one id and true for the others.
    for (unsigned id : ids)
        EXPECT_EQ(enabled(commands, id), id != ID_DOC_RESTORE) << id;

    // The box is announced before the command runs, because the backup reports itself while
    // OnCmdMsg is still at work.
    port.ExpectBox(zortest::Expect::Id(IDS_BACKUP_CREATED));
    commands.OnCmdMsg(ID_DOC_BACKUP, 0, nullptr);  // the first backup of the file
    EXPECT_TRUE(enabled(commands, ID_DOC_RESTORE)) << "a backup exists now";

    // Enabling asks the document, never the disk: backups removed behind its
    // back count until it looks again.
    for (const CBackup::FileInfo& backup : CBackup::ListBackups(doc->GetDatabasePath()))
        ASSERT_TRUE(QFile::remove(backup.path));
    EXPECT_TRUE(enabled(commands, ID_DOC_RESTORE));
    // Looking again finds the backup list empty, and with it the reason for enabling the restore
    // is gone.
    doc->NoteBackups();
    EXPECT_FALSE(enabled(commands, ID_DOC_RESTORE));
    doc->OnCloseDocument();
}

}  // namespace

TEST(DocCommands, RepairBacksUpThenMendsTheFileAndSaysItIsDone)
{
    zortest::ScriptedUiPort port;
    RecordingHost host;
    CDocCommands commands(host);
    auto* doc = new CZorDoc;
    ASSERT_TRUE(doc->OnOpenDocument(zortest::NewTournamentFile()));
    doc->SetTourneyKind(TOURNEY_KIND_INDIVIDUAL);
    host.doc = doc;
    {
        // A competition of a class the file does not hold, as an older program left it
        // (written without the file's own checks).
        CDaoTransaction trans(doc->GetDatabase());
        // Removing the checks, adding the row and installing the checks again share one
        // transaction, so no committed state of the file lacks them.
        CWriteChecks::Remove(*doc->GetDatabase());
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(200L));
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant("Ohne Klasse"));
        // Nothing in this test adds a class 99, so competition 200 points at a class that is
        // missing; this is the damage the repair has to find.
        rs.SetFieldValue(QStringLiteral("ClassID"), COleVariant(99L));
        rs.Update();
        rs.Close();
        // The checks come back after the row is written; installed earlier, they would apply to
        // the very insert this setup needs.
        CWriteChecks::Install(*doc->GetDatabase(), CTournamentSchema::Embedded());
        trans.Commit();
    }
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("Reparatur der Datenbank durchgeführt.")));
    commands.OnRepair();
    // Comparing the whole list also proves that no second box appeared, for instance one about the
    // backup.
    EXPECT_EQ(port.Texts(), QStringList{QStringLiteral("Reparatur der Datenbank durchgeführt.")});
    CDaoRecordset rs(doc->GetDatabase());
    rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    // The broken competition was the one row added, so mending means deleting it. A DAO dynaset
    // may count just the rows visited so far, but zero right after opening still means an empty
    // table.
    EXPECT_EQ(rs.GetRecordCount(), 0);
    rs.Close();
    EXPECT_FALSE(doc->GetLastBackupPath().isEmpty()) << "the backup before the repair is the one a restore takes";
    doc->OnCloseDocument();
}

TEST(DocCommands, RepairMakesNoBackupWhenBackupsBeforeImportsAreOff)
{
    zortest::ScriptedUiPort port;
    RecordingHost host;
    CDocCommands commands(host);
    auto* doc = new CZorDoc;
    ASSERT_TRUE(doc->OnOpenDocument(zortest::NewTournamentFile(QStringLiteral("OhneSicherung.zorx"))));
    doc->SetTourneyKind(TOURNEY_KIND_INDIVIDUAL);
    // The setting is named for imports but governs the copy before a repair too, so it must be off
    // before OnRepair runs.
    doc->SetBackupBeforeImport(0);
    host.doc = doc;
    // The text comes from the string table here, while the test above spells out the German words
    // and so pins the wording itself.
    port.ExpectBox(zortest::Expect::Text(zor::LoadString(IDS_REPAIR_DONE)));
    commands.OnRepair();
    // Two separate facts: the document knows of no backup to restore, and it remembers no path of
    // a last one.
    EXPECT_FALSE(doc->CanRestore()) << "no copy was made";
    EXPECT_TRUE(doc->GetLastBackupPath().isEmpty());
    doc->OnCloseDocument();
}
