// The value dialogs (247 birth date, 253 TTR value) asked through the port:
// the row "Nein" with the class as is, the row "Ja" with the proposed class,
// the coloured message of the selected row, the ignore check box, and what
// "Weiter" answers. Driven by clicks. With ZOR_SCREENSHOT_DIR set, pictures
// are written there.

#include "ResourceIds.h"
#include "players/PlayerDataRequests.h"
#include "players/ui/InconsValueDlg.h"

#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/QtUiPort.h"
#include "support/TextLiteral.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace inconsvaluedlgtest {

using zortest::u;

// Runs the dialog the way the program does: the request's inputs go into a map, DoModal() finds
// the dialog by its registered name and blocks, and the answers are read from the map back into
// the request. The drive function runs meanwhile inside the modal loop. The return value is the
// button's id, or -1 if the input did not close the dialog.
int RunDialog(InconsistentClassRequest& request, const std::function<void(CDialog&)>& drive)
{
    zor::QtUiPort port;
    RegisterInconsValueDialogs(port);
    // Queued before DoModal() blocks, so it fires once the dialog's own event loop runs. Capturing
    // by reference is fine, because this function does not return before the dialog has ended.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        drive(*dlg);
        // Lets the last click of drive take effect before the dialog is judged to be still open.
        QCoreApplication::processEvents();
        if (dlg->isVisible())
            dlg->EndDialog(-1);  // not ended by the input: fail on the result, not by hanging
    });
    QVariantMap data = zor::InputsToWire(request);
    const int result = port.DoModal(zor::DialogName<InconsistentClassRequest>(), data);
    zor::AnswersFromWire(request, data);
    return result;
}

void Picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(u(name)));
}

void ClickRow(CDialog& dlg, int row)
{
    // The row's rectangle is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself. Being a real click, it selects the row as the user would.
    auto* list = dlg.GetDlgItem<CListCtrl>(IDC_PD_LIST);
    QRect rect;
    list->Geometry().GetItemRect(row, &rect, LVIR_BOUNDS);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCoreApplication::processEvents();
}

void ClickBox(CDialog& dlg, int id)
{
    QWidget* box = dlg.GetDlgItem(id);
    // Clicks near the left edge, on the box itself. A check box reacts only on its mark and its
    // text, so the centre of a wide one could lie in the empty space to the right.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCoreApplication::processEvents();
}

QString Message(CDialog& dlg)
{
    return dlg.GetDlgItem<QLabel>(IDC_PD_MESSAGE)->text();
}

InconsistentClassRequest TtrRequest()
{
    // The value 1900 is above the 1600 to 1800 of class 10 but inside the 1850 to 2000 of the
    // proposed class 12, so the row "Nein" has a complaint and the row "Ja" has none.
    InconsistentClassRequest r;
    r.kind = InconsistentClassRequest::TTR;
    r.person = u("Alt, Anna (TTC Nord)");
    r.value = u("1900");
    r.typeName = u("Einzel");
    r.classId = 10;
    r.className = u("Herren B");
    r.lower = u("1600");
    r.upper = u("1800");
    r.proposedId = 12;
    r.proposedName = u("Herren S");
    r.proposedLower = u("1850");
    r.proposedUpper = u("2000");
    return r;
}

TEST(InconsValueDlgTest, TheJaRowChecksAgainstTheProposedClass)
{
    InconsistentClassRequest r = TtrRequest();
    QStringList rowNo, rowYes, titles;
    QString atOpen, onJa, backOnNein;
    const int result = RunDialog(r, [&](CDialog& dlg) {
        auto* list = dlg.GetDlgItem<CListCtrl>(IDC_PD_LIST);
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            titles << list->GetColumnHeading(c);
            rowNo << list->GetItemText(0, c);
            rowYes << list->GetItemText(1, c);
        }
        atOpen = Message(dlg);
        Picture(&dlg, "incons-ttr.png");
        ClickRow(dlg, 1);
        onJa = Message(dlg);
        Picture(&dlg, "incons-ttr-ja.png");
        ClickRow(dlg, 0);
        backOnNein = Message(dlg);
        // "Ja" is chosen again because "Weiter" answers for the row selected at that moment; left
        // on "Nein", the request would keep class 10.
        ClickRow(dlg, 1);
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(titles, (QStringList{u("Korrektur"), u("TTR-Wert"), u("Klasse"), u("Wettbewerbstyp"), u("Min. TTR"),
                                   u("Max. TTR")}));
    EXPECT_EQ(rowNo, (QStringList{u("Nein"), u("1900"), u("Herren B"), u("Einzel"), u("1600"), u("1800")}));
    EXPECT_EQ(rowYes, (QStringList{u("Ja"), u("1900"), u("Herren S"), u("Einzel"), u("1850"), u("2000")}));
    EXPECT_EQ(atOpen, u("Der Spieler  bzw. die Spielerin hat für die gewählte Klasse einen zu hohen TTR-Wert."));
    EXPECT_EQ(onJa, QString());
    EXPECT_EQ(backOnNein, atOpen);
    EXPECT_EQ(result, IDOK);
    // "Ja" sets correction and takes the proposed class as the chosen one; the value counts as
    // consistent, since 1850 <= 1900 <= 2000.
    EXPECT_TRUE(r.correction);
    EXPECT_EQ(r.chosenClass, 12);
    EXPECT_TRUE(r.consistent);
}

// Without a proposal only "Nein" is there; the check box ignores a value below
// the minimum (not one above the maximum); "Weiter" keeps the class.
TEST(InconsValueDlgTest, IgnoringTooLowValues)
{
    // Both values miss the range 1600 to 1800: 1400 is too low, so the tick clears the message,
    // while 1900 is too high, so the message stays in spite of the tick.
    struct Case
    {
        const char* value;
        bool consistentAfterTick;
    } cases[] = {{"1400", true}, {"1900", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        InconsistentClassRequest r = TtrRequest();
        r.value = u(c.value);
        // The id 0 alone stands for "no proposal": the proposed name and bounds are still filled
        // in, and yet the row "Ja" is not there.
        r.proposedId = 0;
        int rows = 0;
        const int result = RunDialog(r, [&](CDialog& dlg) {
            rows = dlg.GetDlgItem<CListCtrl>(IDC_PD_LIST)->GetItemCount();
            EXPECT_FALSE(Message(dlg).isEmpty());
            ClickBox(dlg, IDC_PD_IGNORE_TTR);
            EXPECT_EQ(Message(dlg).isEmpty(), c.consistentAfterTick);
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(result, IDOK);
        // The tick is reported in both cases, also where it has no effect. "Weiter" closes the
        // dialog even with 1900, and the request then comes back as not consistent.
        EXPECT_TRUE(r.ignore);
        EXPECT_FALSE(r.correction);
        EXPECT_EQ(r.chosenClass, 10);
        EXPECT_EQ(r.consistent, c.consistentAfterTick);
    }
}

TEST(InconsValueDlgTest, BirthDateTitlesAndTheAgeLimitBox)
{
    // The form of the value decides the column's title: a full date gives "Geburtsdatum", a bare
    // year "Geburtsjahr". Both values lie before the lower bound 01.01.2014, which for births
    // means too old, not too young.
    struct Case
    {
        const char* value;
        bool showIgnore;
        const char* valueTitle;
        const char* picture;
    } cases[] = {
        {"03.05.2012", true, "Geburtsdatum", "incons-birth.png"},
        {"2012", false, "Geburtsjahr", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        InconsistentClassRequest r;
        r.kind = InconsistentClassRequest::Birth;
        r.person = u("Klein, Mia (TSV Bergheim)");
        r.value = u(c.value);
        r.typeName = u("Einzel");
        r.classId = 20;
        r.className = u("Jungen 11");
        r.lower = u("01.01.2014");
        r.upper = u("01.01.2017");
        r.showIgnore = c.showIgnore;
        QString title, message;
        // Starts as the opposite of what is expected, so the check below fails if the drive
        // function never ran.
        bool boxShown = !c.showIgnore;
        const int result = RunDialog(r, [&](CDialog& dlg) {
            title = dlg.GetDlgItem<CListCtrl>(IDC_PD_LIST)->GetColumnHeading(1);
            message = Message(dlg);
            boxShown = dlg.GetDlgItem(IDC_PD_IGNORE_AGE)->isVisible();
            if (c.picture)
                Picture(&dlg, c.picture);
            QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(title, u(c.valueTitle));
        EXPECT_EQ(message, u("Der Spieler bzw. die Spielerin ist für die gewählte Klasse zu alt."));
        EXPECT_EQ(boxShown, c.showIgnore);
        EXPECT_EQ(result, IDCANCEL);
    }
}

}  // namespace inconsvaluedlgtest
