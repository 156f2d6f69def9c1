/*
 * Checks the string table and the port through which the program asks its user questions: message
 * boxes, file dialogs and dialogs described by request objects. Code under test calls free
 * functions such as AfxMessageBox or zor::AskDialog, which go to the port in front. A test puts
 * one there: a ScriptedUiPort, which answers from a script and fails the test on a question
 * without a fitting answer, or a Qt port. The port has to stand before the first question and
 * outlive the last, and scripted answers left over are reported when it ends.
 */
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"
#include "port/DialogRequest.h"
#include "port/FileTypeChoice.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

using zortest::Expect;
using zortest::ScriptedUiPort;

TEST(StringTable, LoadsAndFormats)
{
    // LoadString hands out the text with its format field untouched; FormatString fills it. The
    // field 0x%4.4x prints at least four hex digits, so 0x3002 appears as 3002.
    EXPECT_EQ(zor::LoadString(IDS_DIALOG_ERROR), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x%4.4x"));
    EXPECT_EQ(zor::FormatString(IDS_DIALOG_ERROR, 0x3002u), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x3002"));
    QString t;
    // An id without a text is reported by the return value, and the output string is left empty.
    EXPECT_FALSE(zor::LoadString(59999, t));
    EXPECT_TRUE(t.isEmpty());
}

TEST(StringTable, EveryLineOfTheShippedTableIsWellFormed)
{
    // Ids and names are unique across all files of the table.
    struct Seen
    {
        // Counts instead of sets, so that a second definition in another file shows up as 2 after
        // the files have been read.
        QHash<unsigned, int> ids;
        QHash<QString, int> names;
    } seen;
    for (const QString& file : zor::StringTableFiles()) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        // The return value is 0 when each line parses, otherwise the number of the first malformed
        // line, counted from 1.
        const int bad = zor::ParseStringTable(
            QString::fromUtf8(f.readAll()),
            [](unsigned id, const QString& name, const QString&, void* ctx) {
                auto* s = static_cast<Seen*>(ctx);
                s->ids[id]++;
                s->names[name]++;
            },
            &seen);
        EXPECT_EQ(bad, 0) << "first malformed line of " << file.toStdString();
    }
    for (auto it = seen.ids.begin(); it != seen.ids.end(); ++it)
        EXPECT_EQ(it.value(), 1) << "id " << it.key() << " defined twice";
    for (auto it = seen.names.begin(); it != seen.names.end(); ++it) {
        EXPECT_EQ(it.value(), 1) << "name " << it.key().toStdString() << " given twice";
        EXPECT_TRUE(it.key().startsWith(QLatin1String("IDS_"))) << it.key().toStdString();
    }
}

// The loader reads the shipped table as the parser does: every id has the parser's text.
TEST(StringTable, LoadStringHasTheParsersTextOfEveryId)
{
    QHash<unsigned, QString> parsed;
    for (const QString& file : zor::StringTableFiles()) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        zor::ParseStringTable(
            QString::fromUtf8(f.readAll()),
            [](unsigned id, const QString&, const QString& text, void* ctx) {
                static_cast<QHash<unsigned, QString>*>(ctx)->insert(id, text);
            },
            &parsed);
    }
    // Without a lower bound the loop below would pass on an empty or nearly empty table, having
    // compared next to nothing.
    ASSERT_GT(parsed.size(), 1000);
    int escaped = 0;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
        QString text;
        EXPECT_TRUE(zor::LoadString(it.key(), text)) << it.key();
        EXPECT_EQ(text, it.value()) << it.key();
        // Adds 1 for a text with a line break or a quote, the characters the file can only hold in
        // escaped form. The final check makes sure that the comparison above has met at least one
        // of them.
        escaped += it.value().contains(QLatin1Char('\n')) || it.value().contains(QLatin1Char('"'));
    }
    EXPECT_GT(escaped, 0) << "the table's escapes are covered";
}

TEST(StringTable, ParsesNamesAndEscapes)
{
    struct Line
    {
        QString name;
        QString text;
    };
    QHash<unsigned, Line> got;
    const int bad = zor::ParseStringTable(
        QStringLiteral("// c\n"
                       "1 IDS_A \"a \"\"b\"\"\\nc\\\\\"\n"
                       "2 IDS_B kein Text\n"
                       "3 IDS_EMPTY \"\"\n"
                       "4 \"ohne Namen\"\n"
                       "5 IDS_C\"ohne Abstand\"\n"
                       "6 9ABC \"Name mit Ziffer vorn\"\n"
                       "  7\tIDS_TAB\t\"Tabulator\"  \n"),
        [](unsigned id, const QString& name, const QString& text, void* ctx) {
            static_cast<QHash<unsigned, Line>*>(ctx)->insert(id, {name, text});
        },
        &got);
    EXPECT_EQ(bad, 3);
    EXPECT_EQ(got.value(1).name, QStringLiteral("IDS_A"));
    // In the file this text reads "a ""b""\nc\\": a doubled quote stands for one quote, backslash
    // n for a line break and a doubled backslash for one.
    EXPECT_EQ(got.value(1).text, QStringLiteral("a \"b\"\nc\\"));
    // An empty text is a valid entry. The test asks for the key, because value(3) would give an
    // empty text for a missing entry as well.
    EXPECT_TRUE(got.contains(3));
    EXPECT_EQ(got.value(7).name, QStringLiteral("IDS_TAB"));
    EXPECT_EQ(got.value(7).text, QStringLiteral("Tabulator"));
    for (unsigned malformed : {2u, 4u, 5u, 6u})
        EXPECT_FALSE(got.contains(malformed)) << malformed;
}

TEST(UiPort, DefaultButtons)
{
    struct Case
    {
        unsigned type;
        int result;
    };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 count the buttons of the given set from the left, and
    // without either the first one is the default. Yes, No, Cancel with MB_DEFBUTTON3 therefore
    // gives IDCANCEL; the icon bits have no say in it.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor::DefaultButtonResult(c.type), c.result) << c.type;
}

TEST(UiPort, ScriptedAnswersAndRecords)
{
    ScriptedUiPort port;
    // The script is used up in order: the first box takes the answer IDNO, the second the
    // expectation of text 16395. Both have to be asked for, or the port would report the rest as
    // unused when it ends.
    port.Answer(IDNO);
    port.ExpectBox(Expect::Id(16395));
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Löschen?"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(16395u, MB_OK), IDOK);
    ASSERT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(port.Boxes()[0].text, QStringLiteral("Löschen?"));
    EXPECT_EQ(port.Boxes()[0].caption, QStringLiteral("Zor"));
    EXPECT_EQ(port.Boxes()[1].text, zor::LoadString(16395));
}

TEST(UiPort, WaitCursorsEndWhenTheyGo)
{
    // The cursors are not given this port but find it as the one in front, so it must be made
    // before them and end after them.
    zortest::ScriptedUiPort ui;
    {
        zor::WaitCursor outer;
        {
            zor::WaitCursor inner;
            EXPECT_EQ(ui.WaitCursorDepth(), 2);
        }
        EXPECT_EQ(ui.WaitCursorDepth(), 1);
    }
    EXPECT_EQ(ui.WaitCursorDepth(), 0);
}

namespace {

// A request with every kind of field the wire carries.
struct SampleRequest
{
    // The name under which the request is asked; it also appears in the ports' lists and failure
    // messages.
    static constexpr const char* kDialog = "SampleDlg";
    // Neither value is 0, so a colour that arrived zeroed would equal neither of them.
    enum Colour { Red = 3, Blue = 4 };

    QString caption;
    qlonglong id = 0;
    bool flag = false;
    QStringList names;
    Colour colour = Red;
    // Travels as a bare address. The request does not own what it points to, so the asker keeps
    // the object alive until the dialog has returned.
    int* target = nullptr;
    // The tests read -1 as not answered, which is how they tell an untouched answer from one the
    // dialog filled in.
    int chosen = -1;  // answer
    QString note;     // answer

    // Names each field and passes it by reference to whatever Wire is, so that one list can serve
    // for both writing the fields out and reading them in.
    template <class Wire> void Inputs(Wire& w)
    {
        w("caption", caption);
        w("id", id);
        w("flag", flag);
        w("names", names);
        w("colour", colour);
        w("target", target);
    }
    // Kept apart from the inputs because the direction differs: these fields come back to the
    // asker, while changes the dialog makes to an input stay on its own side.
    template <class Wire> void Answers(Wire& w)
    {
        w("chosen", chosen);
        w("note", note);
    }
};

// A second kind of request without answers, for the tests in which the dialog asked for and the
// one registered or scripted differ.
struct OtherRequest
{
    static constexpr const char* kDialog = "OtherDlg";
    int value = 0;
    template <class Wire> void Inputs(Wire& w) { w("value", value); }
    template <class Wire> void Answers(Wire&) {}
};

// The program's port with its message boxes recorded instead of shown.
class RecordingQtPort : public zor::QtUiPort
{
public:
    // Returns at once with IDOK, where a real modal box would hold up the test until someone
    // clicked. The three lists grow together, so one index belongs to the same box in each of
    // them.
    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        boxes << text;
        captions << caption;
        types << type;
        return IDOK;
    }
    QStringList boxes, captions;
    QList<unsigned> types;
};

// Plugs a port in for one scope and puts the previous one back.
struct PortScope
{
    // The port is held by address and stays the caller's, so it has to be declared before the
    // scope and thereby ends after it.
    explicit PortScope(zor::IUiPort* port) : inFront(port) {}
    zor::ProgramPart<zor::IUiPort> inFront;
};

zor::FileDialogRequest titled(const QString& title)
{
    zor::FileDialogRequest r;
    r.title = title;
    return r;
}

// A Qt message handler is a plain function and cannot carry a list of its own, so the messages
// gather here. The list lives on between tests; clear it before installing the handler.
QStringList g_critical;
void recordCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg)
        g_critical << message;
}

}  // namespace

TEST(DialogRequest, TravelsToARegisteredDialogAndBack)
{
    RecordingQtPort port;
    int target = 0;
    SampleRequest seen;
    port.RegisterDialog<SampleRequest>([&](SampleRequest& r) {
        // Copied before anything is changed, so seen shows the request exactly as it arrived, with
        // its answers still at their defaults.
        seen = r;
        r.chosen = 2;
        r.note = QStringLiteral("gewählt");
        r.caption = QStringLiteral("changed by the dialog");  // inputs do not go back
        return IDOK;
    });
    PortScope scope(&port);

    SampleRequest request;
    // Quotes and a %1 in the caption would come out altered if the text were formatted or escaped
    // on the way without being restored.
    request.caption = QStringLiteral("Spieler \"%1\"");
    // 2 to the power of 40 does not fit into 32 bits, so a wire that narrowed the number would
    // lose it.
    request.id = 1LL << 40;
    request.flag = true;
    request.names = {QStringLiteral("a"), QStringLiteral("b")};
    request.colour = SampleRequest::Blue;
    request.target = &target;
    EXPECT_EQ(zor::AskDialog(request), IDOK);

    EXPECT_EQ(seen.caption, QStringLiteral("Spieler \"%1\""));
    EXPECT_EQ(seen.id, 1LL << 40);
    EXPECT_TRUE(seen.flag);
    EXPECT_EQ(seen.names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(seen.colour, SampleRequest::Blue);
    EXPECT_EQ(seen.target, &target);
    EXPECT_EQ(seen.chosen, -1) << "answers start at their defaults on the dialog's side";
    EXPECT_EQ(request.chosen, 2);
    EXPECT_EQ(request.note, QStringLiteral("gewählt"));
    EXPECT_EQ(request.caption, QStringLiteral("Spieler \"%1\""));
    EXPECT_TRUE(port.boxes.isEmpty());
    EXPECT_EQ(port.DialogNames(), QStringList{QStringLiteral("SampleDlg")});
}

TEST(DialogRequest, TheProgramsPortRefusesAnUnregisteredDialogLoudly)
{
    RecordingQtPort port;
    port.RegisterDialog<SampleRequest>([](SampleRequest&) { return IDOK; });
    PortScope scope(&port);
    g_critical.clear();
    // The handler is replaced just for the one question and put back before the checks, since a
    // failing ASSERT leaves the test at once and would leave the handler installed for the tests
    // after it.
    const QtMessageHandler old = qInstallMessageHandler(recordCritical);
    OtherRequest request;
    const int result = zor::AskDialog(request);
    qInstallMessageHandler(old);

    EXPECT_EQ(result, zor::kDialogUnavailable);
    EXPECT_NE(result, IDCANCEL) << "a missing dialog must not look like the user's cancel";
    ASSERT_EQ(port.boxes.size(), 1);
    EXPECT_EQ(port.boxes[0], QStringLiteral("Der Dialog \"OtherDlg\" ist in dieser Version nicht vorhanden."));
    EXPECT_EQ(port.captions[0], zor::AppTitle());
    // The mask picks the icon out of the type bits; which buttons the box has is not fixed by this
    // test.
    EXPECT_EQ(port.types[0] & MB_ICONMASK, MB_ICONERROR);
    ASSERT_EQ(g_critical.size(), 1);
    EXPECT_TRUE(g_critical[0].contains(QLatin1String("OtherDlg")));
}

TEST(ScriptedUiPort, TypedDialogAnswersFillAndRecordTheRequest)
{
    ScriptedUiPort port;
    // The function runs on the request as it was asked, so it can check inputs as well as fill
    // answers, and what it sets comes back to the asker.
    port.AnswerDialog<SampleRequest>(IDOK, [](SampleRequest& r) {
        EXPECT_EQ(r.caption, QStringLiteral("erste"));
        r.chosen = 7;
    });
    // Without a function the request gets just the result, and its answers keep their defaults:
    // second.chosen stays -1.
    port.AnswerDialog<SampleRequest>(IDCANCEL);

    SampleRequest first{};
    first.caption = QStringLiteral("erste");
    first.id = 5;
    EXPECT_EQ(zor::AskDialog(first), IDOK);
    EXPECT_EQ(first.chosen, 7);
    SampleRequest second{};
    second.caption = QStringLiteral("zweite");
    EXPECT_EQ(zor::AskDialog(second), IDCANCEL);
    EXPECT_EQ(second.chosen, -1);

    // The requests come back by type and in the order asked; a type that was not asked for gives
    // an empty list.
    const QList<SampleRequest> asked = port.Asked<SampleRequest>();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].id, 5);
    EXPECT_EQ(asked[1].caption, QStringLiteral("zweite"));
    EXPECT_TRUE(port.Asked<OtherRequest>().isEmpty());
    EXPECT_EQ(port.DialogsAsked(), (QStringList{QStringLiteral("SampleDlg"), QStringLiteral("SampleDlg")}));
}

TEST(ScriptedUiPort, ExpectationsByIdAndText)
{
    struct Case
    {
        Expect expect;
        QString text;
        bool matches;
    };
    // Text looks for a fragment and minds upper and lower case. Id compares the whole box text
    // with the table's text, where a format field may stand for anything, even nothing. The rest
    // is taken literally: an extra "Ein" in front fails, and so does "!" where the table has a
    // full stop. Pattern characters in a filled-in value, as in "A (b) [c]?", do no harm.
    const Case cases[] = {
        {Expect(), QStringLiteral("anything"), true},
        {Expect::Text(QStringLiteral("Fehler")), QStringLiteral("Dialog-Fehler."), true},
        {Expect::Text(QStringLiteral("fehler")), QStringLiteral("Dialog-Fehler."), false},
        {Expect::Id(16395), zor::FormatString(16395, 0x3002u), true},
        {Expect::Id(16395), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x"), true},  // an empty field
        {Expect::Id(16395), QStringLiteral("Ein Dialog-Fehler. Fehler-Code: 0x1"), false},
        {Expect::Id(16395), QStringLiteral("Dialog-Fehler! Fehler-Code: 0x1"), false},
        {Expect::Id(60320), zor::FormatString(60320, QStringLiteral("A (b) [c]?")), true},
        {Expect::Id(60320), QStringLiteral("Der Dialog \"x\" ist vorhanden."), false},
        {Expect::Id(60201), zor::FormatString(60201, QStringLiteral("T.0.backup"), QStringLiteral("1.2.2026")), true},
        {Expect::Id(59999), QString(), false},  // no such text: never matches
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expect.Matches(c.text), c.matches)
            << c.expect.Describe().toStdString() << " / " << c.text.toStdString();
}

TEST(ScriptedUiPort, FailsTheTestOnEveryUnscriptedOrMismatchedQuestion)
{
    struct Case
    {
        const char* what;
        std::function<void(ScriptedUiPort&)> script;
        std::function<void()> ask;
        const char* failure;
    };
    // A question that fails the test still returns something, so the code that asked can run on.
    // Without a script a box gives its default button, a file dialog false and a dialog IDCANCEL.
    // A box or file dialog with an unexpected text still gets the scripted answer, while a dialog
    // of another kind gets IDCANCEL.
    const Case cases[] = {
        {"unscripted box", [](ScriptedUiPort&) {},
         [] { EXPECT_EQ(AfxMessageBox(QStringLiteral("Wirklich?"), MB_YESNO | MB_DEFBUTTON2), IDNO); },
         "Unscripted message box: \"Wirklich?\""},
        {"unscripted file dialog", [](ScriptedUiPort&) {},
         [] {
             QString path;
             // Starts at 1 so that the 0 checked below must have been written by the call.
             unsigned error = 1;
             EXPECT_FALSE(zor::UiPort().GetFileName(titled(QStringLiteral("Öffnen")), path, error));
             EXPECT_EQ(error, 0u);
         },
         "Unscripted file dialog: \"Öffnen\""},
        {"unscripted dialog", [](ScriptedUiPort&) {},
         [] {
             SampleRequest r;
             EXPECT_EQ(zor::AskDialog(r), IDCANCEL);
         },
         "Unscripted dialog: SampleDlg"},
        {"another dialog than scripted", [](ScriptedUiPort& p) { p.AnswerDialog<OtherRequest>(IDOK); },
         [] {
             SampleRequest r;
             EXPECT_EQ(zor::AskDialog(r), IDCANCEL);
         },
         "Dialog SampleDlg asked where the script answers OtherDlg"},
        {"box text other than the string id", [](ScriptedUiPort& p) { p.Answer(IDYES, Expect::Id(16395)); },
         [] { EXPECT_EQ(AfxMessageBox(QStringLiteral("Löschen?"), MB_YESNO), IDYES); },
         "Message box \"Löschen?\" where the script expects string 16395"},
        {"box text without the fragment", [](ScriptedUiPort& p) { p.ExpectBox(Expect::Text(QStringLiteral("Datei"))); },
         [] { EXPECT_EQ(AfxMessageBox(QStringLiteral("Löschen?"), MB_OKCANCEL), IDOK); },
         "where the script expects a text holding \"Datei\""},
        {"file dialog title",
         [](ScriptedUiPort& p) { p.AnswerFile(QStringLiteral("/x.csv"), Expect::Text(QStringLiteral("Export"))); },
         [] {
             QString path;
             unsigned error = 0;
             EXPECT_TRUE(zor::UiPort().GetFileName(titled(QStringLiteral("Import")), path, error));
             EXPECT_EQ(path, QStringLiteral("/x.csv"));
         },
         "File dialog \"Import\" where the script expects"},
        {"answers never used",
         [](ScriptedUiPort& p) {
             p.Answer(IDNO, Expect::Id(16395));
             p.AnswerFile(QStringLiteral("/nie.csv"));
             p.AnswerDialog<SampleRequest>(IDOK);
         },
         [] {}, "Scripted answers never used:\n  message box answered IDNO, expecting string 16395"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Expects exactly one failure containing the given text, so the checks inside ask must
        // hold, and a wrong answer must not be reported a second time as unused. The port lives
        // inside the statement because leftover answers are reported when it ends; outside, that
        // failure would count against this test.
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedUiPort port;
                c.script(port);
                c.ask();
            },
            c.failure);
    }
}

TEST(ScriptedUiPort, ListsEveryUnusedAnswer)
{
    // The leftovers come in a single failure, one indented line for each, with the file answer
    // ahead of the dialog.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUiPort port;
            port.AnswerFile(QStringLiteral("/nie.csv"));
            port.AnswerDialog<SampleRequest>(IDOK);
        },
        "file dialog answered \"/nie.csv\"\n  dialog SampleDlg answered IDOK");
}

TEST(ScriptedUiPort, PutsBackThePortItReplaced)
{
    // Whatever port was in front before the test, remembered by address, so the last check does
    // not depend on its kind.
    zor::IUiPort* const outer = &zor::UiPort();
    {
        ScriptedUiPort first;
        EXPECT_EQ(&zor::UiPort(), &first);
        {
            ScriptedUiPort second;
            EXPECT_EQ(&zor::UiPort(), &second);
        }
        EXPECT_EQ(&zor::UiPort(), &first);
    }
    EXPECT_EQ(&zor::UiPort(), outer);
}

TEST(ScriptedUiPort, ATestWithoutScriptedAnswersFailsOnAnyQuestion)
{
    // No port is made here: the one already in front while the tests run has to fail the question
    // by itself.
    EXPECT_NONFATAL_FAILURE(AfxMessageBox(16395u), "Unscripted message box: \"Dialog-Fehler.");
}

// The program's file dialog shows the type asked for first and tells which type the user chose, whatever
// the chosen name ends with; a port that cannot tell gives the type shown first.
TEST(UiPort, TheFileDialogTellsTheFileTypeChosen)
{
    zor::FileDialogRequest r;
    r.open = false;
    // Otherwise a Liste.zorx already in the temp folder could raise a question that nobody
    // answers.
    r.confirmOverwrite = false;
    r.title = QStringLiteral("Daten exportieren");
    // Pairs of description and pattern, divided by bars and closed by two. File types count from 1
    // in this order: zorx is 1, csv 2 and xml 3.
    r.filter = QStringLiteral("Turnierdatei (*.zorx)|*.zorx|Excel (Trennzeichen-getrennt) (*.csv)|*.csv|"
                              "click-TT-Schnittstellendatei (*.xml)|*.xml||");
    r.initialDir = QDir::tempPath();
    QString path;
    int type = 0;
    unsigned error = 0;
    {
        zor::QtUiPort port;
        PortScope scope(&port);
        QString shownFirst;
        // The file dialog blocks in an event loop of its own. The timer is set before the call and
        // fires inside that loop, where it plays the user.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            shownFirst = dlg->selectedNameFilter();
            // The list of filters counts from 0, so entry 1 is the csv type, reported below as 2.
            // The file name chosen next ends in .zorx, which is type 1, so the 2 cannot have come
            // from the name.
            dlg->selectNameFilter(dlg->nameFilters().at(1));
            dlg->selectFile(QDir::tempPath() + QStringLiteral("/Liste.zorx"));
            // Called by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        ASSERT_TRUE(zor::GetFileNameOfType(r, 3, path, type, error));
        EXPECT_EQ(shownFirst, QStringLiteral("click-TT-Schnittstellendatei (*.xml)"));
        EXPECT_EQ(type, 2);
        EXPECT_TRUE(path.endsWith(QStringLiteral("Liste.zorx"))) << path.toStdString();
    }
    ScriptedUiPort scripted;
    scripted.AnswerFile(QStringLiteral("/daten/Liste.zorx"));
    // The variable type still holds 2 from the Qt dialog, so the 1 below shows that the call sets
    // it.
    ASSERT_TRUE(zor::GetFileNameOfType(r, 1, path, type, error));
    EXPECT_EQ(type, 1) << "nothing tells the type: the one shown first";
}
