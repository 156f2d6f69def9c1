// Opens every dialog the program registers once, with an input its callers
// could really give (DialogInputs over the small files of DialogFiles), and
// closes it with Escape as soon as it shows. Building it from its template,
// its first data exchange and its OnInitDialog must find every control the
// code names: the test main fails the test on a control id the template lacks.
// A registered dialog without an input fails, so a new dialog gets one here.
//
// Every dialog request the code declares (its kDialog, found in the sources)
// has a dialog in the program, or is listed below as not built yet; the port
// tells the user so when such a request is asked.

#include "DialogFiles.h"
#include "DialogInputs.h"

#include "shell/ui/ShellRegistration.h"

#include "port/StringTable.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"
#include "stringids/common.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using everydlg::AllDialogInputs;
using everydlg::DialogInput;

namespace {

// The program's port with every part's dialogs registered, as the application
// sets it up. What the port would tell the user itself is recorded instead.
class ProgramPort : public zor::QtUiPort
{
public:
    ProgramPort()
    {
        CUiRegistry registry(this);
        zor::shell::RegisterProgramUi(registry);
    }
    int MessageBox(const QString& text, const QString&, unsigned) override
    {
        boxes << text;
        return IDOK;
    }
    QStringList boxes;
};

ProgramPort& Program()
{
    static ProgramPort port;
    return port;
}

// Requests the code declares whose dialog is not built yet, and why they may
// wait. Asking one tells the user that this version lacks the dialog.
const QHash<QString, const char*> kNotBuiltYet = {};

// The dialog names of every typed request declared in the sources (kDialog).
QSet<QString> DeclaredRequests()
{
    static const QRegularExpression declaration(
        QStringLiteral(R"re(^\s*static\s+constexpr\s+const\s+char\s*\*\s*kDialog\s*=\s*"([^"]+)")re"));
    QSet<QString> names;
    for (const char* folder : {"app", "lib", "platform"}) {
        QDirIterator it(QStringLiteral(ZOR_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch m = declaration.match(line);
                if (m.hasMatch())
                    names.insert(m.captured(1));
            }
        }
    }
    return names;
}

struct Shown
{
    int result = 0;
    int times = 0;               // how often a modal window came up
    bool escapeRefused = false;  // Escape left the dialog open
};

// Runs the named dialog through the port and presses Escape on it as soon as it shows.
Shown ShowAndEscape(zor::QtUiPort& port, const QString& name, QVariantMap data)
{
    Shown shown;
    QPointer<QWidget> escaped;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (w != escaped) {
            ++shown.times;
            escaped = w;
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        shown.escapeRefused = true;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        else
            w->close();
    });
    closer.start();
    shown.result = port.DoModal(name, data);
    closer.stop();
    return shown;
}

TEST(EveryDialog, EachRegisteredDialogHasAnInputAndEachInputADialog)
{
    const QStringList registered = Program().DialogNames();
    ASSERT_GT(registered.size(), 30);
    QSet<QString> withInput;
    QSet<QString> labels;
    for (const DialogInput& input : AllDialogInputs()) {
        withInput.insert(input.dialog);
        EXPECT_TRUE(registered.contains(input.dialog))
            << "an input for a dialog the program lacks: " << input.dialog.toStdString();
        EXPECT_FALSE(labels.contains(input.label)) << "two inputs named " << input.label.toStdString();
        labels.insert(input.label);
    }
    for (const QString& name : registered)
        EXPECT_TRUE(withInput.contains(name))
            << "no input for the registered dialog " << name.toStdString() << ": add one to DialogInputs.cpp";
}

class EveryDialogShows : public ::testing::TestWithParam<int>
{};

TEST_P(EveryDialogShows, WithAllItsControlsAndClosesOnEscape)
{
    const DialogInput& input = AllDialogInputs().at(GetParam());
    everydlg::DialogFiles files;
    const QVariantMap data = input.inputs(files);
    ASSERT_FALSE(HasFailure()) << "the input's files could not be made";
    ProgramPort& port = Program();
    port.boxes.clear();
    const Shown shown = ShowAndEscape(port, input.dialog, data);
    EXPECT_EQ(shown.times, 1) << "the dialog did not show (or showed another window) for a valid input";
    EXPECT_NE(shown.result, zor::kDialogUnavailable) << "missing dialog or template";
    EXPECT_EQ(shown.result, input.cancelled) << "Escape must cancel, never confirm";
    EXPECT_FALSE(shown.escapeRefused) << "Escape did not close the dialog";
    EXPECT_TRUE(port.boxes.isEmpty()) << port.boxes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, EveryDialogShows, ::testing::Range(0, int(AllDialogInputs().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return AllDialogInputs().at(info.param).label.toStdString();
                         });

TEST(EveryDialog, EachDeclaredRequestHasADialogOrIsListedAsNotBuilt)
{
    const QSet<QString> declared = DeclaredRequests();
    ProgramPort& port = Program();
    ASSERT_GT(declared.size(), 30) << "the scan of the sources found too few requests";
    for (const QString& name : port.DialogNames())
        EXPECT_TRUE(declared.contains(name)) << "registered but not found by the scan: " << name.toStdString();
    for (const QString& name : declared) {
        SCOPED_TRACE(name.toStdString());
        if (port.HasDialog(name)) {
            EXPECT_FALSE(kNotBuiltYet.contains(name)) << "built now: take it off the list of dialogs not built";
            continue;
        }
        EXPECT_TRUE(kNotBuiltYet.contains(name)) << "a request without a dialog in the program";
        // Not built: the user is told, and the caller gets no answer of a user.
        port.boxes.clear();
        QVariantMap data;
        EXPECT_EQ(port.DoModal(name, data), zor::kDialogUnavailable);
        EXPECT_EQ(port.boxes, QStringList{zor::FormatString(IDS_DIALOG_UNAVAILABLE, name)});
    }
    for (auto it = kNotBuiltYet.cbegin(); it != kNotBuiltYet.cend(); ++it)
        EXPECT_TRUE(declared.contains(it.key()))
            << "listed as not built but declared nowhere: " << it.key().toStdString();
}

}  // namespace
