/*
 * Drives the extended controls one at a time: number and combo box entry, tabs, buttons, statics,
 * tips and bars. Keys and clicks are mostly sent as simulated events, so the controls' own
 * handlers run, and the outcome is read from texts, signals and states. Where the look matters,
 * the widget is drawn into an image and single pixels are compared with set or system colours. The
 * dialog bar test also needs a parsed dialog resource and a frame that receives its commands and
 * status texts.
 */
#include "foundation/controls/BitmapTooltipBtn.h"
#include "foundation/controls/ButtonEx.h"
#include "foundation/controls/ColorEditEx.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/controls/ComboBoxExt.h"
#include "foundation/controls/ComboBoxMod.h"
#include "foundation/controls/EditFloat.h"
#include "foundation/controls/EditPosFloat.h"
#include "foundation/controls/FixDialogBar.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/controls/LargeStatic.h"
#include "foundation/controls/StaticEx.h"
#include "foundation/controls/TabCtrlEx.h"
#include "docview/CmdTarget.h"
#include "ui/CommandRouter.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>

namespace {

// Draws the widget at its own size, so a pixel has the same coordinates in the image as in the
// widget. The widget need not be shown, but must have been resized first where the size matters.
QImage render(QWidget& w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    w.render(&image);
    return image;
}

}  // namespace

TEST(EditFloat, CharactersThatCannotMakeANumberAreRemoved)
{
    struct Case
    {
        const char* typed;
        bool positive;
        const char* result;
    };
    // A point needs a digit before it, so ".5" becomes "5" and "-.5" becomes "-5". Only the first
    // point stays: "1.2.3" gives "1.23". A minus counts only at the front, and the positive
    // variant drops it there too.
    const Case cases[] = {
        {"12.5", false, "12.5"},  {"-0.5", false, "-0.5"}, {"-3", false, "-3"},   {".5", false, "5"},
        {"1.2.3", false, "1.23"}, {"1-2", false, "12"},    {"1a2", false, "12"},  {"-.5", false, "-5"},
        {"0.25", true, "0.25"},   {"-1", true, "1"},       {"x1.5", true, "1.5"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CEditFloat> edit(c.positive ? new CEditPosFloat : new CEditFloat);
        QTest::keyClicks(edit.get(), QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << c.typed;
    }
}

TEST(ComboBoxExt, TypingCompletesFromTheList)
{
    CComboBoxExt box;
    box.addItems({QStringLiteral("Bonn"), QStringLiteral("Berlin"), QStringLiteral("Bremen")});
    // Adding items to an empty combo box selects the first one; clearing that lets the typing
    // start from an empty edit.
    box.setCurrentIndex(-1);
    box.show();
    box.lineEdit()->setFocus();
    // Case is ignored and the list's spelling taken over. The completed part is selected so that
    // the next key replaces it.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("be"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Berlin"));
    EXPECT_EQ(box.lineEdit()->selectedText(), QStringLiteral("rlin"));
    // Deletes the selected rest and must not complete again, or the user could never shorten the
    // text.
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box.currentText(), QStringLiteral("Be"));
    QTest::keyClicks(box.lineEdit(), QStringLiteral("r"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Berlin"));
    // The x replaces the selected "lin". No entry starts with "Berx", so the text stays as typed.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Berx"));
}

TEST(TabCtrlEx, DisabledTabsCannotBeSelected)
{
    CTabCtrlEx tabs;
    for (const char* t : {"Allgemein", "Zeiten", "Drucken", "Netz"})
        tabs.InsertItem(tabs.GetItemCount(), QString::fromUtf8(t));
    tabs.resize(400, 200);
    tabs.show();
    tabs.DisableItem(1);
    // Disabling a tab twice, or one that does not exist, does no harm: index 9 is not recorded as
    // disabled.
    tabs.DisableItem(1);
    tabs.DisableItem(9);
    EXPECT_TRUE(tabs.IsItemDisabled(1));
    EXPECT_FALSE(tabs.IsItemDisabled(2));
    EXPECT_FALSE(tabs.IsItemDisabled(9));
    // Created after the tabs were inserted, so the selection of the first tab is not counted.
    QSignalSpy changes(&tabs, &QTabBar::currentChanged);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.GetItemRect(1).center());
    EXPECT_EQ(tabs.GetCurSel(), 0);
    tabs.setFocus();
    // The neighbour on the right is disabled, and the key does not jump over it to tab 2: the
    // selection stays and no change is signalled.
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.GetItemRect(2).center());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(changes.count(), 1);
    // One call is enough although the tab was disabled twice; the calls are not counted.
    tabs.EnableItem(1);
    EXPECT_FALSE(tabs.IsItemDisabled(1));
    // A disabled title is grey: some pixel of the tab's text differs from the enabled look.
    tabs.DisableItem(3);
    const QImage image = render(tabs);
    bool grey = false;
    const QRect r = tabs.GetItemRect(3);
    // Looks for one pixel of exactly the grey text colour anywhere in the tab and stops at the
    // first hit, so the test does not depend on where the letters fall.
    for (int x = r.left(); x <= r.right() && !grey; ++x)
        for (int y = r.top(); y <= r.bottom() && !grey; ++y)
            grey = image.pixelColor(x, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(grey);
}

TEST(ButtonEx, ColoursFramesAndTheStandardLook)
{
    CButtonEx box;
    box.setText(QStringLiteral("Fett"));
    box.resize(120, 24);
    EXPECT_FALSE(box.ShowsTextFrame());  // frame and background colours are equal
    box.SetTxtBkgColor(Qt::yellow);
    EXPECT_TRUE(box.ShowsTextFrame());
    box.setEnabled(false);
    EXPECT_FALSE(box.ShowsTextFrame());
    // Keeps the button's own colours while it is disabled, so the frame, gone a moment ago, is
    // back.
    box.SetIgnoreDimColors(true);
    EXPECT_TRUE(box.ShowsTextFrame());
    // Disabled with its own colours kept: the box keeps its background colour.
    box.SetBoxBkgColor(Qt::red);
    // The box is still unchecked, so its centre shows the background and not a check mark.
    QImage image = render(box);
    EXPECT_EQ(image.pixelColor(box.BoxRect().center()), QColor(Qt::red));
    box.SetIgnoreDimColors(false);
    image = render(box);
    EXPECT_EQ(image.pixelColor(box.BoxRect().center()), GetSysColor(COLOR_BTNFACE));
    // The standard look on an enabled button only.
    box.setEnabled(true);
    box.SetExtStyle(BTNEX_STANDARD);
    image = render(box);
    // The red set earlier is still stored, but the standard look does not use it.
    EXPECT_NE(image.pixelColor(box.BoxRect().center()), QColor(Qt::red));
    box.setEnabled(false);
    image = render(box);
    EXPECT_EQ(image.pixelColor(box.BoxRect().center()), GetSysColor(COLOR_BTNFACE));
    // Auto check boxes toggle; a click on an auto radio button clears its group.
    box.setEnabled(true);
    box.click();
    EXPECT_TRUE(box.isChecked());
    QWidget form;
    auto* a = new CButtonEx(&form);
    auto* b = new CButtonEx(&form);
    for (CButtonEx* r : {a, b}) {
        // The style turns the buttons into radio buttons and the equal zorGroup value makes them
        // one group, so the click on b clears a.
        zor::SetWindowStyle(r, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
        r->setProperty("zorGroup", 1);
    }
    a->click();
    b->click();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(b->IsRadio());
}

TEST(Statics, LargeStaticFillsEdgeToEdgeWithoutABorder)
{
    CLargeStatic s;
    s.resize(60, 30);
    s.SetBkgColor(Qt::blue);
    s.SetFrmColor(Qt::red);
    // Without WS_BORDER the frame colour has no effect, and the corner pixel shows the background.
    EXPECT_FALSE(s.HasBorder());
    QImage image = render(s);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    // The normal frame is one pixel wide: (0, 0) turns red while (1, 1) stays blue. Only the thick
    // frame reaches (1, 1).
    zor::SetWindowStyle(&s, WS_BORDER);
    image = render(s);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::blue));
    s.SetThickFrm(true);
    image = render(s);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    s.CreateFont(200, 700, QStringLiteral("Arial"));
    // The size is given in tenths of a point: 200 is 20 points, and 20 * 96 / 72 = 26.7 rounds to
    // 27 pixels at 96 dpi. The family asked for is replaced by Liberation Sans.
    EXPECT_EQ(s.font().pixelSize(), 27);
    EXPECT_EQ(s.font().family(), QStringLiteral("Liberation Sans"));

    CColorStaticRect rect;
    rect.resize(10, 10);
    rect.SetFillColor(Qt::green);
    image = render(rect);
    // Black is the frame colour without any setting; the fill colour starts inside it.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));

    CStaticEx active;
    active.resize(20, 10);
    active.SetActive(true);
    EXPECT_EQ(render(active).pixelColor(1, 8), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(ColorEditEx, ReportsCaretMoves)
{
    CColorEditEx edit;
    edit.setText(QStringLiteral("Urkunde"));
    edit.show();
    // Watches from before the cursor is set to 0. The count is still 1 after the key, so a move
    // made by the program is not reported, only the user's.
    QSignalSpy moves(&edit, &CColorEditEx::editSelChanged);
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Right);
    ASSERT_EQ(moves.count(), 1);
    // The signal carries the new caret position, here 1 after one step from 0.
    EXPECT_EQ(moves.first().at(0).toInt(), 1);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(moves.count(), 1);  // typing is no caret move
    EXPECT_EQ(edit.GetBckBrush(), QColor(0, 128, 200));
}

TEST(BitmapTooltipBtn, EmptyTextShowsNoTip)
{
    CBitmapTooltipBtn button;
    button.SetTooltipText(QString());
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.SetTooltipText(QString(100, QLatin1Char('a')));
    // Longer texts are cut: of the 100 characters set, 79 are kept.
    EXPECT_EQ(button.GetTooltipText().size(), 79);
}

TEST(FixDialogBar, PromptsTipsAndEnterInComboBoxes)
{
    // Create finds the template by its number, so it must be parsed first. The ids 3001 and 3002
    // tie the controls to the command mapping and the tips below.
    ASSERT_TRUE(zor::Resources().Parse(QStringLiteral(R"rc(
9400 DIALOG 0, 0, 200, 16
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
    COMBOBOX 3001, 2, 2, 80, 100, CBS_DROPDOWN | WS_TABSTOP
    PUSHBUTTON "Los", 3002, 90, 2, 30, 12
END
)rc"),
                                       QStringLiteral("bar.rc")));
    // Widget and command target in one, as the bar's parent has to take both the status texts and
    // the routed commands.
    class Frame : public QWidget, public CCmdTarget
    {
    public:
        Frame()
        {
            MapCommand(3001, [this] { ++enters; });
        }
        int enters = 0;
        QString status;

    protected:
        bool event(QEvent* e) override
        {
            // Notes the text and still passes the event on, so the widget's normal handling is
            // kept.
            if (e->type() == QEvent::StatusTip)
                status = static_cast<QStatusTipEvent*>(e)->tip();
            return QWidget::event(e);
        }
    } frame;
    zor::CommandRouter router;
    // The frame is the only command target, so a command from the bar can reach no other handler.
    router.SetRoute([&] { return QList<CCmdTarget*>{&frame}; });
    CFixDialogBar bar;
    bar.SetRouter(&router);
    ASSERT_TRUE(bar.Create(&frame, 9400, 0, 0xE805));
    // The part before the line break is the prompt for the status line, the part after it the
    // tooltip. A text of one line is a prompt only and leaves the tooltip empty.
    bar.AddTooltip(QStringLiteral("Sucht den Namen\nSuchen"), 3001);
    bar.AddTooltip(QStringLiteral("Nur eine Zeile"), 3002);
    EXPECT_EQ(bar.PromptFor(3001), QStringLiteral("Sucht den Namen"));
    EXPECT_EQ(bar.TooltipFor(3001), QStringLiteral("Suchen"));
    EXPECT_EQ(bar.PromptFor(3002), QStringLiteral("Nur eine Zeile"));
    EXPECT_TRUE(bar.TooltipFor(3002).isEmpty());
    frame.show();
    QApplication::setActiveWindow(&frame);
    // The combo box's edit can take the keyboard focus only in an active window, so the test stops
    // here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWidget* button = bar.GetDlgItem(3002);
    // Sent directly instead of waiting for the mouse to rest. The prompt reaches the frame as a
    // status tip even though this button has no tooltip text.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    EXPECT_EQ(frame.status, QStringLiteral("Nur eine Zeile"));
    auto* combo = bar.GetDlgItem<QComboBox>(3001);
    combo->lineEdit()->setFocus();
    // Enter in the edit is sent as a command with the combo box's own id, 3001, and reaches the
    // frame's handler through the router.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(frame.enters, 1);
}

TEST(FixToolBar, CannotBeMoved)
{
    CFixToolBar bar;
    // A plain QToolBar is movable and floatable, so both have to be switched off by the class
    // itself.
    EXPECT_FALSE(bar.isMovable());
    EXPECT_FALSE(bar.isFloatable());
}

TEST(ComboBoxMod, CentresItsEditText)
{
    CComboBoxMod box;
    // The order matters: a combo box has a line edit only once it is editable, and ModifyEditCtrl
    // works on that line edit.
    box.setEditable(true);
    box.ModifyEditCtrl();
    EXPECT_EQ(box.lineEdit()->alignment(), Qt::AlignCenter);
}
