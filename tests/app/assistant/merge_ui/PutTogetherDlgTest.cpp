// The merge dialog: row 0 stays ticked, a click on another row toggles it,
// OK needs two ticked rows, the sex mode switches list and name, and the
// answers come back as the user left them. With ZOR_SCREENSHOT_DIR set, its
// pictures.

#include "ResourceIds.h"
#include "assistant/ui/PutTogetherDlg.h"

#include "ui/ListCtrl.h"
#include "ui/WindowStyles.h"
#include "port/UiPort.h"
#include "support/TextLiteral.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using zortest::u;

// Ids and names pair up by index, so row 2 of the same-sex list is id 4, not 3. Id 1 heads both
// lists and is the one ticked at the start; the name begins as the same-sex proposal. The second
// test alters this request to stand for a later round.
PutTogetherRequest ClassRequest()
{
    PutTogetherRequest r;
    r.classes = true;
    r.sameIds = {1, 2, 4};
    r.sameNames = {u("Herren A"), u("Herren B"), u("Herren C")};
    r.sameProposal = u("Herren A");
    r.otherIds = {1, 3};
    r.otherNames = {u("Herren A"), u("Damen A")};
    r.otherProposal = u("Damen/Herren A");
    r.checkedIds = {1};
    r.name = r.sameProposal;
    return r;
}

// Does nothing unless the variable is set, so an ordinary run writes no files. Pending events are
// handled first, because a grab right after a change could otherwise show the old layout.
void picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
}

QStringList rows(CListCtrl* list)
{
    QStringList texts;
    for (int i = 0; i < list->GetItemCount(); ++i)
        texts << (list->GetCheck(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + list->GetItemText(i, 0);
    return texts;
}

// Asks the style where it draws the tick box, since the place depends on style and font. Without
// HasCheckIndicator the style would reserve no room for a box, and its centre would be no use as a
// click position. The point is in viewport coordinates, as visualRect gives them.
QPoint checkBoxOf(CListCtrl* list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(list->model()->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

QPoint textOf(CListCtrl* list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    return QPoint(r.left() + r.width() / 2, r.center().y());
}

// The event goes to the viewport, because that is the widget which receives an item view's mouse
// input and whose coordinates both point helpers return.
void click(CListCtrl* list, QPoint at)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

TEST(PutTogetherDlg, TicksFollowTheRulesAndTheAnswersComeBack)
{
    CPutTogetherDlg dlg(ClassRequest());
    // A zero timer fires once DoModal runs its event loop, so the lambda works on the open dialog.
    // Its last click, on OK, is what lets DoModal return.
    QTimer::singleShot(0, &dlg, [&] {
        CListCtrl* list = dlg.List();
        QWidget* ok = dlg.GetDlgItem(IDOK);
        ASSERT_TRUE(list && ok);
        EXPECT_EQ(dlg.windowTitle(), u("Klassen zusammenlegen"));
        EXPECT_EQ(rows(list), (QStringList{u("[x] Herren A"), u("[ ] Herren B"), u("[ ] Herren C")}));
        EXPECT_FALSE(ok->isEnabled());
        // Row 0 cannot be unticked, neither at its box nor by a click on its text.
        click(list, checkBoxOf(list, 0));
        EXPECT_TRUE(list->GetCheck(0));
        click(list, textOf(list, 0));
        EXPECT_TRUE(list->GetCheck(0));
        EXPECT_FALSE(ok->isEnabled());
        // A click on another row toggles its tick and leaves it unselected.
        click(list, textOf(list, 1));
        EXPECT_TRUE(list->GetCheck(1));
        EXPECT_FALSE(list->GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_TRUE(ok->isEnabled());
        picture(&dlg, "merge-classes.png");
        click(list, textOf(list, 1));
        EXPECT_FALSE(list->GetCheck(1));
        EXPECT_FALSE(ok->isEnabled());
        click(list, checkBoxOf(list, 2));
        EXPECT_TRUE(list->GetCheck(2));
        EXPECT_TRUE(ok->isEnabled());
        click(list, checkBoxOf(list, 2));
        EXPECT_FALSE(ok->isEnabled());
        // "Unterschiedlich": the counterpart and the proposed name.
        dlg.GetDlgItem<QRadioButton>(IDC_PT_DIFFERENT)->click();
        EXPECT_EQ(rows(list), (QStringList{u("[x] Herren A"), u("[ ] Damen A")}));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PT_NAME), u("Damen/Herren A"));
        // A tick set by code must update OK just as a click does.
        list->SetCheck(1, true);
        EXPECT_TRUE(ok->isEnabled());
        dlg.GetDlgItem<QAbstractButton>(IDC_PT_KEEP_EMPTY)->click();
        dlg.SetDlgItemText(IDC_PT_NAME, u("Gemischt A"));
        picture(&dlg, "merge-classes-different.png");
        dlg.resize(dlg.width() + 160, dlg.height() + 120);
        picture(&dlg, "merge-classes-larger.png");
        // After growing by 160 by 120 pixels the list must be wide and OK must still lie inside
        // the dialog.
        EXPECT_GT(list->width(), 300);
        EXPECT_LT(ok->geometry().bottom(), dlg.height());
        ok->setFocus();
        dlg.GetDlgItem<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const PutTogetherRequest answers = dlg.Answers();
    EXPECT_EQ(answers.sexMode, PutTogetherRequest::Different);
    // Ids 1 and 3 are rows 0 and 1 of the other-sex list, so the ids come from the list shown
    // last. The name is the typed one, not the proposal.
    EXPECT_EQ(answers.checkedIds, (QList<int>{1, 3}));
    EXPECT_EQ(answers.name, u("Gemischt A"));
    EXPECT_TRUE(answers.keepEmpty);
}

TEST(PutTogetherDlg, ASecondRoundShowsTheAnswersOfTheFirst)
{
    PutTogetherRequest r = ClassRequest();
    r.classes = false;
    r.sameNames = {u("Herren A Einzel"), u("Herren B Einzel"), u("Herren C Einzel")};
    // Id 4 is the third entry of sameIds, so rows 0 and 2 open ticked and OK is enabled without a
    // click. The name set below differs from sameProposal to show that the stored name wins over
    // the proposal.
    r.checkedIds = {1, 4};
    r.name = u("Herren Einzel");
    CPutTogetherDlg dlg(r);
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.windowTitle(), u("Wettbewerbe zusammenlegen"));
        EXPECT_EQ(rows(dlg.List()),
                  (QStringList{u("[x] Herren A Einzel"), u("[ ] Herren B Einzel"), u("[x] Herren C Einzel")}));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PT_NAME), u("Herren Einzel"));
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
        picture(&dlg, "merge-competitions.png");
        dlg.GetDlgItem<QAbstractButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
