/*
 * Checks how resource scripts become dialog, menu, toolbar, accelerator and picture lookups, and
 * how dialog units and fonts are worked out. A ResourceScript is filled in one of several ways:
 * Parse reads a text at once, CollectDefines with AddCollected or AddCollectedBytes leaves it
 * waiting, and AddScripts or AddIndexed take whole sets. The Find and Path lookups then answer by
 * number or name, and Errors tells what failed. The waiting tests put a broken script beside a
 * good one and catch the Qt log through a shared list, so that reading the wrong script shows up.
 * Later tests cover separate programs, stable template addresses and the built-in index.
 */
#include "ui/CommandIds.h"
#include "ui/DialogUnits.h"
#include "ui/EmbeddedScriptIndex.h"
#include "ui/ResourceScript.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "ui/WindowStyles.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFontInfo>
#include <QFontMetrics>

using zor::ResourceScript;

namespace {

// Several tests read this text by position and count: six controls, two top menu entries, three
// entries in the popup and four accelerators. Adding, removing or moving a line means adjusting
// those checks. It is a raw string, so the \t in the menu text reaches the parser as a backslash
// and a letter.
const char* const kResourceScript = R"rc(
// A dialog, a menu and an accelerator table as the program's scripts write them.
#define IDD_PROBE   300
#define IDC_NAME    1001
#define ID_TEST_CMD 32800

IDD_PROBE DIALOG 0, 0, 186, 54
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Name ändern"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Name:", IDC_STATIC, 7, 9, 30, 8
    EDITTEXT        IDC_NAME, 40, 7, 139, 12, ES_AUTOHSCROLL | NOT WS_BORDER
    CONTROL         "Liste", 1002, "SysListView32", LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7, 20, 100, 30
    PUSHBUTTON      "Ja", IDYES, 74, 33, 56, 14, NOT WS_VISIBLE
    DEFPUSHBUTTON   "OK", IDOK, 75, 33, 50, 14
    PUSHBUTTON      "Text mit ""Anführung""", IDCANCEL, 129, 33, 50, 14
END

probe MENU
BEGIN
    POPUP "&Datei"
    BEGIN
        MENUITEM "&Neu\tStrg+N", ID_FILE_NEW
        MENUITEM SEPARATOR
        MENUITEM "&Test", ID_TEST_CMD, GRAYED, CHECKED
    END
    MENUITEM "&Hilfe", ID_APP_ABOUT
END

probe ACCELERATORS
BEGIN
    "N", ID_FILE_NEW, VIRTKEY, CONTROL, NOINVERT
    VK_F5, ID_TEST_CMD, VIRTKEY, SHIFT
    VK_DELETE, ID_EDIT_CLEAR, VIRTKEY
    "^C", ID_EDIT_COPY
END

APPLYU BITMAP "bitmaps/applyu.bmp"
)rc";

}  // namespace

TEST(ResourceScript, ReadsDialogsWithTheirControls)
{
    ResourceScript rs;
    // The text goes through fromUtf8 because it holds umlauts that the caption and button checks
    // compare.
    ASSERT_TRUE(rs.Parse(QString::fromUtf8(kResourceScript), QStringLiteral(":/res/ui/probe.rc")))
        << rs.Errors().join('\n').toStdString();
    // The script names the dialog IDD_PROBE; its own #define makes that 300, which is the key used
    // here.
    const zor::DialogTemplate* d = rs.FindDialog(300);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, QStringLiteral("Name ändern"));
    EXPECT_EQ(QRect(d->x, d->y, d->cx, d->cy), QRect(0, 0, 186, 54));
    EXPECT_EQ(d->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(d->fontPointSize, 8);
    EXPECT_EQ(d->fontFace, QStringLiteral("MS Sans Serif"));
    ASSERT_EQ(d->items.size(), 6);

    // Controls keep the order of the script, so the LTEXT line comes first. It is taken by
    // position because IDC_STATIC gives it the id -1, which does not tell one static control from
    // another.
    const auto& label = d->items[0];
    EXPECT_EQ(label.className, QStringLiteral("Static"));
    EXPECT_EQ(label.id, -1);
    // The LTEXT line writes no style, so all these bits are what the parser adds by itself for
    // that keyword.
    EXPECT_EQ(label.style, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP);

    const auto* edit = d->FindItem(1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->className, QStringLiteral("Edit"));
    // NOT removes a default style word.
    EXPECT_EQ(edit->style, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL);
    // The template keeps the numbers as written, in dialog units; turning them into pixels is a
    // separate step, tested with MapDialogRect below.
    EXPECT_EQ(QRect(edit->x, edit->y, edit->cx, edit->cy), QRect(40, 7, 139, 12));

    // A CONTROL line names its window class itself, in contrast to LTEXT or EDITTEXT, where the
    // keyword decides the class.
    EXPECT_EQ(d->FindItem(1002)->className, QStringLiteral("SysListView32"));
    // NOT WS_VISIBLE has to clear a bit that the button would otherwise get by default.
    EXPECT_FALSE(d->FindItem(IDYES)->style & WS_VISIBLE);
    // The mask cuts out the button type, so the other style bits of the button do not matter to
    // this comparison.
    EXPECT_EQ(d->FindItem(IDOK)->style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // A doubled quote inside a quoted text stands for one quote and does not end the text.
    EXPECT_EQ(d->FindItem(IDCANCEL)->text, QStringLiteral("Text mit \"Anführung\""));
}

TEST(ResourceScript, ReadsMenusAcceleratorsAndBitmaps)
{
    ResourceScript rs;
    ASSERT_TRUE(rs.Parse(QString::fromUtf8(kResourceScript), QStringLiteral(":/res/ui/probe.rc")));
    // The script writes the name as probe; asking for PROBE shows that lookups by name ignore
    // case.
    const zor::MenuTemplate* m = rs.FindMenu(QStringLiteral("PROBE"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->items.size(), 2);
    EXPECT_TRUE(m->items[0].popup);
    // The separator counts as an entry of its own, so the popup has three entries and the test
    // item is at index 2.
    ASSERT_EQ(m->items[0].items.size(), 3);
    // The expected text has a real tab character here, so the parser must have turned the script's
    // two-character escape into one.
    EXPECT_EQ(m->items[0].items[0].text, QStringLiteral("&Neu\tStrg+N"));
    EXPECT_EQ(m->items[0].items[0].id, ID_FILE_NEW);
    EXPECT_TRUE(m->items[0].items[1].separator);
    EXPECT_EQ(m->items[0].items[2].id, 32800u);
    EXPECT_TRUE(m->items[0].items[2].grayed);
    EXPECT_TRUE(m->items[0].items[2].checked);
    EXPECT_EQ(m->items[1].id, ID_APP_ABOUT);

    const zor::AcceleratorTable* a = rs.FindAccelerators(QStringLiteral("probe"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->entries.size(), 4);
    // The first entry gives its key as a letter with VIRTKEY and CONTROL; NOINVERT adds nothing to
    // the key sequence.
    EXPECT_EQ(a->entries[0].key, QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(a->entries[1].key, QKeySequence(Qt::SHIFT | Qt::Key_F5));
    EXPECT_EQ(a->entries[2].key, QKeySequence(Qt::Key_Delete));
    // This entry has neither VIRTKEY nor CONTROL: the caret in "^C" alone makes it Ctrl+C.
    EXPECT_EQ(a->entries[3].key, QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(a->entries[3].id, ID_EDIT_COPY);

    // The path in the script is relative to the script's own place: the directory of
    // :/res/ui/probe.rc is put before bitmaps/applyu.bmp. A set parsed under another file name
    // would give another path.
    EXPECT_EQ(rs.BitmapPath(QStringLiteral("applyu")), QStringLiteral(":/res/ui/bitmaps/applyu.bmp"));
    EXPECT_TRUE(rs.BitmapPath(QStringLiteral("nothing")).isEmpty());
}

TEST(ResourceScript, ReadsToolBars)
{
    ResourceScript rs;
    // The first bar mixes a plain number with a name from a #define, and the second has a memory
    // word before its size and no buttons. Both forms must leave the width and height readable.
    ASSERT_TRUE(rs.Parse(QStringLiteral("#define ID_MERGE 33085\n"
                                        "128 TOOLBAR 16, 15\nBEGIN\n  BUTTON 57600\n  SEPARATOR\n"
                                        "  BUTTON ID_MERGE\nEND\n"
                                        "EMPTY TOOLBAR DISCARDABLE 20, 18\nBEGIN\nEND\n"),
                         QStringLiteral("probe.rc")))
        << rs.Errors().join('\n').toStdString();
    const zor::ToolBarTemplate* t = rs.FindToolBar(128);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->buttonWidth, 16);
    EXPECT_EQ(t->buttonHeight, 15);
    EXPECT_EQ(t->buttons, (QList<unsigned>{57600, 0, 33085})) << "a separator is 0";
    // A bar without buttons is still a bar: it is found, with its size and an empty list, while
    // the unknown number 129 below gives null.
    const zor::ToolBarTemplate* empty = rs.FindToolBar(QStringLiteral("empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->buttonWidth, 20);
    EXPECT_TRUE(empty->buttons.isEmpty());
    EXPECT_EQ(rs.FindToolBar(129), nullptr);
}

TEST(ResourceScript, ReportsErrorsWithTheirLine)
{
    struct Case
    {
        // The error is a fragment looked for in the first message, so a case pins the line number
        // just where its fragment contains one.
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "probe.rc:2: \",\" expected"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 5, 1, 2, 3\nEND\n", "probe.rc:4: \",\" expected"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4, ES_NOSUCHSTYLE\nEND\n",
         "unknown name \"ES_NOSUCHSTYLE\""},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"offen, 5, 1, 2, 3, 4\nEND\n", "unterminated"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4\n", "END expected"},
        {"1 STRINGTABLE\nBEGIN\nEND\n", "DIALOG, MENU"},
        {"#define X zwei\n", "#define NAME number"},
        {"1 TOOLBAR 16, 15\nBEGIN\n  MENUITEM 5\nEND\n", "probe.rc:3: BUTTON, SEPARATOR or END expected"},
        {"1 TOOLBAR 16\nBEGIN\nEND\n", "\",\" expected"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", "defined twice"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4\n  LTEXT \"a\", 5, 1, 2, 3, 4\nEND\n",
         "probe.rc:4: control id 5 twice in dialog 1"},
    };
    for (const Case& c : cases) {
        // A new set for each case keeps errors and dialog 1 of one case out of the next; the
        // "defined twice" case must fail through its own two dialogs.
        ResourceScript rs;
        EXPECT_FALSE(rs.Parse(QString::fromUtf8(c.script), QStringLiteral("probe.rc"))) << c.script;
        // This has to be an ASSERT, because first() below may not be called on an empty list.
        ASSERT_FALSE(rs.Errors().isEmpty()) << c.script;
        EXPECT_TRUE(rs.Errors().first().contains(QString::fromUtf8(c.error)))
            << c.script << " -> " << rs.Errors().first().toStdString();
    }
}

// Scripts of dialogs only are parsed when a dialog is asked for: each dialog, by a defined name, a
// number or a quoted name, reads as if parsed at once, the other kinds at once, and the errors of a
// waiting script are reported.
TEST(ResourceScript, DialogScriptsParsedWhenADialogIsAskedFor)
{
    const QString dialogs = QStringLiteral("#define IDD_LATER 310\n"
                                           "IDD_LATER DIALOG 0, 0, 100, 40\nCAPTION \"Später\"\nBEGIN\n"
                                           "    DEFPUSHBUTTON \"OK\", IDOK, 5, 5, 50, 14\nEND\n"
                                           "311 DIALOG 0, 0, 90, 30\nCAPTION \"Nummer\"\nBEGIN\nEND\n"
                                           "\"named\" DIALOG 0, 0, 80, 30\nCAPTION \"Name\"\nBEGIN\nEND\n");
    const QString broken = QStringLiteral("312 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT\nEND\n");
    ResourceScript rs;
    // The defines of all three texts are gathered before a script is added, so that a head such as
    // IDD_LATER can be resolved to 310 without parsing its script.
    for (const QString& text : {dialogs, QString::fromUtf8(kResourceScript), broken})
        rs.CollectDefines(text, QStringLiteral("probe.rc"));
    rs.AddCollected(dialogs, QStringLiteral("later.rc"));
    rs.AddCollected(QString::fromUtf8(kResourceScript), QStringLiteral("probe.rc"));
    rs.AddCollected(broken, QStringLiteral("broken.rc"));
    ASSERT_NE(rs.FindMenu(QStringLiteral("probe")), nullptr);
    ASSERT_NE(rs.FindDialog(300), nullptr);  // in the script with the menu
    struct Case
    {
        QString name;
        const char* caption;
    };
    // The three lookups take a number written as text, once behind a define and once as it stands,
    // and a quoted name in another case.
    for (const Case& c : {Case{QStringLiteral("310"), "Später"}, Case{QStringLiteral("311"), "Nummer"},
                          Case{QStringLiteral("NAMED"), "Name"}}) {
        const zor::DialogTemplate* d = rs.FindDialog(c.name);
        ASSERT_NE(d, nullptr) << c.name.toStdString();
        EXPECT_EQ(d->caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(rs.FindDialog(310)->items.size(), 1);
    EXPECT_EQ(rs.FindDialog(399), nullptr);
    // No lookup asked for dialog 312, yet its error is here: asking for the errors brings in what
    // the waiting script has to say.
    ASSERT_EQ(rs.Errors().size(), 1);
    EXPECT_TRUE(rs.Errors().first().startsWith(QStringLiteral("broken.rc:"))) << rs.Errors().first().toStdString();
}

// A waiting script is found by its dialogs' heads as the parser reads them (the name and the kind
// on lines of their own, a head right after another dialog's end, an umlaut in a quoted name), so
// asking for one parses that script alone: the broken script waiting beside it says nothing yet.
namespace {
// Collects what Qt logs while logInto is installed. The tests share it, so each one clears it
// before a capture.
QStringList g_logged;
// Qt takes the message handler as a plain function pointer without a context argument, which is
// why the texts go to a variable at namespace scope.
void logInto(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}
}  // namespace

TEST(ResourceScript, WaitingDialogScriptsAreFoundByEveryHead)
{
    // The label text contains DIALOG and MENU as parts of longer words inside quotes; neither may
    // be taken for the head of a resource.
    const QString script = QStringLiteral("#define IDD_SPLIT 330\n"
                                          "IDD_SPLIT\n  DIALOGEX 0, 0, 100, 40\nCAPTION \"Geteilt\"\nBEGIN\n"
                                          "    LTEXT \"DIALOGS MENUITEMS\", -1, 5, 5, 50, 8\nEND\n"
                                          "331 DIALOG 0, 0, 90, 30\nCAPTION \"Folgt\"\nBEGIN\nEND\n"
                                          "\t\"Größe\"\tDIALOG 0, 0, 80, 30\nCAPTION \"Umlaut\"\nBEGIN\nEND\n");
    const QString broken = QStringLiteral("312 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT\nEND\n");
    ResourceScript rs;
    rs.CollectDefines(script, QStringLiteral("waiting.rc"));
    // The broken script is added before the good one, so a lookup that went through the scripts in
    // order would read it first and be noticed in the log.
    rs.AddCollectedBytes(broken.toUtf8(), QStringLiteral("broken.rc"));
    rs.AddCollectedBytes(script.toUtf8(), QStringLiteral("waiting.rc"));
    struct Case
    {
        QString name;
        const char* caption;
    };
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(logInto);
    // The checks inside this loop are EXPECT on purpose: a failing ASSERT would leave the test
    // with logInto still installed for the tests that follow. The d && before the caption takes
    // care of a lookup that gives null.
    for (const Case& c : {Case{QStringLiteral("330"), "Geteilt"}, Case{QStringLiteral("331"), "Folgt"},
                          Case{QStringLiteral("Größe"), "Umlaut"}}) {
        const zor::DialogTemplate* d = rs.FindDialog(c.name);
        EXPECT_TRUE(d && d->caption == QString::fromUtf8(c.caption)) << c.name.toStdString();
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(g_logged.isEmpty()) << g_logged.join('\n').toStdString();
    // The log was still empty above, so the one error comes from reading the broken script for
    // this call.
    ASSERT_EQ(rs.Errors().size(), 1);
    EXPECT_TRUE(rs.Errors().first().startsWith(QStringLiteral("broken.rc:")));
}

// Every kind of resource waits in its script until it is first asked for: each is found by its
// head (a defined name, a number, a quoted name; a kind on the next line), parsing its own script
// alone, so the broken script beside says nothing until the errors are asked for.
TEST(ResourceScript, EveryKindWaitsForItsFirstLookup)
{
    // The number 340 stands for a menu, a toolbar, an accelerator table and an icon at once, so
    // the kind must be part of the key. The ICON line inside the dialog is a control and must not
    // count as a further icon resource.
    const QString script =
        QStringLiteral("#define IDR_LATER 340\n#define IDD_LATE 341\n"
                       "IDR_LATER MENU\nBEGIN\n    MENUITEM \"&Neu\", ID_FILE_NEW\nEND\n"
                       "IDR_LATER\n  TOOLBAR 16, 15\nBEGIN\n    BUTTON ID_FILE_NEW\n    SEPARATOR\nEND\n"
                       "IDR_LATER ACCELERATORS\nBEGIN\n    VK_F5, ID_FILE_NEW, VIRTKEY\nEND\n"
                       "342 BITMAP \"bitmaps/later.bmp\"\n"
                       "\"Zeiger\" CURSOR \"cursors/later.cur\"\n"
                       "IDR_LATER ICON DISCARDABLE \"icons/later.ico\"\n"
                       "IDD_LATE DIALOG 0, 0, 100, 40\nCAPTION \"Spät\"\nBEGIN\n"
                       "    ICON IDR_LATER, IDC_STATIC, 5, 5, 20, 20\nEND\n");
    const QString broken = QStringLiteral("312 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT\nEND\n");
    // Numbers the kinds from 0 to 6 so that the loops below can run through them; the dialog is
    // the default branch, 6. Paths are compared by their end, which leaves the directory out of
    // the check.
    const auto lookUp = [](const ResourceScript& rs, int kind) -> bool {
        switch (kind) {
        case 0: return rs.FindMenu(340) && rs.FindMenu(340)->items.size() == 1;
        // The one button and the separator make two entries.
        case 1: return rs.FindToolBar(340) && rs.FindToolBar(340)->buttons.size() == 2;
        case 2: return rs.FindAccelerators(340) && rs.FindAccelerators(340)->entries.size() == 1;
        case 3: return rs.BitmapPath(QStringLiteral("342")).endsWith(QStringLiteral("/bitmaps/later.bmp"));
        // Cursors are looked up through IconPath as well, in the same way as icons.
        case 4: return rs.IconPath(QStringLiteral("zeiger")).endsWith(QStringLiteral("/cursors/later.cur"));
        case 5: return rs.IconPath(QStringLiteral("340")).endsWith(QStringLiteral("/icons/later.ico"));
        default: return rs.FindDialog(341) && rs.FindDialog(341)->caption == QStringLiteral("Spät");
        }
    };
    // A new set for each round lets every kind be the very first lookup once, while the script is
    // still unread.
    for (int kind = 0; kind <= 6; ++kind) {
        ResourceScript rs;
        rs.CollectDefines(script, QStringLiteral("waiting.rc"));
        rs.AddCollectedBytes(broken.toUtf8(), QStringLiteral("broken.rc"));
        rs.AddCollectedBytes(script.toUtf8(), QStringLiteral("waiting.rc"));
        g_logged.clear();
        const QtMessageHandler before = qInstallMessageHandler(logInto);
        EXPECT_TRUE(lookUp(rs, kind)) << "kind " << kind;
        qInstallMessageHandler(before);
        EXPECT_TRUE(g_logged.isEmpty()) << "kind " << kind << ": " << g_logged.join('\n').toStdString();
        // Once the script has been read for one kind, the other kinds and the same one again must
        // still be found.
        for (int other = 0; other <= 6; ++other)
            EXPECT_TRUE(lookUp(rs, other)) << "kind " << kind << ", then " << other;
        ASSERT_EQ(rs.Errors().size(), 1);
        EXPECT_TRUE(rs.Errors().first().startsWith(QStringLiteral("broken.rc:")));
    }
}

// A waiting script is indexed by the heads the parser itself reads, in whatever form the parser
// accepts them: asking for the resource parses its script, and the broken script beside it waits.
TEST(ResourceScript, AwkwardHeadsAreFoundBeforeTheirScriptIsRead)
{
    struct Case
    {
        const char* script;
        char kind;  // 'D'ialog or 'M'enu
        const char* name;
    };
    // Each script puts something in the way of its head: a comment between number and kind, blank
    // lines, lower case, a name with a space, or several resources on one line. For 355 and 358
    // the end of the previous menu must be found correctly first, past braces in one case and past
    // a nested POPUP with its own END in the other.
    const Case cases[] = {
        {"350 /* versteckt */ MENU\nBEGIN\n    MENUITEM \"A\", 1\nEND\n", 'M', "350"},
        {"351\n// Kommentar\n  DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 'D', "351"},
        {"IDD_AWKWARD\n\n  DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n", 'D', "352"},
        {"353 dialog 0, 0, 10, 10\nbegin\nend\n", 'D', "353"},
        {"\"Zwei Worte\" DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 'D', "zwei worte"},
        {"354 MENU { MENUITEM \"A\", 1 } 355 MENU { MENUITEM \"B\", 2 }\n", 'M', "355"},
        {"/* zwei\n   Zeilen */ 356 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 'D', "356"},
        {"LANGUAGE LANG_GERMAN, SUBLANG_GERMAN\n357 MENU\nBEGIN\n    POPUP \"P\"\n    BEGIN\n"
         "        MENUITEM \"A\", 1\n    END\nEND 358 MENU BEGIN MENUITEM \"B\", 2 END\n",
         'M', "358"},
    };
    const QString broken = QStringLiteral("312 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT\nEND\n");
    for (const Case& c : cases) {
        // The define goes in front of each script, though just the IDD_AWKWARD case needs it: that
        // dialog is asked for as 352.
        const QByteArray script = QByteArrayLiteral("#define IDD_AWKWARD 352\n") + c.script;
        ResourceScript rs;
        rs.CollectDefines(QString::fromUtf8(script), QStringLiteral("awkward.rc"));
        rs.AddCollectedBytes(broken.toUtf8(), QStringLiteral("broken.rc"));
        rs.AddCollectedBytes(script, QStringLiteral("awkward.rc"));
        const QString name = QString::fromUtf8(c.name);
        g_logged.clear();
        const QtMessageHandler before = qInstallMessageHandler(logInto);
        // The result is kept and checked after the old handler is back, so that nothing the checks
        // do can land in the captured log.
        const bool found = c.kind == 'D' ? rs.FindDialog(name) != nullptr : rs.FindMenu(name) != nullptr;
        qInstallMessageHandler(before);
        EXPECT_TRUE(found) << c.script;
        EXPECT_TRUE(g_logged.isEmpty()) << c.script << ": " << g_logged.join('\n').toStdString();
        // Exactly one error means that the awkward script itself was also parsed without
        // complaint, not merely found.
        EXPECT_EQ(rs.Errors().size(), 1) << c.script << ": " << rs.Errors().join('\n').toStdString();
        // value(0) gives an empty string for an empty list, so this line can still run when the
        // size check above has failed.
        EXPECT_TRUE(rs.Errors().value(0).startsWith(QStringLiteral("broken.rc:"))) << c.script;
    }
}

// Each program keeps its own scripts: what one parsed or was handed is not another's, and the
// program made in another leaves the outer one's scripts as they were.
TEST(ResourceScript, EachProgramKeepsItsOwnScripts)
{
    const QString own = QStringLiteral("360 DIALOG 0, 0, 10, 10\nCAPTION \"Eigen\"\nBEGIN\nEND\n");
    // Remembers the set in force before a program is made here; the end of the test compares
    // against its address.
    const ResourceScript* runner = &zor::Resources();
    {
        // From here to the closing brace Resources() gives the set of this program. The braces
        // matter, because the checks after them depend on its destructor having run.
        zor::CProgram first;
        ResourceScript* firstScripts = &zor::Resources();
        EXPECT_NE(firstScripts, runner);
        ASSERT_TRUE(firstScripts->Parse(own, QStringLiteral("own.rc")));
        const zor::DialogTemplate* about = firstScripts->FindDialog(QStringLiteral("100"));
        ASSERT_NE(about, nullptr);  // a shipped dialog: every program has the shipped scripts
        {
            zor::CProgram second;
            EXPECT_NE(&zor::Resources(), firstScripts);
            EXPECT_EQ(zor::Resources().FindDialog(360), nullptr);
            const zor::DialogTemplate* secondAbout = zor::Resources().FindDialog(QStringLiteral("100"));
            ASSERT_NE(secondAbout, nullptr);
            // Both programs read the same shipped dialog, but each holds its own template: the
            // addresses differ and the captions agree.
            EXPECT_NE(secondAbout, about);
            EXPECT_EQ(secondAbout->caption, about->caption);
        }
        // The second program is gone, and its end must bring back the first one's set, with dialog
        // 360 still in it.
        EXPECT_EQ(&zor::Resources(), firstScripts);
        ASSERT_NE(zor::Resources().FindDialog(360), nullptr);
        EXPECT_EQ(zor::Resources().FindDialog(360)->caption, QStringLiteral("Eigen"));
    }
    EXPECT_EQ(&zor::Resources(), runner);
    EXPECT_EQ(zor::Resources().FindDialog(360), nullptr);
}

// A template asked for stays where it is while the scripts of later lookups are parsed: a dialog
// being built may open another dialog, whose script is parsed only then.
TEST(ResourceScript, TemplatesKeepTheirPlaceWhileLaterScriptsAreParsed)
{
    // Every eighth script holds each kind, the others a dialog only.
    ResourceScript rs;
    const int count = 128;
    for (int i = 0; i < count; ++i) {
        // arg replaces every %1 in the text, so number and caption match: i = 8 gives dialog 508
        // with the caption D508. The numbers run from 500 to 627.
        QString text = QStringLiteral("%1 DIALOG 0, 0, 10, 10\nCAPTION \"D%1\"\nBEGIN\nEND\n").arg(500 + i);
        if (i % 8 == 0)
            text += QStringLiteral("%1 MENU\nBEGIN\n    MENUITEM \"M%1\", %1\nEND\n"
                                   "%1 TOOLBAR 16, 15\nBEGIN\n    BUTTON %1\nEND\n"
                                   "%1 ACCELERATORS\nBEGIN\n    VK_F5, %1, VIRTKEY\nEND\n")
                        .arg(500 + i);
        rs.AddCollectedBytes(text.toUtf8(), QStringLiteral("s%1.rc").arg(i));
    }
    // These pointers are taken while 127 scripts are still waiting. The lookups in the loop parse
    // them and add templates, which would leave the pointers dangling if the templates were stored
    // where growth moves them.
    const zor::DialogTemplate* dialog = rs.FindDialog(500);
    const zor::MenuTemplate* menu = rs.FindMenu(500);
    const zor::ToolBarTemplate* bar = rs.FindToolBar(500);
    const zor::AcceleratorTable* keys = rs.FindAccelerators(500);
    ASSERT_TRUE(dialog && menu && bar && keys);
    for (int i = 1; i < count; ++i) {
        ASSERT_NE(rs.FindDialog(500 + i), nullptr) << i;
        if (i % 8 == 0) {
            ASSERT_NE(rs.FindMenu(500 + i), nullptr) << i;
        }
    }
    // The same address proves that nothing moved or was parsed anew; the caption and item count
    // below then read through the old pointers.
    EXPECT_EQ(rs.FindDialog(500), dialog);
    EXPECT_EQ(rs.FindMenu(500), menu);
    EXPECT_EQ(rs.FindToolBar(500), bar);
    EXPECT_EQ(rs.FindAccelerators(500), keys);
    EXPECT_EQ(dialog->caption, QStringLiteral("D500"));
    EXPECT_EQ(menu->items.size(), 1);
    EXPECT_TRUE(rs.Errors().isEmpty()) << rs.Errors().join('\n').toStdString();
}

TEST(ResourceScript, EveryShippedScriptReads)
{
    // Asking for the errors covers scripts that no lookup has touched yet, so a mistake in a
    // shipped script shows here with its message.
    EXPECT_TRUE(zor::Resources().Errors().isEmpty()) << zor::Resources().Errors().join('\n').toStdString();
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    struct Case
    {
        int a, b, c, result;
    };
    // 1*6/4 is 1.5 and gives 2, -1.5 gives -2, and 39/8 is 4.875 and gives 5. A divisor of zero
    // gives -1 instead of dividing.
    const Case cases[] = {{10, 6, 4, 15}, {1, 6, 4, 2}, {3, 13, 8, 5}, {-1, 6, 4, -2}, {7, 1, 2, 4}, {5, 5, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(zor::MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, FontsOfTheOriginalPlatformUseTheirTwins)
{
    EXPECT_EQ(zor::SubstituteFontFace(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(zor::SubstituteFontFace(QStringLiteral("Arial Narrow")), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(zor::SubstituteFontFace(QStringLiteral("Calibri")), QStringLiteral("Carlito"));
    // A face that is already one of the twins comes back as it is.
    EXPECT_EQ(zor::SubstituteFontFace(QStringLiteral("Liberation Mono")), QStringLiteral("Liberation Mono"));
    const QFont f = zor::DialogFont(8, QStringLiteral("MS Shell Dlg"));
    // 8 * 96 / 72 is 10.67, which rounds to 11.
    EXPECT_EQ(f.pixelSize(), 11);  // 8 points at 96 dots per inch
    // QFontInfo tells which font was really matched, so this fails where Liberation Sans is not
    // available, even if the substitution is right.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
}

TEST(DialogUnits, BaseUnitsComeFromTheAverageCharacter)
{
    const QFont f = zor::DialogFont(8, QStringLiteral("MS Sans Serif"));
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const zor::DialogBaseUnits bu = zor::BaseUnits(f);
    // This is the width of 52 letters divided by 52, rounded by way of a division by 26: a
    // quotient of 11 gives (11 + 1) / 2 = 6, and 12 gives 13 / 2 = 6 as well.
    EXPECT_EQ(bu.x, (width / 26 + 1) / 2);
    EXPECT_EQ(bu.y, fm.height());
    // Liberation Sans at 11 pixels: 6 by 12.
    EXPECT_EQ(bu.x, 6);
    EXPECT_EQ(bu.y, 12);
    // Horizontal values are multiplied by 6/4 and vertical ones by 12/8, each rounded by itself:
    // 55 becomes 82.5 and so 83, 17 becomes 25.5 and so 26, 227 becomes 340.5 and so 341, and 8
    // becomes 12.
    EXPECT_EQ(zor::MapDialogRect(QRect(55, 17, 227, 8), bu), QRect(83, 26, 341, 12));
}

namespace {

// The index the program was built with is what the scripts' own parser finds in the embedded
// scripts now, and a set made from it finds what a set that read the scripts finds.
TEST(EmbeddedScriptIndex, IsWhatTheParserFindsInTheEmbeddedScripts)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/res"), {QStringLiteral("*.rc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order, while sources and heads are compared position by
    // position below.
    files.sort();
    const QList<QByteArray> bytes = zor::embeddedscripts::Bytes(files);
    zor::ResourceScript read;
    read.AddScripts(files, bytes);
    const zor::ResourceIndex expected = read.Index();
    const zor::ResourceIndex built = zor::embeddedscripts::Index();
    // Without this, two empty indexes would agree and the test would pass without having compared
    // anything.
    ASSERT_FALSE(expected.sources.isEmpty());
    EXPECT_EQ(built.sources, expected.sources);
    EXPECT_EQ(built.defines, expected.defines);
    // The loop reads both lists with one index, so the sizes must agree before it starts.
    ASSERT_EQ(built.heads.size(), expected.heads.size());
    for (qsizetype i = 0; i < built.heads.size(); ++i) {
        EXPECT_EQ(built.heads[i].kind, expected.heads[i].kind) << i;
        EXPECT_EQ(built.heads[i].key, expected.heads[i].key) << i;
        EXPECT_EQ(built.heads[i].script, expected.heads[i].script) << i;
    }
    EXPECT_EQ(built.errors, expected.errors);

    zor::ResourceScript indexed;
    // This set gets the built index together with the script bytes, in the order of the sorted
    // files, and has not searched the scripts for heads itself.
    indexed.AddIndexed(built, bytes);
    EXPECT_EQ(indexed.Index().defines, expected.defines);
    // The two sets own separate templates, so the lookups are compared by whether they find
    // something, and the paths by their text. Kinds other than these five are passed over here.
    for (const zor::ResourceIndex::Head& head : expected.heads) {
        switch (head.kind) {
        case 'D': EXPECT_EQ(indexed.FindDialog(head.key) != nullptr, read.FindDialog(head.key) != nullptr); break;
        case 'M': EXPECT_EQ(indexed.FindMenu(head.key) != nullptr, read.FindMenu(head.key) != nullptr); break;
        case 'T': EXPECT_EQ(indexed.FindToolBar(head.key) != nullptr, read.FindToolBar(head.key) != nullptr); break;
        case 'B': EXPECT_EQ(indexed.BitmapPath(head.key), read.BitmapPath(head.key)); break;
        case 'I': EXPECT_EQ(indexed.IconPath(head.key), read.IconPath(head.key)); break;
        default: break;
        }
    }
    EXPECT_EQ(indexed.Errors(), read.Errors());
}

}  // namespace
