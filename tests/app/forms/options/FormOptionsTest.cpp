// The options page "Formular" and the form size dialog, driven by clicks and
// typed keys: the two columns linked or separate, saving only what changed,
// range checks, reset; the format and orientation a size shows and what a
// chosen format or orientation does to the size.

#include "app/document/DocTestUtil.h"
#include "app/tournament/TourneyFixture.h"
#include "ResourceIds.h"

#include "forms/options/FormSizeChoice.h"
#include "forms/options/ui/FormSizeDlg.h"
#include "forms/options/ui/FormularPage.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "shell/ui/MainFrame.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using namespace zor::forms;

// The default of -1 stands for a value that is not stored, which keeps it apart from a stored 0.
int ProfileInt(const char* section, const char* name)
{
    return int(CRegistry().GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(name), -1));
}

// A failed ASSERT leaves only this helper, not the test that called it; the same holds for Type
// and Choose.
void Click(CDialog* dlg, int id)
{
    auto* button = dlg->GetDlgItem<QAbstractButton>(id);
    ASSERT_NE(button, nullptr);
    // Aims near the left edge, where a check box or radio button has its indicator, since the
    // middle of a wide control may lie beyond its label.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    QCoreApplication::processEvents();
}

// Empties the field and types key by key, so the dialog reacts to every intermediate text as it
// would for a user: "20" passes through an empty field and "2".
void Type(CDialog* dlg, int id, const QString& text)
{
    auto* edit = dlg->GetDlgItem<QLineEdit>(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
}

// Moves by arrow keys because a combo box reports a choice as the user's only when it comes from
// input, not from setCurrentIndex. The target must be an entry the keys can reach, or the loop
// does not end.
void Choose(CDialog* dlg, int id, int target)
{
    auto* box = dlg->GetDlgItem<QComboBox>(id);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Without a current entry, the first key press brings the box into the list, and the loop
    // counts on from there.
    if (box->currentIndex() < 0)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() != target)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
}

class FormularPageTest : public zortest::ProgramFixture
{
protected:
    FormularPageTest() : ProgramFixture(QSize(1100, 700)) {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterFormularPage();
    }
    void TearDown() override
    {
        // The sheet was built on the base fixture's frame and document, so it goes before the base
        // takes those down.
        sheet.reset();
        ProgramFixture::TearDown();
    }
    // Writes a tournament file, opens it and shows the options sheet on the form page. The sheet
    // stays with the fixture and the returned page belongs to it. The result is null when the file
    // does not open or the page is not found, so callers check it first.
    CFormularPage* openSheet()
    {
        tourneytest::TourneyData data;
        doc = openFile(zortest::TournamentBuilder(QStringLiteral("Formulare.zorx")).Write([&](CZorDoc& prep) {
            tourneytest::WriteTourney(prep, data);
        }));
        if (!doc)
            return nullptr;
        sheet = std::make_unique<COptionsDlg>(doc, frame);
        // Set before Create, so that the sheet comes up with this page.
        sheet->m_nStartPage = CFormularPage::kOptionsTab;
        EXPECT_TRUE(sheet->Create(frame));
        sheet->show();
        QCoreApplication::processEvents();
        return dynamic_cast<CFormularPage*>(sheet->GetPage(CFormularPage::kOptionsTab));
    }

    CZorDoc* doc = nullptr;
    std::unique_ptr<COptionsDlg> sheet;
};

}  // namespace

TEST_F(FormularPageTest, SavingWithoutChangesWritesNothing)
{
    CFormularPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_MOVES_CERT), QStringLiteral("10"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_SHIFT_RECEIPT), QStringLiteral("50"));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FO_TRANSLATE_CERT));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FO_OUTLINE_RECEIPT));
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FO_SEPARATE));
    picture(sheet.get(), "formular-page.png");
    ASSERT_TRUE(page->CheckOptions());
    ASSERT_TRUE(page->SaveOptions());
    // Each column has its own section: ViewDocument for certificates, ViewEntryFee for receipts.
    // The fields show defaults such as 10 and 50, yet saving must not store them.
    for (const char* section : {"ViewDocument", "ViewEntryFee"})
        for (const char* name :
             {"TranslateParameters", "MovesPerKey", "MoveUnitPixel", "PasteShift", "ShiftUnitPixel", "ShowFullObject"})
            EXPECT_EQ(ProfileInt(section, name), -1) << section << "/" << name;
    EXPECT_EQ(sheet->PendingHint, 0);
}

TEST_F(FormularPageTest, LinkedColumnsCopyEveryChangeSeparateOnesDoNot)
{
    CFormularPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    // Separate (the default): the receipt column keeps its value.
    Type(page, IDC_FO_MOVES_CERT, QStringLiteral("30"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_MOVES_RECEIPT), QStringLiteral("10"));

    // From here a change in either column reaches the other: the next lines type first on the
    // certificate side, then on the receipt side.
    Click(page, IDC_FO_LINKED);
    EXPECT_TRUE(page->Linked());
    Type(page, IDC_FO_MOVES_CERT, QStringLiteral("20"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_MOVES_RECEIPT), QStringLiteral("20"));
    Type(page, IDC_FO_SHIFT_RECEIPT, QStringLiteral("75"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_SHIFT_CERT), QStringLiteral("75"));
    Click(page, IDC_FO_TRANSLATE_RECEIPT);
    EXPECT_FALSE(page->IsDlgButtonChecked(IDC_FO_TRANSLATE_CERT));
    Click(page, IDC_FO_FULL_CERT);
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_FO_FULL_RECEIPT));
    EXPECT_FALSE(page->IsDlgButtonChecked(IDC_FO_OUTLINE_RECEIPT));
    Choose(page, IDC_FO_MOVE_UNIT_CERT, 1);
    EXPECT_EQ(page->GetDlgItem<QComboBox>(IDC_FO_MOVE_UNIT_RECEIPT)->currentIndex(), 1);

    // Separating the columns again keeps their values, and the 5 typed next stays in the receipt
    // column while the certificates keep 20.
    Click(page, IDC_FO_SEPARATE);
    Type(page, IDC_FO_MOVES_RECEIPT, QStringLiteral("5"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_MOVES_CERT), QStringLiteral("20"));

    ASSERT_TRUE(page->CheckOptions());
    ASSERT_TRUE(page->SaveOptions());
    EXPECT_EQ(ProfileInt("ViewDocument", "MovesPerKey"), 20);
    EXPECT_EQ(ProfileInt("ViewEntryFee", "MovesPerKey"), 5);
    EXPECT_EQ(ProfileInt("ViewDocument", "PasteShift"), 75);
    EXPECT_EQ(ProfileInt("ViewEntryFee", "TranslateParameters"), 0);
    EXPECT_EQ(ProfileInt("ViewEntryFee", "ShowFullObject"), 1);
    EXPECT_EQ(ProfileInt("ViewEntryFee", "MoveUnitPixel"), 1);
    // This unit was not touched, so it stays unstored although its neighbours were saved.
    EXPECT_EQ(ProfileInt("ViewDocument", "ShiftUnitPixel"), -1);
    // Both values contain 0x400, so together they make 0x22000400, the mask the reset test checks.
    EXPECT_EQ(sheet->PendingHint, 0x2000400 | 0x20000400);
}

TEST_F(FormularPageTest, ValuesOutOfRangeKeepTheSheetOpenAndResetBringsTheDefaultsBack)
{
    CFormularPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    struct Case
    {
        int id;
        const char* text;
        bool accepted;
    };
    // The limits from both sides: moves end at 100 and exclude 0, the shift ends at 500 and
    // includes 0. The order matters, because CheckOptions looks at the whole page: an accepted
    // value has to follow the refused ones in a field before the next field is tried, and before
    // the page is saved.
    const Case cases[] = {{IDC_FO_MOVES_CERT, "0", false},
                          {IDC_FO_MOVES_CERT, "101", false},
                          {IDC_FO_MOVES_CERT, "100", true},
                          {IDC_FO_SHIFT_RECEIPT, "501", false},
                          {IDC_FO_SHIFT_RECEIPT, "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(page, c.id, QString::fromLatin1(c.text));
        // The answer must be waiting before CheckOptions runs, since the message appears during
        // that call.
        if (!c.accepted)
            port.Answer(IDOK);  // the range message
        EXPECT_EQ(page->CheckOptions(), c.accepted);
    }
    ASSERT_TRUE(page->SaveOptions());
    EXPECT_EQ(ProfileInt("ViewDocument", "MovesPerKey"), 100);

    // Resetting removes the stored 100, so the profile reads -1 again, and the fields return to 10
    // and 50.
    page->ResetOptions(false);
    EXPECT_EQ(ProfileInt("ViewDocument", "MovesPerKey"), -1);
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_MOVES_CERT), QStringLiteral("10"));
    EXPECT_EQ(page->GetDlgItemText(IDC_FO_SHIFT_RECEIPT), QStringLiteral("50"));
    EXPECT_EQ(sheet->PendingHint & 0x22000400, 0x22000400);
}

TEST(FormSizeChoice, ASizeShowsItsFormatAndOrientation)
{
    // The list gives paper in 0.1 mm, while form sizes are in 0.01 mm: A4 is 2100 x 2970 here and
    // 21000 x 29700 below.
    const QList<PaperFormat> formats = {{9, QStringLiteral("A4"), 2100, 2970}, {11, QStringLiteral("A5"), 1480, 2100}};
    struct Case
    {
        int width, height;
        int format;
        bool portrait;
    };
    // The expected format is the position in the list, not the paper's id, and -1 when none fits.
    // A size matches in either orientation, and a square counts as landscape.
    const Case cases[] = {
        {14850, 10500, -1, false},  // the default receipt: no list format, landscape
        {14800, 21000, 1, true},   {21000, 14800, 1, false},  {21000, 29700, 0, true},
        {29700, 21000, 0, false},  {10000, 10000, -1, false},
    };
    for (const Case& c : cases) {
        const FormSizeShown shown = ShowFormSize(formats, c.width, c.height);
        EXPECT_EQ(shown.format, c.format) << c.width << "x" << c.height;
        EXPECT_EQ(shown.portrait, c.portrait) << c.width << "x" << c.height;
    }
    EXPECT_EQ(FormatSizeMm(formats[1], true), QSizeF(210, 148));
    EXPECT_EQ(MmToFormUnits(148.5), 14850);
    // 104.996 mm is 10499.6 units and is rounded to 10500; cutting it off would give 10499.
    EXPECT_EQ(MmToFormUnits(104.996), 10500);
}

class FormSizeDlgTest : public zortest::ProgramFixture
{};

TEST_F(FormSizeDlgTest, FormatAndOrientationChangeTheSizeAndOKReturnsIt)
{
    CFormSizeDlg dlg(frame);
    dlg.m_formats = {{9, QStringLiteral("A4"), 2100, 2970}, {11, QStringLiteral("A5"), 1480, 2100}};
    bool checked = false;
    // DoModal blocks until the dialog closes, so the steps are queued beforehand and run inside
    // its event loop. The flag checked proves that they ran to the end.
    QTimer::singleShot(0, [&] {
        auto* box = dlg.GetDlgItem<QComboBox>(IDC_FS_FORMAT);
        // The dialog starts with 148.5 x 105 mm, which is no format of the list and wider than
        // high.
        EXPECT_EQ(box->currentText(), QStringLiteral("Benutzerdefiniert"));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_FS_LANDSCAPE));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FS_WIDTH), QStringLiteral("148.5"));
        picture(&dlg, "form-size.png");
        // Portrait turns the size.
        Click(&dlg, IDC_FS_PORTRAIT);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FS_WIDTH), QStringLiteral("105"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FS_HEIGHT), QStringLiteral("148.5"));
        // A5 in portrait; then typing a size of A5 turned selects A5 and landscape.
        Choose(&dlg, IDC_FS_FORMAT, 1);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FS_WIDTH), QStringLiteral("148"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FS_HEIGHT), QStringLiteral("210"));
        Type(&dlg, IDC_FS_WIDTH, QStringLiteral("210"));
        Type(&dlg, IDC_FS_HEIGHT, QStringLiteral("148"));
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_FS_LANDSCAPE));
        // Too small: the range message, the dialog stays.
        Type(&dlg, IDC_FS_HEIGHT, QStringLiteral("40"));
        EXPECT_EQ(box->currentText(), QStringLiteral("Benutzerdefiniert"));
        // Queued before the click, because OK opens the message at once.
        port.Answer(IDOK);
        Click(&dlg, IDOK);
        EXPECT_TRUE(dlg.isVisible());
        // Rounded to 0.01 mm this is 100 mm, so the dialog accepts it and returns 10000.
        Type(&dlg, IDC_FS_HEIGHT, QStringLiteral("99.996"));
        Click(&dlg, IDOK);
        checked = true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dlg.m_nWidth, 21000);
    EXPECT_EQ(dlg.m_nHeight, 10000);
}
