// The question box with an answer for all records: icons, buttons and the
// default button by style word, its keys, and the layout of its text.

#include "ResourceIds.h"
#include "kit/MsgBoxRules.h"
#include "kit/ui/MsgBox.h"

#include "port/UiPort.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QCheckBox>
#include <QApplication>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zor::shell;

namespace {

// Checks the question box on two levels: first the rules that turn a style word into icon,
// buttons, check box and default, then the CMsgBox dialog built from them. Layout tests only call
// Create and inspect the controls, while key and click tests run DoModal and act from a zero-delay
// timer inside its event loop. A box gets its text and style before either call. Each case uses a
// box of its own, so no answer or tick carries over to the next.
struct RuleCase
{
    unsigned type;
    MsgBoxIcon icon;
    QList<int> buttons;
    bool forAll;
    int defaultButton;
};

TEST(MsgBoxRules, IconButtonsAndDefaultByStyleWord)
{
    // The low hex digit picks the buttons, the next the icon, and the third which button is the
    // default. So 0x123 gives Yes, No and Cancel, the question icon, and the second button, No.
    // Without an icon digit the box shows the warning icon. The for-all box comes with the sets
    // that contain Cancel.
    const RuleCase cases[] = {
        {0x24, MsgBoxIcon::Question, {IDYES, IDNO}, false, IDYES},
        {0x124, MsgBoxIcon::Question, {IDYES, IDNO}, false, IDNO},
        {0x123, MsgBoxIcon::Question, {IDYES, IDNO, IDCANCEL}, true, IDNO},
        {0x223, MsgBoxIcon::Question, {IDYES, IDNO, IDCANCEL}, true, IDCANCEL},
        {0x3, MsgBoxIcon::Warning, {IDYES, IDNO, IDCANCEL}, true, IDYES},
        {0x1, MsgBoxIcon::Warning, {IDOK, IDCANCEL}, true, IDOK},
        {0x101, MsgBoxIcon::Warning, {IDOK, IDCANCEL}, true, IDCANCEL},
        {0x40, MsgBoxIcon::Information, {IDOK}, false, IDOK},
        {0x10, MsgBoxIcon::Error, {IDOK}, false, IDOK},
        {0x30, MsgBoxIcon::Warning, {IDOK}, false, IDOK},
        {0x2, MsgBoxIcon::Warning, {}, false, 0},  // abort/retry/ignore is not one of this box's sets
    };
    for (const RuleCase& c : cases) {
        const MsgBoxRules r = MsgBoxRulesFor(c.type);
        EXPECT_EQ(r.icon, c.icon) << std::hex << c.type;
        EXPECT_EQ(r.buttons, c.buttons) << std::hex << c.type;
        EXPECT_EQ(r.forAllBox, c.forAll) << std::hex << c.type;
        EXPECT_EQ(r.defaultButton, c.defaultButton) << std::hex << c.type;
    }
}

TEST(MsgBoxRules, ButtonRowByNumberOfButtons)
{
    // Left edges in dialog units, 67 apart. Two buttons straddle the position that a single one
    // takes, and three put their middle one there.
    EXPECT_EQ(MsgBoxButtonLefts(1), QList<int>({141}));
    EXPECT_EQ(MsgBoxButtonLefts(2), QList<int>({107, 174}));
    EXPECT_EQ(MsgBoxButtonLefts(3), QList<int>({74, 141, 208}));
    EXPECT_TRUE(MsgBoxButtonLefts(0).isEmpty());
}

TEST(MsgBoxRules, AnEmptyLineAddsALine)
{
    // The arguments are the text's width, the width available and whether the text has an empty
    // line. 900 over 400 needs three lines, and an empty line adds one more.
    EXPECT_EQ(MsgBoxTextLines(100, 400, false), 1);
    EXPECT_EQ(MsgBoxTextLines(100, 400, true), 2);
    EXPECT_EQ(MsgBoxTextLines(900, 400, false), 3);
    EXPECT_EQ(MsgBoxTextLines(900, 400, true), 4);
}

// The shown buttons, left to right.
QList<int> ShownButtons(const CMsgBox& box)
{
    // Pairs of x and id, so that sorting puts the ids in screen order whatever order they were
    // looked up in.
    QList<QPair<int, int>> shown;
    for (int id : {IDYES, IDOK, IDNO, IDCANCEL})
        if (QWidget* b = box.GetDlgItem(id); b && !b->isHidden())
            shown << qMakePair(b->x(), id);
    std::sort(shown.begin(), shown.end());
    QList<int> ids;
    for (const auto& s : shown)
        ids << s.second;
    return ids;
}

TEST(MsgBox, BuildsTheRowAndTheDefaultOfItsStyle)
{
    struct Case
    {
        unsigned type;
        QList<int> buttons;
        bool forAll;
        int defaultButton;
    } cases[] = {
        {0x24, {IDYES, IDNO}, false, IDYES}, {0x123, {IDYES, IDNO, IDCANCEL}, true, IDNO},
        {0x1, {IDOK, IDCANCEL}, true, IDOK}, {0x3, {IDYES, IDNO, IDCANCEL}, true, IDYES},
        {0x40, {IDOK}, false, IDOK},
    };
    for (const Case& c : cases) {
        CMsgBox box;
        box.m_strText = QStringLiteral("Soll der Datensatz gelöscht werden?");
        box.m_nType = c.type;
        ASSERT_TRUE(box.Create());
        EXPECT_EQ(ShownButtons(box), c.buttons) << std::hex << c.type;
        EXPECT_EQ(!box.GetDlgItem(IDC_FOR_ALL)->isHidden(), c.forAll) << std::hex << c.type;
        auto* def = box.GetDlgItem<QPushButton>(c.defaultButton);
        ASSERT_NE(def, nullptr);
        EXPECT_TRUE(def->isDefault()) << std::hex << c.type;
        // The first button of two sits where "OK" is in the template, the second between "Nein" and "Abbrechen".
        if (c.buttons.size() == 2) {
            // MapDialogRect turns dialog units into pixels, so this ties the real row to the 107
            // and 174 that MsgBoxButtonLefts gives for two buttons.
            EXPECT_EQ(box.GetDlgItem(c.buttons[0])->x(), box.MapDialogRect(QRect(107, 0, 0, 0)).x());
            EXPECT_EQ(box.GetDlgItem(c.buttons[1])->x(), box.MapDialogRect(QRect(174, 0, 0, 0)).x());
        }
        // The row lies below the text (and the check box) inside the box.
        const QWidget* text = box.GetDlgItem(IDC_MSG_TEXT);
        const QWidget* first = box.GetDlgItem(c.buttons[0]);
        EXPECT_GT(first->y(), text->y() + text->height());
        EXPECT_LE(first->y() + first->height(), box.height());
    }
}

// Runs the box and hands it a key once it runs.
int RunWithKey(CMsgBox& box, int key, std::function<void()> before = {})
{
    // The timer must be set before DoModal, which blocks until the box ends; the callback then
    // runs in the box's own event loop. With the box as context, the callback is dropped if the
    // box is destroyed first.
    QTimer::singleShot(0, &box, [&box, key, before] {
        if (before)
            before();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the box, so the result doesn't depend on which control has the focus.
        QApplication::sendEvent(&box, &press);
    });
    return box.DoModal();
}

TEST(MsgBox, EnterAndEscape)
{
    struct Case
    {
        unsigned type;
        int key;
        int result;
    } cases[] = {
        {0x24, Qt::Key_Return, IDYES},     {0x124, Qt::Key_Return, IDNO},    {0x40, Qt::Key_Return, IDOK},
        {0x123, Qt::Key_Escape, IDCANCEL}, {0x24, Qt::Key_Escape, IDCANCEL},
    };
    for (const Case& c : cases) {
        CMsgBox box;
        box.m_strText = QStringLiteral("Frage");
        box.m_nType = c.type;
        EXPECT_EQ(RunWithKey(box, c.key), c.result) << std::hex << c.type << " key " << c.key;
    }
}

TEST(MsgBox, CancelKeepsTheCallersForAllWhileYesTakesTheTick)
{
    for (const bool given : {false, true}) {
        CMsgBox box;
        box.m_strText = QStringLiteral("Frage");
        box.m_nType = 0x123;
        box.m_bForAll = given;
        // The tick is set to the opposite of the caller's value before Escape. If cancelling
        // copied the check box back, m_bForAll would flip and the next check would fail.
        EXPECT_EQ(RunWithKey(box, Qt::Key_Escape, [&box, given] { box.CheckDlgButton(IDC_FOR_ALL, given ? 0 : 1); }),
                  IDCANCEL);
        EXPECT_EQ(box.m_bForAll, given);
    }
    CMsgBox box;
    box.m_strText = QStringLiteral("Frage");
    box.m_nType = 0x23;
    // Here the box is confirmed by a click on Yes, and the tick made in the dialog must reach
    // m_bForAll.
    QTimer::singleShot(0, &box, [&box] {
        box.CheckDlgButton(IDC_FOR_ALL, 1);
        box.GetDlgItem<QPushButton>(IDYES)->click();
    });
    EXPECT_EQ(box.DoModal(), IDYES);
    EXPECT_TRUE(box.m_bForAll);
}

TEST(MsgBox, AnEmptyLineMakesTheTextOneLineTaller)
{
    auto textHeight = [](const QString& text) {
        CMsgBox box;
        box.m_strText = text;
        box.m_nType = 0x24;
        box.Create();
        return box.GetDlgItem(IDC_MSG_TEXT)->height();
    };
    // The height of one line is measured rather than fixed, so the comparisons hold for whatever
    // font the box uses.
    const int one = textHeight(QStringLiteral("Kurz"));
    EXPECT_EQ(textHeight(QStringLiteral("Kurz\n\nKurz")), 3 * one);  // two text lines and the empty one
    // 200 characters without a space or line break must still make the text control taller than
    // one line.
    EXPECT_GT(textHeight(QString(200, QLatin1Char('x'))), one);
}

}  // namespace
