// Resource ids come from the generated ResourceIds.h only: every template,
// control, menu command and tool-bar button of a script has a #define name,
// and no source copies an id into a constant or a number of its own (a copy
// goes stale when the script changes).

#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

QString root()
{
    return QStringLiteral(ZOR_SOURCE_DIR);
}

QString readText(const QString& path)
{
    // A file that can't be opened reads as empty text and so gives no matches. The assertion on
    // IDR_MAINFRAME in NoSourceCopiesAnId notices when the scripts gave no names.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList filesBelow(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    QDirIterator it(root() + QLatin1Char('/') + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order. Sorting keeps failure lists the same from run to run and
    // settles which script wins in scriptDefines when two define the same name: the last one by
    // path.
    files.sort();
    return files;
}

// The "#define NAME number" lines of every script: name -> value.
QHash<QString, qint64> scriptDefines()
{
    // The hex form stands before the decimal one; the other way round, 0xE900 would match as a
    // plain 0. The multiline option lets ^ match at each line start, since the whole script is
    // searched in one go.
    static const QRegularExpression define(QStringLiteral("^\\s*#define\\s+(\\w+)\\s+(0[xX][0-9a-fA-F]+|\\d+)"),
                                           QRegularExpression::MultilineOption);
    QHash<QString, qint64> names;
    for (const QString& path : filesBelow(QStringLiteral("res"), {QStringLiteral("*.rc")}))
        for (auto m = define.globalMatch(readText(path)); m.hasNext();) {
            const auto d = m.next();
            // Base 0 makes the conversion follow the prefix, so "0xE900" and "128" both go through
            // the same call.
            names.insert(d.captured(1), d.captured(2).toLongLong(nullptr, 0));
        }
    return names;
}

bool isNumber(const QString& token)
{
    // Anchored at both ends, so only a token that is a number as a whole counts: "1276" and "-1"
    // do, "IDOK" doesn't. The caller that allows -1 has to exempt it itself.
    static const QRegularExpression number(QStringLiteral("^-?(0[xX][0-9a-fA-F]+|\\d+)$"));
    return number.match(token).hasMatch();
}

// The places of a script that give an id as a bare number: a template or menu
// named by a number, a control of a dialog, a menu item or a tool-bar button.
// IDC_STATIC may be written -1; the standard names (IDOK, ID_FILE_OPEN ...)
// are names, not numbers.
QStringList BareIdsOfScript(const QString& text)
{
    static const QRegularExpression resource(
        QStringLiteral("^\\s*(\\S+)\\s+(DIALOG|DIALOGEX|MENU|MENUEX|ACCELERATORS|TOOLBAR)\\b"));
    // These controls carry a quoted text before their id. The inner group accepts doubled quotes,
    // the script's way of writing a quote inside a text, so a comma within the caption isn't taken
    // for the one before the id. RTEXT "Folge-Wettbewerb:", 1276 captures 1276.
    static const QRegularExpression textControl(
        QStringLiteral("^\\s*(LTEXT|RTEXT|CTEXT|PUSHBUTTON|DEFPUSHBUTTON|GROUPBOX|AUTORADIOBUTTON|RADIOBUTTON|"
                       "AUTOCHECKBOX|CHECKBOX|STATE3|AUTO3STATE|ICON|CONTROL)"
                       "\\s+\"(?:[^\"]|\"\")*\"\\s*,\\s*([^,\\s]+)"));
    // Controls without a text have their id directly after the keyword, so they need a pattern of
    // their own.
    static const QRegularExpression plainControl(
        QStringLiteral("^\\s*(EDITTEXT|LISTBOX|COMBOBOX|SCROLLBAR)\\s+([^,\\s]+)"));
    // The quoted text is required, which leaves MENUITEM SEPARATOR out: it has no id to check.
    static const QRegularExpression menuItem(QStringLiteral("^\\s*MENUITEM\\s+\"(?:[^\"]|\"\")*\"\\s*,\\s*([^,\\s]+)"));
    static const QRegularExpression button(QStringLiteral("^\\s*BUTTON\\s+([^,\\s]+)"));
    QStringList bare;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        auto report = [&](const QString& what, const QString& id) {
            bare << QStringLiteral("line %1: %2 %3").arg(QString::number(n + 1), what, id);
        };
        // The branches exclude each other, so a line is reported once at most. Only controls with
        // a text may carry -1; for a template, a menu item or a button it is reported like any
        // other number.
        if (auto m = resource.match(line); m.hasMatch() && isNumber(m.captured(1)))
            report(m.captured(2), m.captured(1));
        else if (auto c = textControl.match(line);
                 c.hasMatch() && isNumber(c.captured(2)) && c.captured(2) != QLatin1String("-1"))
            report(c.captured(1), c.captured(2));
        else if (auto p = plainControl.match(line); p.hasMatch() && isNumber(p.captured(2)))
            report(p.captured(1), p.captured(2));
        else if (auto i = menuItem.match(line); i.hasMatch() && isNumber(i.captured(1)))
            report(QStringLiteral("MENUITEM"), i.captured(1));
        else if (auto b = button.match(line); b.hasMatch() && isNumber(b.captured(1)))
            report(QStringLiteral("BUTTON"), b.captured(1));
    }
    return bare;
}

// The lines of a source that copy a resource id (values: the scripts' ids):
// - a constant with a literal value that is an id, named like one (k...Box,
//   k...Id, k...Dialog, k...Template, kCmd..., ID..._...) or defined in a
//   namespace of ids (...idc, ...cmd, ctrl);
// - a literal id passed where a dialog, control or command id goes.
QStringList CopiedIdsOfSource(const QString& text, const QSet<qint64>& ids)
{
    // The literal must be followed by a semicolon or comma, so an initializer that goes on, such
    // as 1680 + 1, isn't taken for a copied id.
    static const QRegularExpression constant(
        QStringLiteral("(?:constexpr|const)\\s+(?:static\\s+)?(?:int|unsigned|UINT|long)\\s+(\\w+)\\s*=\\s*"
                       "(0[xX][0-9a-fA-F]+|\\d+)u?\\s*[;,]"));
    // The name decides because equal values occur by chance: kTeamBox = 1680 looks like an id,
    // kInterfaceRefreshMs = 1680 doesn't.
    static const QRegularExpression idName(
        QStringLiteral("^(k\\w*(Box|Id|Dialog|Template|Page|Combo|Edit|Button)|kCmd\\w*|ID[A-Z]*_\\w+)$"));
    static const QRegularExpression namespaceOpen(QStringLiteral("^\\s*namespace\\s*([\\w:]*)\\s*\\{"));
    // A closing brace counts as a namespace's end only with the "// namespace" comment behind it.
    // Braces of functions and classes are thus told apart without parsing, and the stack in
    // CopiedIdsOfSource relies on that comment being there.
    static const QRegularExpression namespaceClose(QStringLiteral("^\\s*\\}\\s*//\\s*namespace"));
    // Anchored at the end only, so that prefixed names count too: gpidc ends in idc.
    static const QRegularExpression idNamespace(QStringLiteral("(idc|cmd|ctrl)$"));
    // The id is the first argument of these calls, except for the DDX_ functions, where it follows
    // pDX. Their alternative therefore includes the bracket and "pDX,", and the bracket after the
    // group is optional. DDX_Text(pDX, 1001, m_value) gives 1001, Execute(33044) gives 33044.
    static const QRegularExpression literalArgument(QStringLiteral(
        "\\b(CDialog|COptionsPage|CResizeDlg|CBackupDlg|CPropertyPage|GetDlgItem(?:<[^>]*>)?|HasDlgItem|"
        "CheckDlgButton|IsDlgButtonChecked|CheckRadioButton|GetCheckedRadioButton|SetDlgItemText|GetDlgItemText|"
        "SetDlgItemInt|GetDlgItemInt|SubclassDlgItem|SendNotify|MapCommand|MapUpdate|MapNotify|Execute|Action|"
        "DDX_\\w+\\(\\s*pDX\\s*,)\\s*\\(?\\s*(0[xX][0-9a-fA-F]+|\\d+)u?\\b"));
    static const QRegularExpression templateField(QStringLiteral("\\btemplateId\\s*=\\s*(\\d+)u?\\b"));
    QStringList copies;
    QStringList namespaces;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // An unnamed namespace is pushed as an empty name. It must be on the stack as well, or its
        // closing line would remove the namespace around it.
        if (auto open = namespaceOpen.match(line); open.hasMatch()) {
            namespaces << open.captured(1);
            continue;
        }
        // Popped before inIdNamespace is worked out, so the closing line already belongs to the
        // outer namespace. The isEmpty test is needed because removeLast must not be called on an
        // empty list.
        if (namespaceClose.match(line).hasMatch() && !namespaces.isEmpty())
            namespaces.removeLast();
        const bool inIdNamespace = !namespaces.isEmpty() && idNamespace.match(namespaces.last()).hasMatch();
        auto report = [&](const QString& what) {
            copies << QStringLiteral("line %1: %2").arg(QString::number(n + 1), what);
        };
        for (auto m = constant.globalMatch(line); m.hasNext();) {
            const auto c = m.next();
            const qint64 value = c.captured(2).toLongLong(nullptr, 0);
            // A matching value alone isn't enough for a constant. SyncColumns = 1469 is reported
            // inside gpidc, while ColPrinted = 1469 after that namespace has closed is not.
            if (ids.contains(value) && (inIdNamespace || idName.match(c.captured(1)).hasMatch()))
                report(QStringLiteral("%1 = %2").arg(c.captured(1), c.captured(2)));
        }
        for (auto m = literalArgument.globalMatch(line); m.hasNext();) {
            const auto a = m.next();
            // Here the value is enough, as the position in the call already marks it as an id. The
            // u suffix lies outside the capture, so CDialog(241u, parent) is looked up and
            // reported as 241.
            if (ids.contains(a.captured(2).toLongLong(nullptr, 0)))
                report(QStringLiteral("%1(%2)").arg(a.captured(1), a.captured(2)));
        }
        if (auto t = templateField.match(line); t.hasMatch() && ids.contains(t.captured(1).toLongLong()))
            report(QStringLiteral("templateId = %1").arg(t.captured(1)));
    }
    return copies;
}

// The ids worth catching: templates and menus (IDD_, IDR_), controls from 1000
// on and commands; small numbers are too common to tell apart.
QSet<qint64> copyableIds(const QHash<QString, qint64>& defines)
{
    QSet<qint64> ids;
    // Values below 100 are dropped whatever their name, and IDC_ values below 1000 as well.
    // IDD_MESSAGE_BOX with 241 and IDC_AD_NAME with 1350 stay, while an IDC_ name with 500 would
    // go.
    for (auto it = defines.constBegin(); it != defines.constEnd(); ++it)
        if (it.value() >= 100 && (it.value() >= 1000 || !it.key().startsWith(QLatin1String("IDC_"))))
            ids.insert(it.value());
    return ids;
}

TEST(ResourceIds, EveryScriptNamesItsIds)
{
    // Findings are collected and checked once at the end, so a single failure lists each bare id
    // with its script and line.
    QStringList problems;
    for (const QString& path : filesBelow(QStringLiteral("res"), {QStringLiteral("*.rc")}))
        for (const QString& bare : BareIdsOfScript(readText(path)))
            problems << QDir(root()).relativeFilePath(path) + QLatin1Char(':') + bare;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ResourceIds, TheScriptCheckFindsBareNumbers)
{
    // Bare numbers are mixed with forms that must pass: -1 and IDC_STATIC on a label, the standard
    // names IDOK and ID_APP_EXIT, and a separator. The leading #define also shows that a number in
    // a definition isn't reported.
    const QString script = QStringLiteral("#define IDD_NAMED 300\n"
                                          "241 DIALOG 0, 0, 10, 10\n"
                                          "IDD_NAMED DIALOG 0, 0, 10, 10\n"
                                          "BEGIN\n"
                                          "    RTEXT           \"Folge-Wettbewerb:\", 1276, 0, 4, 66, 8\n"
                                          "    LTEXT           \"Name:\", -1, 7, 9, 40, 8\n"
                                          "    LTEXT           \"Name:\", IDC_STATIC, 7, 9, 40, 8\n"
                                          "    COMBOBOX        1305, 50, 4, 106, 120, CBS_DROPDOWNLIST\n"
                                          "    DEFPUSHBUTTON   \"OK\", IDOK, 198, 172, 50, 14\n"
                                          "END\n"
                                          "IDR_X MENU\n"
                                          "BEGIN\n"
                                          "    MENUITEM \"&Schließen\",  57602\n"
                                          "    MENUITEM \"&Beenden\",    ID_APP_EXIT\n"
                                          "    MENUITEM SEPARATOR\n"
                                          "END\n"
                                          "IDR_X TOOLBAR 16, 15\n"
                                          "BEGIN\n"
                                          "    BUTTON      57600\n"
                                          "    BUTTON      ID_FILE_OPEN\n"
                                          "END\n");
    EXPECT_EQ(BareIdsOfScript(script),
              QStringList({QStringLiteral("line 2: DIALOG 241"), QStringLiteral("line 5: RTEXT 1276"),
                           QStringLiteral("line 8: COMBOBOX 1305"), QStringLiteral("line 13: MENUITEM 57602"),
                           QStringLiteral("line 19: BUTTON 57600")}));
}

TEST(ResourceIds, NoSourceCopiesAnId)
{
    const QHash<QString, qint64> defines = scriptDefines();
    // Without this the test would pass for nothing: if no script were found, both the names and
    // the ids would be empty and no source line could match.
    ASSERT_TRUE(defines.contains(QStringLiteral("IDR_MAINFRAME")));
    const QSet<qint64> ids = copyableIds(defines);
    // Goes by name, whatever the number is. The lazy group skips type words, so "constexpr
    // unsigned ID_X = 5" matches as well as "#define ID_X 5", where the equals sign is missing. A
    // name the scripts don't define is let through by the contains check below.
    static const QRegularExpression redefinition(QStringLiteral(
        "(?:constexpr|const|#define)\\s+(?:[\\w:]+\\s+)*?(ID[A-Z]*_\\w+)\\s*(?:=\\s*)?(?:0[xX][0-9a-fA-F]+|\\d+)\\b"));
    QStringList problems;
    for (const char* folder : {"app", "lib", "platform", "tests", "bench"}) {
        const QStringList sources = filesBelow(QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
        for (const QString& path : sources) {
            if (path.endsWith(QLatin1String("/ResourceIdsTest.cpp")))
                continue;  // its cases quote copies on purpose
            // The tests of the platform and the libraries bring scripts of their own.
            const bool ownScripts =
                path.contains(QLatin1String("/tests/platform/")) || path.contains(QLatin1String("/tests/lib/"));
            const QString text = readText(path);
            const QString where = QDir(root()).relativeFilePath(path);
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                const auto m = redefinition.match(lines[n]);
                if (m.hasMatch() && defines.contains(m.captured(1)))
                    problems << QStringLiteral("%1:%2: %3 is defined by the resource scripts")
                                    .arg(where, QString::number(n + 1), m.captured(1));
            }
            // Only the search by value is left out for these tests; the search by name above still
            // covers them. The 1001 in the property sheet test, for example, belongs to a template
            // that test parses itself.
            if (!ownScripts)
                for (const QString& copy : CopiedIdsOfSource(text, ids))
                    problems << where + QLatin1Char(':') + copy;
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ResourceIds, TheSourceCheckFindsCopies)
{
    // 1682 is left out on purpose of this set, so kTeamList passes although its name looks like an
    // id. 1680 and 1469 each appear twice in the source below, once as a copy and once as an
    // unrelated number.
    const QSet<qint64> ids = {241, 1680, 1469, 32812, 33044};
    const QString source = QStringLiteral("namespace {\n"
                                          "constexpr int kTeamBox = 1680, kTeamList = 1682;\n"
                                          "constexpr unsigned kCmdStart = 32812;\n"
                                          "namespace gpidc {\n"
                                          "constexpr int SyncColumns = 1469;\n"
                                          "}  // namespace gpidc\n"
                                          "constexpr int ColPrinted = 1469;\n"
                                          "constexpr int kInterfaceRefreshMs = 1680;\n"
                                          "}  // namespace\n"
                                          "CMsgBox::CMsgBox(QWidget* parent) : CDialog(241u, parent) {}\n"
                                          "    frame->Router()->Execute(33044);\n"
                                          "    CheckDlgButton(IDC_GO_SYNC_COLUMNS, 1);\n"
                                          "    unsigned templateId = 241;  // in\n");
    EXPECT_EQ(CopiedIdsOfSource(source, ids),
              QStringList({QStringLiteral("line 2: kTeamBox = 1680"), QStringLiteral("line 3: kCmdStart = 32812"),
                           QStringLiteral("line 5: SyncColumns = 1469"), QStringLiteral("line 10: CDialog(241)"),
                           QStringLiteral("line 11: Execute(33044)"), QStringLiteral("line 13: templateId = 241")}));
}

TEST(ResourceIds, RecordMovesHaveOneIdInEveryMenu)
{
    // The list views step by these ids (previous = first + 1, last = first + 3); a menu
    // that swapped two of them would move to the last record on "Vorheriger Datensatz".
    const QHash<QString, QString> moves = {{QStringLiteral("&Erster Datensatz"), QStringLiteral("ID_RECORD_FIRST")},
                                           {QStringLiteral("&Vorheriger Datensatz"), QStringLiteral("ID_RECORD_PREV")},
                                           {QStringLiteral("&Nächster Datensatz"), QStringLiteral("ID_RECORD_NEXT")},
                                           {QStringLiteral("&Letzter Datensatz"), QStringLiteral("ID_RECORD_LAST")}};
    // The label is captured with its ampersand and must equal a key of moves exactly. The id is
    // compared as a name, so a bare number in its place would fail here too.
    static const QRegularExpression item(QStringLiteral("^\\s*MENUITEM\\s+\"([^\"]*)\"\\s*,\\s*(\\S+)"),
                                         QRegularExpression::MultilineOption);
    int seen = 0;
    for (const QString& path : filesBelow(QStringLiteral("res"), {QStringLiteral("*.rc")}))
        for (auto m = item.globalMatch(readText(path)); m.hasNext();) {
            const auto i = m.next();
            if (!moves.contains(i.captured(1)))
                continue;
            // Counted because unknown labels are skipped: if the menus were reworded, no
            // comparison would run and the test would pass without checking a thing. Two menus
            // with four moves each give the 8 asked for below.
            ++seen;
            EXPECT_EQ(i.captured(2), moves.value(i.captured(1)))
                << path.toStdString() << ": " << i.captured(1).toStdString();
        }
    EXPECT_GE(seen, 8) << "the classes' and the game lists' menus";
}

TEST(ResourceIds, GeneratedConstantsCarryTheScriptsValues)
{
    // Control ids are int like the dialog functions' parameters; commands and resources unsigned.
    static_assert(std::is_same_v<decltype(IDC_AD_NAME), const int>);
    // The const belongs to the comparison, since decltype of a constant variable keeps it. A wrong
    // type stops the build instead of failing a test.
    static_assert(std::is_same_v<decltype(ID_VIEW_TEAMS), const unsigned>);
    static_assert(std::is_same_v<decltype(IDR_MAINFRAME), const unsigned>);
    // The u suffix matches the unsigned constants, so EXPECT_EQ doesn't compare signed with
    // unsigned values; the control ids are int and go without it.
    EXPECT_EQ(IDR_MAINFRAME, 128u);
    EXPECT_EQ(ID_VIEW_TEAMS, 32804u);
    EXPECT_EQ(IDC_AD_NAME, 1350);
    // Values that stored settings and tests know keep their numbers.
    EXPECT_EQ(IDD_MESSAGE_BOX, 241u);
    EXPECT_EQ(IDC_SP_TOP_QUALIFIED, 1469);
    EXPECT_EQ(ID_EV_START, 32812u);
    // The record moves of the list views, in the order the views step through them.
    EXPECT_EQ(ID_RECORD_FIRST, 0xE900u);
    EXPECT_EQ(ID_RECORD_PREV, 0xE901u);
    EXPECT_EQ(ID_RECORD_NEXT, 0xE902u);
    EXPECT_EQ(ID_RECORD_LAST, 0xE903u);
}

}  // namespace
