// The Q-TTR list editor and the club-change list dialog, driven by clicks on
// their buttons and list headers with scripted file choices and answers:
// two files opened at once give each player once; a list sorted by club asks
// before it is saved; "x.CSV" is written as plain text; a failed save keeps
// the close question; a club-change list moves a player to his new club; the
// change list asks before its corrections are dropped and returns no rows
// after "Schließen". With ZOR_SCREENSHOT_DIR set, pictures are written there.

#include "ResourceIds.h"
#include "clubs/WrongClubRequest.h"
#include "clubs/ui/ChangeClubListDlg.h"
#include "clubs/ui/QTTRListDlg.h"

#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"
#include "ui/ListCtrl.h"
#include "stringids/listmatch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qttrlistdlgtest {

using zortest::Expect;

using zortest::u;

// The click goes straight to the widget behind the id. processEvents then runs what the click has
// posted, so the caller reads the state after it. A button that opens a modal dialog keeps this
// call waiting until that dialog has ended.
void click(CDialog& dlg, int id)
{
    QTest::mouseClick(dlg.GetDlgItem(id), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The point is in the coordinates of the header's viewport, so the click has to go to the viewport
// and not to the header itself. It lies five pixels inside the section, because a QHeaderView can
// take a press at the very edge for the start of a resize.
void clickHeader(CListCtrl* list, int column)
{
    QHeaderView* header = list->GetHeaderCtrl();
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// A dialog its buttons did not end: the test fails on the result, not by hanging.
void endIfOpen(CDialog& dlg)
{
    // The tests expect IDCANCEL or IDOK from their dialogs, so -1 shows up as a wrong result.
    if (dlg.isVisible())
        dlg.EndDialog(-1);
}

// Gives each row as its cells joined by ";", for example "Meier;Hans;TTC Nord;1500", in the order
// shown. A comparison with the result therefore checks the sorting as well as the texts.
QStringList rowTexts(const CListCtrl* list)
{
    QStringList rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            cells << list->GetItemText(i, c);
        rows << cells.join(u';');
    }
    return rows;
}

// Each test gets its own port and its own temporary folder. Answers are queued on the port before
// DoModal, and TearDown fails the test when one of them was not asked for.
class QTTRListDlgTest : public ::testing::Test
{
protected:
    void TearDown() override { port.VerifyAllUsed(); }
    // Writes the lines as Latin-1 with CR LF after each, the last included, so "ü" becomes the
    // single byte 0xfc. The file is closed when f goes out of scope, so the caller gets the path
    // of a complete file.
    QString File(const char* name, const QStringList& lines)
    {
        const QString path = dir.filePath(u(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(u("\r\n")).append(u("\r\n")).toLatin1());
        return path;
    }
    QString QttrA()
    {
        return File("a.csv",
                    {u("Nachname;Vorname;Verein;TTR"), u("Meier;Hans;TTC Nord;1500"), u("Zander;Jan;SV Süd;1600")});
    }
    // Meier differs from the one in QttrA only in upper and lower case and has the same TTR value.
    // The two files hold four players' lines, which must give three rows, with Meier spelt as in
    // a.csv.
    QString QttrB()
    {
        return File("b.csv",
                    {u("Nachname;Vorname;Verein;TTR"), u("meier;HANS;ttc nord;1500"), u("Albers;Eva;TSV Ost;1400")});
    }
    void picture(QWidget* w, const char* name)
    {
        const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            w->grab().save(QDir(shots).filePath(u(name)));
    }
    zortest::ScriptedUiPort port;
    QTemporaryDir dir;
};

TEST_F(QTTRListDlgTest, TwoFilesOpenedAtOnceGiveEachPlayerOnce)
{
    CQTTRListDlg dlg;
    QStringList shown;
    bool addEnabled = false;
    // The two paths joined by a line feed are one answer of the file dialog, standing for two
    // files chosen together.
    port.AnswerFile(QttrA() + QLatin1Char('\n') + QttrB(), Expect::Text(u("Q-TTR-Liste öffnen")));
    port.Answer(IDNO, Expect::Id(IDS_LM_QTTR_NOT_SAVED));
    // The timer is started before DoModal and can fire only once an event loop runs, so its steps
    // meet the open dialog. The variables they fill are compared after DoModal has returned.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_QL_SAVE)->isEnabled());
        click(dlg, IDC_QL_OPEN);
        shown = rowTexts(dlg.List());
        addEnabled = dlg.GetDlgItem(IDC_QL_ADD)->isEnabled() && dlg.GetDlgItem(IDC_QL_SAVE)->isEnabled();
        picture(&dlg, "qttr-list.png");
        click(dlg, IDCANCEL);  // not saved: asked, "Nein" closes
        endIfOpen(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown,
              (QStringList{u("Albers;Eva;TSV Ost;1400"), u("Meier;Hans;TTC Nord;1500"), u("Zander;Jan;SV Süd;1600")}));
    EXPECT_TRUE(addEnabled);
}

TEST_F(QTTRListDlgTest, AListSortedByClubAsksBeforeItIsSavedAndCapitalCsvIsPlainText)
{
    const QString target = dir.filePath(u("x.CSV"));
    CQTTRListDlg dlg;
    QStringList byClub;
    port.AnswerFile(QttrA());
    // The two answers belong to the two clicks on save, in this order. "Nein" ends the first save
    // before a file is asked for, which is why a single target path is enough.
    port.Answer(IDNO, Expect::Id(IDS_LM_QTTR_NOT_BY_NAME));
    port.Answer(IDYES, Expect::Id(IDS_LM_QTTR_NOT_BY_NAME));
    port.AnswerFile(target, Expect::Text(u("Q-TTR-Liste speichern")));
    QTimer::singleShot(0, &dlg, [&] {
        click(dlg, IDC_QL_OPEN);
        clickHeader(dlg.List(), 2);
        byClub = rowTexts(dlg.List());
        click(dlg, IDC_QL_SAVE);  // "Nein": nothing written
        EXPECT_FALSE(QFile::exists(target));
        click(dlg, IDC_QL_SAVE);
        click(dlg, IDCANCEL);  // saved: no question
        endIfOpen(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(byClub, (QStringList{u("Zander;Jan;SV Süd;1600"), u("Meier;Hans;TTC Nord;1500")}));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \xfc because a hex escape takes in all hex digits that follow,
    // and the "d" of "Süd" is one. The rows are written in the order shown, by club.
    EXPECT_EQ(f.readAll(), QByteArray("Nachname;Vorname;Verein;TTR\r\nZander;Jan;SV S\xfc"
                                      "d;1600\r\nMeier;Hans;TTC Nord;1500\r\n"));
}

TEST_F(QTTRListDlgTest, AFailedSaveKeepsTheCloseQuestion)
{
    CQTTRListDlg dlg;
    bool stillOpen = false;
    port.AnswerFile(QttrA());
    // The temporary folder has no subfolder "missing", so the file cannot be created there.
    port.AnswerFile(dir.filePath(u("missing/x.qttr")));
    port.ExpectBox(Expect());  // the list says why it could not write
    port.Answer(IDCANCEL, Expect::Id(IDS_LM_QTTR_NOT_SAVED));
    port.Answer(IDNO, Expect::Id(IDS_LM_QTTR_NOT_SAVED));
    QTimer::singleShot(0, &dlg, [&] {
        click(dlg, IDC_QL_OPEN);
        click(dlg, IDC_QL_SAVE);
        click(dlg, IDCANCEL);  // asked; "Abbrechen" stays
        stillOpen = dlg.isVisible();
        QTest::keyClick(&dlg, Qt::Key_Escape);  // asked again; "Nein" closes
        endIfOpen(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
}

TEST_F(QTTRListDlgTest, AClubChangeListMovesAPlayerToHisNewClub)
{
    const QString changes =
        File("w.csv", {u("Name, Vorname;Altverein;Verein;"), u("Meier, Hans;TTC Nord (DeZED/);TV West (DeZED/);"),
                       u("Zander, Jan;SV Süd (DeZED/);TTC Nord (WTTV/);")});
    CQTTRListDlg dlg;
    QStringList changeRows;
    QStringList after;
    port.AnswerFile(QttrA());
    port.AnswerFile(changes, Expect::Text(u("Wechselliste öffnen")));
    port.Answer(IDNO, Expect::Id(IDS_LM_QTTR_NOT_SAVED));
    QTimer::singleShot(0, &dlg, [&] {
        click(dlg, IDC_QL_OPEN);
        // This timer has to be started before the click on the changes button, which does not
        // return while the change list is open. It fires in the event loop of that inner dialog. A
        // failed ASSERT_NE leaves this lambda alone, not the test.
        QTimer::singleShot(0, &dlg, [&] {
            auto* changeDlg = qobject_cast<CChangeClubListDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(changeDlg, nullptr);
            changeRows = rowTexts(changeDlg->List());
            picture(changeDlg, "change-club-list.png");
            click(*changeDlg, IDOK);
            endIfOpen(*changeDlg);
        });
        click(dlg, IDC_QL_CHANGES);
        after = rowTexts(dlg.List());
        click(dlg, IDCANCEL);
        endIfOpen(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(changeRows,
              (QStringList{u("Meier;Hans;TTC Nord;DeZED;TV West;DeZED"), u("Zander;Jan;SV Süd;DeZED;TTC Nord;WTTV")}));
    // Meier now has his new club and keeps his value of 1500. Zander is in the change list too,
    // with a new club under WTTV, but his row stays as it was.
    EXPECT_EQ(after, (QStringList{u("Meier;Hans;TV West;1500"), u("Zander;Jan;SV Süd;1600")}));
}

TEST_F(QTTRListDlgTest, CorrectionsAreOfferedForSavingAndSchliessenReturnsNoRows)
{
    CChangeClubListDlg dlg;
    // "TTC Nordd" does not occur in the club list, so the dialog asks for the right club. The
    // scripted answer picks "TTC Nord" from the candidates, and this correction is what the
    // question on closing is about.
    dlg.m_paths = {
        File("w.csv", {u("Name, Vorname;Altverein;Verein;"), u("Meier, Hans;TTC Nordd (DeZED/);TV West (DeZED/);")})};
    dlg.m_clubListPath =
        File("clubs.zev", {u("Verein;Ortsname;Bezirk;Kreis"), u("TTC Nord;Nord;;"), u("TV West;West;;")});
    port.AnswerDialog<zor::clubs::WrongClubRequest>(
        IDOK, [](zor::clubs::WrongClubRequest& r) { r.chosen = int(r.candidates.indexOf(u("TTC Nord;Nord;;"))); });
    port.Answer(IDNO, Expect::Id(IDS_LM_CHANGES_SAVE_ASK));
    QStringList shown;
    QTimer::singleShot(0, &dlg, [&] {
        shown = rowTexts(dlg.List());
        click(dlg, IDCANCEL);
        endIfOpen(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, QStringList{u("Meier;Hans;TTC Nord;DeZED;TV West;DeZED")});
    // One row was on show until the end, yet a caller that reads Changes() after "Schließen" gets
    // none.
    EXPECT_TRUE(dlg.Changes().isEmpty());
}

}  // namespace qttrlistdlgtest
