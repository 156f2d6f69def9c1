// The number dialogs of the draw: the value kept between minimum and
// maximum, an edit field that keeps only digits (with the caret), the range
// shown beside it, the Swiss caption with its group and the answer through
// the UI port. With ZOR_SCREENSHOT_DIR set the dialog's picture is saved.

#include "ResourceIds.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/ui/HowManyToBeSetDlg.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "stringids/common.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using zortest::Expect;

namespace numberdlgtest {

// Each row starts from a fresh CNumberValue and sets the minimum, the maximum and then, if the row
// asks for it, the value. Rows without a value show that the two limit setters also move the
// number already held: the starting 8 becomes 10 under a minimum of 10, and 5 under a maximum of
// 5.
TEST(NumberValue, StaysBetweenMinimumAndMaximum)
{
    const struct
    {
        const char* what;
        int min, max, set;  // set: the value given to SetValue (-100: none)
        int value;
    } cases[] = {
        {"default", 0, 32, -100, 8},
        {"above the maximum", 0, 32, 40, 32},
        {"below the minimum", 5, 32, 2, 5},
        {"a minimum above the value raises it", 10, 32, -100, 10},
        {"a maximum below the value lowers it", 0, 5, -100, 5},
    };
    for (const auto& c : cases) {
        CNumberValue v;
        v.SetMinValue(c.min);
        v.SetMaxValue(c.max);
        // The marker -100 skips SetValue, so a row cannot use -100 as a value to be tested.
        if (c.set != -100)
            v.SetValue(c.set);
        EXPECT_EQ(v.Value(), c.value) << c.what;
    }
}

// The caret moves back by the number of dropped characters that stood before it: in "1a23" with
// the caret at 2 one letter goes, so it ends at 1 between 1 and 2. The result stays text and is
// not read as a number, which is why "007" keeps its zeros. The minus sign is dropped as well, so
// "-4" becomes "4".
TEST(NumberValue, KeepsOnlyDigitsAndMovesTheCaret)
{
    const struct
    {
        const char* text;
        int caret;
        const char* kept;
        int keptCaret;
    } cases[] = {
        {"12a", 3, "12", 2}, {"1a", 2, "1", 1},    {"1a23", 2, "123", 1},
        {"x", 1, "", 0},     {"007", 3, "007", 3}, {"-4", 2, "4", 1},
    };
    for (const auto& c : cases) {
        // KeepDigits writes the new caret through the pointer, so it gets a copy and the row stays
        // unchanged for the comparison below.
        int caret = c.caret;
        EXPECT_EQ(CNumberValue::KeepDigits(QString::fromLatin1(c.text), &caret), QString::fromLatin1(c.kept)) << c.text;
        EXPECT_EQ(caret, c.keptCaret) << c.text;
    }
}

// The one expected box belongs to the first OK, pressed with 12 in a field limited to 3 to 9. The
// second OK, with 7, must end the dialog without another box.
TEST(HowManyToBeSetDlg, TheFieldKeepsDigitsAndTheRangeIsChecked)
{
    zortest::ScriptedUiPort port;
    port.ExpectBox(Expect::Id(IDS_PARSE_INT_RANGE));
    CRoundCntDlg dlg;
    dlg.SetMinValue(3);
    dlg.SetMaxValue(9);
    dlg.SetValue(5);
    dlg.m_nGroupIndex = 2;
    bool stayedOpen = false;
    // DoModal blocks until the dialog ends, so the steps are queued beforehand and run inside its
    // event loop. The variables captured by reference outlive that loop.
    QTimer::singleShot(0, &dlg, [&] {
        auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_HM_VALUE);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("5"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_HM_RANGE), QStringLiteral("(3 - 9)"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Schweizer System - Gruppe 2"));
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        // The picture is taken even when no directory is set, so painting the dialog is exercised
        // in each run; the variable decides only about saving.
        const QPixmap picture = dlg.grab();
        if (!dir.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(dir).filePath(QStringLiteral("swiss-rounds.png"))));
        }
        edit->setFocus();
        // With the old "5" selected, the first key replaces it. The keys arrive one by one, so the
        // filter has to work during typing.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12a"));
        EXPECT_EQ(edit->text(), QStringLiteral("12"));
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
        // The click returns once the scripted port has answered the box, so the visibility read
        // here tells whether the refused value left the dialog open.
        stayedOpen = dlg.isVisible();
        edit->setText(QStringLiteral("7"));
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen) << "12 is above the maximum 9";
    EXPECT_EQ(dlg.GetValue(), 7);
}

// The dialog is made inside RunNumberDialog, so the test has no object of its own to query and
// compares the texts it copied out after the call has returned. The two Swiss rows separate group
// index 0, titled for all groups, from -1, which adds no group to the title.
TEST(HowManyToBeSetDlg, EachKindShowsItsQuestionAndAnswersThroughTheRequest)
{
    zortest::ScriptedUiPort port;
    const struct
    {
        int kind;
        int groupIndex;
        const char* title;
    } cases[] = {
        {NumberRequest::TopPlayers, -1, "Top-Spieler direkt qualifizieren"},
        {NumberRequest::SwissRounds, 0, "Schweizer System - Alle Gruppen"},
        {NumberRequest::SwissRounds, -1, "Schweizer System"},
        {NumberRequest::QualifiedPlayers, -1, "Anzahl der qualifizierten Spieler"},
    };
    for (const auto& c : cases) {
        NumberRequest request;
        request.kind = c.kind;
        request.minimum = 1;
        request.maximum = 20;
        // 40 lies above the maximum of 20 on purpose: the field must open with 20.
        request.value = 40;
        request.groupIndex = c.groupIndex;
        request.text = QStringLiteral("Bezirksentscheid");
        QString title, question, value;
        QTimer::singleShot(0, [&] {
            // The running dialog is reached as the active modal widget, which exists only while
            // the event loop of RunNumberDialog is running.
            auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            title = dlg->windowTitle();
            question = dlg->GetDlgItemText(IDC_HM_QUESTION);
            value = dlg->GetDlgItemText(IDC_HM_VALUE);
            if (c.kind == NumberRequest::QualifiedPlayers) {
                const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
                if (!dir.isEmpty())
                    dlg->grab().save(QDir(dir).filePath(QStringLiteral("qualified-players.png")));
            }
            // The value and the picture are taken before this line, so both still show the opening
            // state. 6 lies between 1 and 20, so OK ends the dialog at once.
            dlg->SetDlgItemText(IDC_HM_VALUE, QStringLiteral("6"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        EXPECT_EQ(RunNumberDialog(request, nullptr), IDOK) << c.title;
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(value, QStringLiteral("20")) << "the value is lowered to the maximum";
        // The answer comes back in the same request that carried the limits in.
        EXPECT_EQ(request.value, 6);
        if (c.kind == NumberRequest::QualifiedPlayers) {
            EXPECT_EQ(question, QStringLiteral("Wieviele platzierte Spieler pro Wettbewerb haben sich für den "
                                               "Bezirksentscheid qualifiziert?"));
        }
    }
}

}  // namespace numberdlgtest
