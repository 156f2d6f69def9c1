// The communication dialog and the computer number, driven with input events
// against channels on 127.0.0.1: ports typed into the list (refused above the
// last port number, normalised, duplicates refused), saving, connecting and
// disconnecting; and the change of the computer number while another
// computer with that number is known.

#include "shell/ChannelSettings.h"
#include "shell/ui/ComputerListDlg.h"
#include "shell/ui/ComputerNumDlg.h"
#include "shell/ui/UdpCommunicationDlg.h"

#include "ResourceIds.h"
#include "foundation/util/Registry.h"
#include "registry/RegStore.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "stringids/common.h"
#include "stringids/netdialogs.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace nettest;
using zortest::Expect;

namespace {

// Drives the modal communication and computer-number dialogs with simulated mouse and key events
// and checks the widgets, the stored settings and the messages that reach a second channel.
// DoModal blocks, so each test first queues its answers to the expected message boxes, then posts
// a lambda with a zero timer that runs inside the dialog's event loop and ends by clicking Cancel
// or OK. The fixtures reset the settings around each test and share the scripted message boxes and
// two free ports. Pictures of the dialogs are saved on request.
void cdPicture(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    // Without this variable no picture is written, and no test result depends on one.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// The application's channel as the dialog sees it, over a test channel.
class TestChannelControl : public zor::shell::IChannelControl
{
public:
    // The channel is only referenced, so it has to be declared before the control and outlive it.
    explicit TestChannelControl(TestChannel& c) : channel(c) {}
    bool IsListening() const override { return channel.IsListening(); }
    bool Start(const QList<int>& ports) override
    {
        // Noted before anything can fail, so a test can see which ports the dialog asked for
        // whatever the outcome.
        started = ports;
        // The steps run in this order and stop at the first failure: the channel is announced only
        // once it listens, and a failed announcement also counts as a failed start.
        return channel.Create(&ports) && channel.Listen() && channel.Send(QStringLiteral("Started -compnum 1"));
    }
    void Stop() override
    {
        // The message has to go out before Close, while the channel can still send.
        channel.Send(QStringLiteral("Stopped"));
        channel.Close();
    }
    CUdpCommunication* Channel() override { return &channel; }

    TestChannel& channel;
    QList<int> started;
};

class CommunicationDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, as it would otherwise wipe the values written below.
        zortest::ResetSettings();
        UseLoopback();
        ports = FreePorts(2);
        CRegistry reg;
        reg.WriteProfileInt("Settings", "ComputerNumber", 1);
        // Only ports[0] is saved, as the number followed by a semicolon; ports[1] stays unknown to
        // the dialog so that a test can type it as a new port.
        reg.WriteProfileString("Communication", "Ports", QString::number(ports[0]) + QStringLiteral(";"));
    }
    void TearDown() override
    {
        // Answers queued but not asked for show up here, so a message box that fails to appear is
        // noticed too.
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }

    // Double-clicks the row and types the text into its editor, then Enter.
    static void typePort(CUdpCommunicationDlg& dlg, int row, const QString& text)
    {
        CListCtrl& list = dlg.Ports();
        QRect rect;
        // The click below goes to the viewport, at the centre of this row's rectangle.
        list.Geometry().GetItemRect(row, &rect, LVIR_BOUNDS);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QComboBox* editor = dlg.PortEditor();
        // A fatal assertion needs a void function and leaves only this helper, not the test that
        // called it.
        ASSERT_NE(editor, nullptr);
        // Typing then replaces what the row held instead of adding to it.
        editor->lineEdit()->selectAll();
        QTest::keyClicks(editor->lineEdit(), text);
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    }
    static QStringList rows(CUdpCommunicationDlg& dlg)
    {
        // Includes the empty row at the end of the list, where a new port is typed.
        QStringList texts;
        for (int r = 0; r < dlg.Ports().GetItemCount(); ++r)
            texts << dlg.Ports().GetItemText(r, 0);
        return texts;
    }

    zortest::ScriptedUiPort ui;
    QList<int> ports;
};

TEST_F(CommunicationDialog, PortsAreCheckedWhereTypedAndSavedWithTheirSeparators)
{
    TestChannel channel(QStringLiteral("HOSTA/1"));
    TestChannelControl control(channel);
    CUdpCommunicationDlg dlg(control);
    const QString first = QString::number(ports[0]);
    // The answers stand in the order in which the lambda below types the ports: 70000, 12a, 000
    // and the duplicate.
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Illegaler Port '70000'.")));
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Illegaler Port '12a'.")));
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Illegaler Port '000'.")));
    ui.Answer(IDOK, Expect::Id(IDS_PORT_EXISTS));
    QTimer::singleShot(0, &dlg, [&] {
        // The saved port and the empty row for a new one. Nothing has changed yet, so Save is
        // disabled, and only Connect is offered because the channel does not listen.
        EXPECT_EQ(rows(dlg), (QStringList{first, QString()}));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_SAVE)->isEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDC_NET_CONNECT)->isEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_DISCONNECT)->isEnabled());
        // Above the last port number: refused, the row stays empty.
        typePort(dlg, 1, QStringLiteral("70000"));
        EXPECT_EQ(rows(dlg), (QStringList{first, QString()}));
        // A refused entry leaves the editor open, so Escape has to close it before the next
        // double-click.
        QTest::keyClick(dlg.PortEditor()->lineEdit(), Qt::Key_Escape);
        typePort(dlg, 1, QStringLiteral("12a"));
        QTest::keyClick(dlg.PortEditor()->lineEdit(), Qt::Key_Escape);
        // Digits only, but the value 0 is no port.
        typePort(dlg, 1, QStringLiteral("000"));
        QTest::keyClick(dlg.PortEditor()->lineEdit(), Qt::Key_Escape);
        // The same port with a leading zero is the same port.
        typePort(dlg, 1, QStringLiteral("0") + first);
        QTest::keyClick(dlg.PortEditor()->lineEdit(), Qt::Key_Escape);
        EXPECT_EQ(rows(dlg), (QStringList{first, QString()}));
        // A good port loses its leading zeros and gets a new empty row below it.
        typePort(dlg, 1, QStringLiteral("0") + QString::number(ports[1]));
        // If ports[1] were 5002, the typed "05002" would be stored as "5002".
        EXPECT_EQ(rows(dlg), (QStringList{first, QString::number(ports[1]), QString()}));
        EXPECT_TRUE(dlg.GetDlgItem(IDC_NET_SAVE)->isEnabled());
        cdPicture(&dlg, "communication-dialog.png");
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_SAVE), Qt::LeftButton);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_SAVE)->isEnabled());
        // Cancel only closes the dialog here; the Save click before it has already written the
        // ports.
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Each port ends with a semicolon, the last one too, and the empty row adds nothing: 5001 and
    // 5002 would give "5001;5002;".
    EXPECT_EQ(CRegistry().GetProfileString("Communication", "Ports", ""),
              first + QStringLiteral(";") + QString::number(ports[1]) + QStringLiteral(";"));
}

// The caption "Kommunikation mit anderen Programm-Instanzen einrichten" is not cut off: the dialog is
// as wide as the caption in the desktop's title-bar font (bold) plus the title bar's icon and three
// buttons, also where the desktop's title font is larger than the dialog's own.
TEST_F(CommunicationDialog, TheWholeCaptionFitsTheWidth)
{
    // The title-bar font is global to the application, so it is kept here and put back after the
    // loop; otherwise later tests would run with the 13 point font.
    const QFont before = QApplication::font("QMdiSubWindowTitle");
    for (const qreal points : {9.0, 11.0, 13.0}) {
        SCOPED_TRACE(points);
        QFont title = QApplication::font();
        title.setPointSizeF(points);
        title.setBold(true);
        // Set before the dialog is built, so that the dialog can take its width from this font.
        QApplication::setFont(title, "QMdiSubWindowTitle");
        TestChannel channel(QStringLiteral("HOSTA/1"));
        TestChannelControl control(channel);
        CUdpCommunicationDlg dlg(control);
        QTimer::singleShot(0, &dlg, [&] {
            const QString caption = dlg.windowTitle();
            EXPECT_EQ(caption, QStringLiteral("Kommunikation mit anderen Programm-Instanzen einrichten"));
            const QFontMetrics metrics(title);
            // Icon and three buttons count as four squares, each the font height plus 8: a height
            // of 20 gives 4 * 28 = 112 pixels.
            const int furniture = 4 * (metrics.height() + 8);
            const int needed = metrics.horizontalAdvance(caption) + furniture;
            EXPECT_GE(dlg.width(), needed) << "caption " << metrics.horizontalAdvance(caption) << " px";
            // The buttons and fields still lie inside the dialog.
            for (QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Only direct children are looked at, because their geometry is in the dialog's
                // own coordinates and can be compared with its rect. Hidden ones may lie anywhere.
                if (w->isVisible()) {
                    EXPECT_TRUE(dlg.rect().contains(w->geometry())) << w->metaObject()->className();
                }
            }
            // A picture with the caption drawn above the dialog as a title bar would show it.
            const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
            if (!dir.isEmpty()) {
                const QPixmap body = dlg.grab();
                // The strip for the title bar is the font height plus 12 and sits above the
                // dialog's own picture.
                QPixmap shot(body.width(), body.height() + metrics.height() + 12);
                shot.fill(QColor(0x3c, 0x5a, 0x8c));
                QPainter p(&shot);
                p.setFont(title);
                p.setPen(Qt::white);
                // The text starts to the right of the icon's place and is cut with dots if it is
                // wider than the dialog less the furniture, so a dialog that is too narrow shows
                // in the picture.
                p.drawText(QRect(metrics.height() + 12, 0, body.width() - furniture, metrics.height() + 12),
                           Qt::AlignVCenter | Qt::AlignLeft,
                           metrics.elidedText(caption, Qt::ElideRight, body.width() - furniture));
                p.drawPixmap(0, metrics.height() + 12, body);
                // The painter has to let go of the pixmap before it is saved.
                p.end();
                QDir().mkpath(dir);
                shot.save(QDir(dir).filePath(QStringLiteral("communication-caption-%1pt.png").arg(int(points))));
            }
            QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
        });
        dlg.DoModal();
    }
    QApplication::setFont(before, "QMdiSubWindowTitle");
}

TEST_F(CommunicationDialog, ConnectingLocksThePortsAndDisconnectingFreesThem)
{
    TestChannel channel(QStringLiteral("HOSTA/1"));
    TestChannelControl control(channel);
    CUdpCommunicationDlg dlg(control);
    QTimer::singleShot(0, &dlg, [&] {
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_CONNECT), Qt::LeftButton);
        ASSERT_TRUE(channel.IsListening());
        // The empty row is not passed on as a port.
        EXPECT_EQ(control.started, QList<int>{ports[0]});
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_NET_RECEIVING), 1);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_CONNECT)->isEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDC_NET_TEST)->isEnabled());
        // The ports cannot be edited while the channel listens.
        dlg.EditPort(1);
        // Row 1 is the empty row, which takes a new port while the channel is closed.
        EXPECT_EQ(dlg.PortEditor(), nullptr);
        // The list of computers: this instance.
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_SHOW_LIST), Qt::LeftButton);
        ASSERT_NE(dlg.ComputerList(), nullptr);
        // Row 0 is this instance itself; column 1 holds its name.
        EXPECT_EQ(dlg.ComputerList()->List().GetItemText(0, 1), QStringLiteral("HOSTA/1"));
        cdPicture(&dlg, "communication-connected.png");
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_DISCONNECT), Qt::LeftButton);
        EXPECT_FALSE(channel.IsListening());
        // Disconnecting closes the list of computers as well.
        EXPECT_EQ(dlg.ComputerList(), nullptr);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_NET_RECEIVING), 0);
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
    });
    dlg.DoModal();
    // The wish to see the list outlasts the window: disconnecting closed it, yet the setting stays
    // 1.
    EXPECT_EQ(CRegistry().GetProfileInt("Communication", "ShowComputerList", 0), 1u);
}

// A channel that starts on none of the ports leaves the dialog as it was,
// showing it does not receive, without a message.
TEST_F(CommunicationDialog, AFailedConnectionLeavesTheDialogAsItWas)
{
    TestChannel channel(QStringLiteral("HOSTA/1"));
    // Refuses every start without touching the channel, but still notes the ports, so the test can
    // tell a refused start from a click that did nothing.
    struct Refusing : TestChannelControl
    {
        using TestChannelControl::TestChannelControl;
        bool Start(const QList<int>& ports) override
        {
            started = ports;
            return false;
        }
    } control(channel);
    CUdpCommunicationDlg dlg(control);
    QTimer::singleShot(0, &dlg, [&] {
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_CONNECT), Qt::LeftButton);
        EXPECT_EQ(control.started, QList<int>{ports[0]});
        // No answer is queued either, as this failure must not open a message box.
        EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join('\n').toStdString();
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_NET_RECEIVING), 0);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_NET_CONNECT)->isEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_TEST)->isEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_NET_DISCONNECT)->isEnabled());
        cdPicture(&dlg, "communication-not-connected.png");
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
    });
    dlg.DoModal();
}

// "Schlüssel setzen" stores a key derived from the typed phrase (never the
// phrase), an empty phrase removes it, and settings that refuse the write keep
// the previous key and say so instead of claiming it was stored.
TEST_F(CommunicationDialog, TheKeyIsStoredOrTheUserIsToldItWasNot)
{
    const struct
    {
        const char* phrase;
        bool readOnly;
        // The message the user must get.
        unsigned told;
        bool keyAfter;  // a new key is stored afterwards
    } cases[] = {
        {"geheim", false, IDS_NET_KEY_SAVED, true},
        {"", false, IDS_NET_KEY_REMOVED, false},
        {"anders", true, IDS_NET_KEY_NOT_SAVED, false},
    };
    // The current user's settings live in this file, so taking away the write permission makes
    // storing the key fail.
    const QString settings = zor::RegStore::Hive(zor::RegHive::CurrentUser).FilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        // Each round needs a key to begin with, as the round with the empty phrase removes it.
        UseLoopback(QStringLiteral("vorher"));
        const QString before = CRegistry().GetProfileString("Communication", "NetworkKey");
        // With no key beforehand, neither its removal nor its survival would prove anything.
        ASSERT_FALSE(before.isEmpty());
        // Read before the change below, so that exactly these permissions can be restored.
        const auto writable = QFile::permissions(settings);
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner));
        }
        TestChannel channel(QStringLiteral("HOSTA/1"));
        TestChannelControl control(channel);
        CUdpCommunicationDlg dlg(control);
        ui.Answer(IDOK, Expect::Id(c.told));
        QTimer::singleShot(0, &dlg, [&] {
            auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_NET_KEY);
            if (!edit) {
                ADD_FAILURE() << "no key field";
                return;
            }
            // For the empty phrase this types nothing, and the button is pressed on an empty
            // field.
            QTest::keyClicks(edit, QString::fromUtf8(c.phrase));
            QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_NET_SET_KEY), Qt::LeftButton);
            // Holds for all three cases, also when the key could not be stored.
            EXPECT_TRUE(edit->text().isEmpty()) << "the phrase does not stay in the field";
            QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
        });
        dlg.DoModal();
        // Has to come before the next round and TearDown, which write to the settings again.
        QFile::setPermissions(settings, writable);
        // Checked in each round, so that a missing message is reported under its own phrase.
        ui.VerifyAllUsed();
        const QString after = CRegistry().GetProfileString("Communication", "NetworkKey");
        // Asked first, because keyAfter is also false here: no new key is stored, but the old one
        // must still be there.
        if (c.readOnly) {
            EXPECT_EQ(after, before);
        } else if (c.keyAfter) {
            EXPECT_NE(after, before);
            EXPECT_FALSE(after.contains(QString::fromUtf8(c.phrase))) << "the phrase itself is never stored";
        } else {
            EXPECT_TRUE(after.isEmpty());
        }
    }
}

// This computer (HOSTA/1, number 1) knows HOSTB/2 with number 3.
class ComputerNumber : public CommunicationDialog
{
protected:
    void SetUp() override
    {
        // The base part provides the ports and the stored number 1 that the channels below rely
        // on.
        CommunicationDialog::SetUp();
        a = std::make_unique<TestChannel>(QStringLiteral("HOSTA/1"));
        b = std::make_unique<TestChannel>(QStringLiteral("HOSTB/2"));
        ASSERT_TRUE(a->Create(&ports) && a->Listen());
        ASSERT_TRUE(b->Create(&ports) && b->Listen());
        ASSERT_TRUE(b->Send(QStringLiteral("Started -compnum 3")));
        // Waits until a has taken in b's announcement; before that, a would not know number 3 and
        // no clash could arise.
        ASSERT_FALSE(Next(*a).isEmpty());
        // HOSTA itself and HOSTB.
        ASSERT_EQ(a->GetComputerCnt(), 2);
    }
    // Types the number and presses OK; the dialog's end code, or 0 when it stays open.
    int change(const QString& number)
    {
        CComputerNumDlg dlg(a.get());
        int stayed = 0;
        QTimer::singleShot(0, &dlg, [&] {
            auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_COMPUTER_NUMBER);
            // The field must start at 1, so a test can call this again only as long as the number
            // has not been changed.
            EXPECT_EQ(edit->text(), QStringLiteral("1"));
            edit->selectAll();
            QTest::keyClicks(edit, number);
            QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
            // A dialog still visible after OK has turned the number down. Its field is read before
            // Cancel closes it.
            if (dlg.isVisible()) {
                stayed = 1;
                shownAfter = edit->text();
                QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
            }
        });
        const int code = dlg.DoModal();
        // The Cancel click above is the helper's own, so its code is replaced by 0, which is
        // neither IDOK nor IDCANCEL.
        return stayed ? 0 : code;
    }
    std::unique_ptr<TestChannel> a, b;
    // Set only when the dialog stayed open; otherwise it keeps its earlier value.
    QString shownAfter;
};

TEST_F(ComputerNumber, AClashLetStandIsStoredAndAnnounced)
{
    // Two questions follow each other: whether to change the number at all, then whether to
    // resolve the clash with HOSTB. No to the second lets both computers keep 3.
    ui.Answer(IDYES, Expect::Id(IDS_CHANGE_COMPUTER_NUMBER));
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Die Rechner HOSTA und HOSTB haben gleiche Computer-Nummern.")));
    EXPECT_EQ(change(QStringLiteral("3")), IDOK);
    // Boxes counts from 0, so this is the question about the clash.
    EXPECT_EQ(ui.Boxes()[1].type, MB_YESNO | MB_ICONWARNING);
    EXPECT_TRUE(Next(*b).startsWith(QStringLiteral("ComputerNum -compnum 3 -msgnum")));
    EXPECT_EQ(CRegistry().GetProfileInt("Settings", "ComputerNumber", 0), 3u);
    // Entry 0 is this computer's own number.
    EXPECT_EQ(a->GetCompNumbList()->at(0), QStringLiteral("3"));
}

TEST_F(ComputerNumber, AClashResolvedKeepsTheOldNumberAndTellsNobody)
{
    ui.Answer(IDYES, Expect::Id(IDS_CHANGE_COMPUTER_NUMBER));
    // Yes to the clash question gives up the typed 3: the dialog stays open and shows 1 again.
    ui.Answer(IDYES, Expect::Id(IDS_SAME_COMPUTER_NUMBER));
    EXPECT_EQ(change(QStringLiteral("3")), 0);
    EXPECT_EQ(shownAfter, QStringLiteral("1"));
    EXPECT_EQ(a->GetCompNumbList()->at(0), QStringLiteral("1"));
    EXPECT_EQ(CRegistry().GetProfileInt("Settings", "ComputerNumber", 0), 1u);
    // b receives nothing, since the change was not carried out.
    EXPECT_TRUE(Next(*b, 200).isEmpty());
}

TEST_F(ComputerNumber, OutOfRangeAndUnchangedNumbersAskNothing)
{
    // 0 and 10 stop at the range check (the class library's message); the
    // same number closes without question.
    ui.Answer(IDOK);
    EXPECT_EQ(change(QStringLiteral("0")), 0);
    ui.Answer(IDOK);
    EXPECT_EQ(change(QStringLiteral("10")), 0);
    // No answer is queued for this call, so a question would go against the script.
    EXPECT_EQ(change(QStringLiteral("1")), IDOK);
    // Nobody else has number 4, so there is no clash; the No to the first question alone brings
    // back the 1.
    ui.Answer(IDNO, Expect::Id(IDS_CHANGE_COMPUTER_NUMBER));
    EXPECT_EQ(change(QStringLiteral("4")), 0);
    EXPECT_EQ(shownAfter, QStringLiteral("1"));
    EXPECT_TRUE(Next(*b, 200).isEmpty());
}

TEST_F(ComputerNumber, WithoutAChannelOnlyTheSettingChanges)
{
    // The dialog still gets the channel, but a closed one. HOSTB's number 3 then raises no clash
    // question, so a single answer is enough.
    a->Close();
    ui.Answer(IDYES, Expect::Id(IDS_CHANGE_COMPUTER_NUMBER));
    EXPECT_EQ(change(QStringLiteral("3")), IDOK);
    EXPECT_EQ(CRegistry().GetProfileInt("Settings", "ComputerNumber", 0), 3u);
    // The new number is stored but not announced.
    EXPECT_TRUE(Next(*b, 200).isEmpty());
}

}  // namespace
