// The property dialogs driven as the user drives them: typed keys and clicks
// in the polygon's corner list (a refused cell, an accepted one), the apply
// boxes of multiple selection, the text dialog's sample line, variables and
// font, and the text-variable picker. ZOR_SCREENSHOT_DIR keeps pictures of
// the text and polygon dialogs.

#include "ResourceIds.h"
#include "foundation/controls/BitmapTooltipBtn.h"

#include "forms/props/ui/LineProperDlg.h"
#include "forms/props/ui/PolygonProperDlg.h"
#include "forms/props/ui/SelectTextVarDlg.h"
#include "forms/props/ui/TextProperDlg.h"

#include "graphics/LineObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/TextObject.h"
#include "graphics/TextVarTable.h"
#include "app/forms/props/DialogDriving.h"
#include "support/ScriptedUiPort.h"
#include "kit/ChooserRequests.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>

using namespace zor::forms;
using propstest::Click;
using propstest::Commit;
using propstest::OpenCell;
using propstest::TypeInto;
using zortest::Expect;

namespace {

// Coordinates are hundredths of a millimetre with Y falling downwards: the dialog shows X 1000 as
// "10". The box is 40 mm wide and 20 mm high, so its sides read 40, 20, 40, 20.
const QList<QPoint> kPolyBox{{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}};

// The white fill colour is set even for an unfilled polygon, so a test can tell whether a dialog
// changed it. The corners go in before CalcBoundingRect, which has to see the final outline.
std::unique_ptr<graphics::CPolygonObject> MakePolygon(const QList<QPoint>& corners, int filled = 0)
{
    auto p = std::make_unique<graphics::CPolygonObject>();
    p->SetPoints(corners);
    p->SetFrame(1, 0x000000);
    p->SetFilled(filled);
    p->SetFillColour(0xFFFFFF);
    p->CalcBoundingRect();
    p->SetPositionAndSize();
    return p;
}

// Does nothing unless the environment variable names a directory. The directory must already
// exist, and the result of the save is ignored, so a picture that cannot be written does not fail
// a test.
void Picture(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Replaces the colour chooser, which would otherwise wait for a user: the colour buttons get the
// value of `next` at once, as if it had been confirmed.
class TestPolygonDlg : public CPolygonProperDlg
{
public:
    using CPolygonProperDlg::CPolygonProperDlg;
    unsigned next = 0x0000FF;

protected:
    bool ChooseColor(unsigned& colorRef) override
    {
        colorRef = next;
        return true;
    }
};

TEST(PolygonProperDlg, CornerCellsAreCheckedAndApplied)
{
    auto poly = MakePolygon(kPolyBox);
    int applied = 0;
    PropTarget target;
    target.object = poly.get();
    target.selection = {poly.get()};
    // Counts the notifications; the check after OK expects exactly one for the whole edit,
    // although two cells were changed.
    target.applied = [&applied] { ++applied; };
    TestPolygonDlg dlg(target);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Picture(dlg, "form-polygon-properties");

    CRepColorListCtrl& corners = dlg.CornerList();
    ASSERT_EQ(corners.GetItemCount(), 4);
    EXPECT_EQ(corners.GetItemText(0, 1), "10");
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "40");
    // With a single object there is nothing to tick, so the apply boxes stay hidden.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible());

    QLineEdit* x = OpenCell(corners, 0, 1);
    ASSERT_NE(x, nullptr);
    x->selectAll();
    QTest::keyClicks(x, "-5");
    // The port has to exist before the commit, because the refusal message comes up during Commit
    // and takes its answer from this script. VerifyAllUsed then proves that the message really
    // appeared.
    zortest::ScriptedUiPort port;
    port.Answer(IDOK, Expect::Text(QStringLiteral("Ungültiger Wert: -5")));
    Commit(x);
    port.VerifyAllUsed();
    // A refused value leaves the cell open and the working corners as they were, which is why the
    // same editor `x` can be typed into again below.
    EXPECT_TRUE(corners.IsEditing());
    EXPECT_EQ(dlg.WorkingCorners().Points()[0], kPolyBox[0]);

    x->selectAll();
    // The blanks around the number are deliberate: they are accepted and dropped, and the cell
    // then shows "15".
    QTest::keyClicks(x, " 15 ");
    Commit(x);
    EXPECT_FALSE(corners.IsEditing());
    EXPECT_EQ(corners.GetItemText(0, 1), "15");
    // 15 mm becomes 1500, and the Y of the corner is left alone.
    EXPECT_EQ(dlg.WorkingCorners().Points()[0], QPoint(1500, -1000));
    // Nothing reaches the polygon before OK.
    EXPECT_EQ(poly->GetPoints()[0], kPolyBox[0]);

    // A side typed: corner 2 moves along side 1->2.
    QLineEdit* side = OpenCell(dlg.SideList(), 0, 1);
    ASSERT_NE(side, nullptr);
    side->selectAll();
    QTest::keyClicks(side, "20");
    Commit(side);
    // Corner 1 stays at X 1500 and the side runs level to X 5000, so it was 35 mm long. Typing 20
    // puts corner 2 at 1500 + 2000 = 3500, with Y unchanged.
    EXPECT_EQ(dlg.WorkingCorners().Points()[1], QPoint(3500, -1000));

    Click(dlg, IDOK);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(poly->GetPoints()[0], QPoint(1500, -1000));
    EXPECT_EQ(poly->GetPoints()[1], QPoint(3500, -1000));
}

// The sides start as 40, 20, 40, 20 and all become 20. The second click on the same control takes
// the change back, so the dialog has to remember the sides it had before the first.
TEST(PolygonProperDlg, EqualSidesMakeASquareOfTheShortestSide)
{
    auto poly = MakePolygon(kPolyBox);
    PropTarget target;
    target.object = poly.get();
    TestPolygonDlg dlg(target);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Click(dlg, IDC_GP_EQUAL);
    // Each side is checked, not just the first, since two of the four were already 20 beforehand;
    // the streamed index tells which row failed.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.SideList().GetItemText(i, 1), "20") << i;
    Click(dlg, IDC_GP_EQUAL);
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "40");
}

// Two polygons that differ in fill and in shape show which values are shared out by the ticked
// groups and which stay with each object.
TEST(PolygonProperDlg, MultipleSelectionWritesOnlyTickedGroups)
{
    auto filled = MakePolygon(kPolyBox, 1);
    auto empty = MakePolygon({{0, 0}, {1000, 0}, {0, -1000}}, 0);
    // `auto` makes a copy here, so the later comparison is against the corners as they were before
    // the dialog ran.
    auto emptyCorners = empty->GetPoints();
    PropTarget target;
    target.object = filled.get();
    target.selection = {filled.get(), empty.get()};
    TestPolygonDlg dlg(target);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_FALSE(dlg.IsSingle());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_APPLY_WIDTH)->isVisible());
    // A position makes no sense for several objects at once, so that field is disabled; the line
    // width is disabled too, until its apply box is ticked.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_XPOS)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_LINE_WIDTH)->isEnabled());

    // Frame width typed and ticked; the orientation typed but not ticked.
    Click(dlg, IDC_GP_APPLY_WIDTH);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_LINE_WIDTH)->isEnabled());
    TypeInto(dlg, IDC_GP_LINE_WIDTH, "5");
    // The text is put into the field directly, without keys. If the unticked 30 degrees were
    // applied, the corners would turn, and the two GetPoints checks at the end would fail.
    dlg.SetDlgItemText(IDC_GP_ANGLE, QStringLiteral("30"));
    // The fill colour ticked and chosen: only the filled polygon takes it.
    Click(dlg, IDC_GP_APPLY_COLOR2);
    ASSERT_TRUE(dlg.GetDlgItem(IDC_GP_COLOR2)->isEnabled());
    // This ends in ChooseColor of TestPolygonDlg, which supplies 0x0000FF.
    Click(dlg, IDC_GP_COLOR2);
    Click(dlg, IDC_GP_APPLY);

    EXPECT_EQ(filled->GetFrameWidth(), 5);
    EXPECT_EQ(empty->GetFrameWidth(), 5);
    EXPECT_EQ(filled->GetFilled(), 1);
    // The unfilled triangle must neither become filled nor take the new colour: it keeps the white
    // from MakePolygon.
    EXPECT_EQ(empty->GetFilled(), 0);
    EXPECT_EQ(filled->GetFillColour(), 0x0000FFu);
    EXPECT_EQ(empty->GetFillColour(), 0xFFFFFFu);
    // The frame colour has an apply box of its own that was not ticked, so ticking the width must
    // not carry the colour along.
    EXPECT_EQ(filled->GetFrameColour(), 0u);
    EXPECT_EQ(empty->GetPoints(), emptyCorners);
    EXPECT_EQ(filled->GetPoints(), kPolyBox);
    EXPECT_TRUE(dlg.isVisible());
}

using TestTextDlg = CTextProperDlg;

// The height -423 is 12 points in hundredths of a millimetre (12 * 2540 / 72 = 423.3). It is set
// both on the text and in its font description, and the two should agree. The box is 40 mm wide
// with its centre at X 3000, which the multiple selection test relies on.
std::unique_ptr<graphics::CTextObject> MakeText(const QString& text, double angle)
{
    auto t = std::make_unique<graphics::CTextObject>();
    t->SetRect(graphics::WinRect{1000, -1000, 5000, -1500});
    t->SetText(text);
    t->SetFontHeight(-423);
    graphics::TextFontDesc font;
    std::strcpy(font.faceName.data(), "Arial");
    font.height = -423;
    t->SetFontDesc(font);
    t->SetAngleField(angle);
    t->SetColours(0x000000, 0xFFFFFF);
    return t;
}

// The entry "$Alternativtext(" ends with an open bracket on purpose: the picker offers it
// completed with a list of alternatives and the closing bracket.
const QList<TextVarChoice> kVariables{{QStringLiteral("$Ort"), 17001},
                                      {QStringLiteral("$Alternativtext("), kAlternativeTextVar},
                                      {QStringLiteral("$Datum"), 17002}};

// The steps build on each other: the first Apply stores a text that is just a variable, and the
// later OK replaces it with a mixed text, so the stored id has to go from 17001 back to 0.
TEST(TextProperDlg, SampleLineVariablesAndAngle)
{
    auto text = MakeText(QStringLiteral("Urkunde"), 12.34);
    graphics::CTextVarTable table;
    table.Add(QStringLiteral("$Ort"), QStringLiteral("Neustadt"));
    PropTarget target;
    target.object = text.get();
    TestTextDlg dlg(target, kVariables, &table);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The field shows one decimal, so 12.34 reads "12.3". Apply then stores what the field shows,
    // which is why the angle is expected to be 12.3 afterwards.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_ANGLE), "12.3");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_FACE), "Arial");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_POINT_SIZE), "12");

    auto* box = dlg.GetDlgItem<QComboBox>(IDC_GP_TEXT);
    // A combo box has a line edit only when it is editable; otherwise lineEdit() returns null and
    // the typing below would crash.
    ASSERT_TRUE(box && box->lineEdit());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "$ORT");
    Picture(dlg, "form-text-properties");
    Click(dlg, IDC_GP_APPLY);
    // The text keeps the letter case as typed, even though the variable was found without regard
    // to case.
    EXPECT_EQ(text->GetText(), "$ORT");
    // The whole text names the variable (any letter case): its id is stored.
    EXPECT_EQ(text->GetVarId(), 17001);
    EXPECT_NEAR(text->GetAngle(), 12.3, 1e-9);

    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "$Ort");
    // The sample line follows the typing and shows the value from the table, without an Apply in
    // between.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_EXAMPLE), "Neustadt");
    // There is no selectAll here, so the keys continue after "$Ort" instead of replacing it.
    QTest::keyClicks(box->lineEdit(), ", den ");

    // The bitmap button "ADD" with its tooltip: the picker opens; choosing
    // "$Alternativtext(" appends it with its list.
    auto* add = dlg.GetDlgItem<CBitmapTooltipBtn>(IDC_GP_ADD_VAR);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->text().isEmpty()) << "a bitmap, not a caption";
    EXPECT_EQ(add->GetTooltipText(), QStringLiteral("Textvariable am Ende des Textes hinzufügen"));
    // The timer is set before the click because the picker is modal: Click does not return until
    // it closes. The lambda therefore runs inside the picker's own event loop and has to close it.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<CSelectTextVarDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(picker->GetDlgItem(IDOK)->isEnabled());
        auto* choices = picker->GetDlgItem<QComboBox>(IDC_PD_COMBO);
        const int at = choices->findText(QStringLiteral("$Alternativtext(Frau; Mann; Team)"));
        ASSERT_GE(at, 0);
        choices->setCurrentIndex(at);
        // setCurrentIndex does not emit `activated`, which Qt reserves for a choice by the user,
        // so the test emits it to have the dialog react as it would to a real choice.
        emit choices->activated(at);
        EXPECT_TRUE(picker->GetDlgItem(IDOK)->isEnabled());
        QTest::mouseClick(picker->GetDlgItem(IDOK), Qt::LeftButton);
    });
    Click(dlg, IDC_GP_ADD_VAR);
    EXPECT_EQ(box->currentText(), "$Ort, den $Alternativtext(Frau; Mann; Team)");
    // The list is selected from a short timer: wait for it, however loaded the machine.
    (void)QTest::qWaitFor([box] { return box->lineEdit()->selectedText() == "Frau; Mann; Team"; }, 5000);
    // Only the list between the brackets is selected, so that the user can type over it straight
    // away.
    EXPECT_EQ(box->lineEdit()->selectedText(), "Frau; Mann; Team");

    Click(dlg, IDOK);
    EXPECT_EQ(text->GetText(), "$Ort, den $Alternativtext(Frau; Mann; Team)");
    // The text now holds more than a single variable, so no id belongs to it.
    EXPECT_EQ(text->GetVarId(), 0);
    EXPECT_FALSE(dlg.isVisible());
}

// A width of 0.2 is refused with a message, the dialog stays open and the text keeps width 0,
// which stands for automatic. After that 2.5 is accepted and stored in hundredths, as 250.
TEST(TextProperDlg, CharacterWidthIsChecked)
{
    auto text = MakeText(QStringLiteral("A"), 0);
    PropTarget target;
    target.object = text.get();
    TestTextDlg dlg(target, {}, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_CW_AUTO));
    Click(dlg, IDC_GP_CW_SET);
    TypeInto(dlg, IDC_GP_CHAR_WIDTH, "0.2");
    zortest::ScriptedUiPort port;
    // No text is expected here, so the test checks that a message came up but not its wording.
    port.Answer(IDOK);
    Click(dlg, IDOK);
    port.VerifyAllUsed();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(text->GetFontWidthField(), 0);
    TypeInto(dlg, IDC_GP_CHAR_WIDTH, "2.5");
    Click(dlg, IDOK);
    EXPECT_EQ(text->GetFontWidthField(), 250);
}

TEST(TextProperDlg, MultipleSelectionWithOnlyTheFontTicked)
{
    auto first = MakeText(QStringLiteral("Erster"), 0);
    auto second = MakeText(QStringLiteral("Zweiter"), 10);
    // A set width on one text makes the later check for 0 meaningful: without it both texts would
    // be automatic from the start.
    second->SetFontWidth(120);
    PropTarget target;
    target.object = first.get();
    target.selection = {first.get(), second.get()};
    TestTextDlg dlg(target, kVariables, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_TEXT)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_FONT)->isEnabled());
    Click(dlg, IDC_GP_APPLY_FONT);
    zortest::ScriptedUiPort port;
    // The handler plays the user in the font chooser: what it writes into the request is what the
    // dialog gets back with IDOK. The size is in tenths of a point, so 200 means 20 points.
    port.AnswerDialog<FontChoiceRequest>(IDOK, [](FontChoiceRequest& r) {
        r.face = QStringLiteral("Courier New");
        r.pointSize = 200;
        r.colour = 0x0000FF;  // not the texts' colour: the colour box is not ticked
    });
    Click(dlg, IDC_GP_FONT);
    // The angle's box is not ticked, so 45 must reach neither text; they end with their own 0 and
    // 10 degrees.
    TypeInto(dlg, IDC_GP_ANGLE, "45");
    Click(dlg, IDOK);
    for (graphics::CTextObject* t : {first.get(), second.get()}) {
        EXPECT_STREQ(t->GetFontDesc().faceName.data(), "Courier New");
        // 20 points are 20 * 2540 / 72 = 705.6 hundredths of a millimetre, rounded to 706; the
        // sign stays negative as in MakeText.
        EXPECT_EQ(t->GetFontHeight(), -706);
        // With an automatic width the font's own width comes with it.
        EXPECT_EQ(t->GetFontWidthField(), 0);
        // Each box is measured in the new 20-point font about its old centre.
        const graphics::WinRect r = t->GetRect();
        // The old box was only 500 high, so a height above 700 shows that it was measured again
        // for the new font.
        EXPECT_GT(r.top - r.bottom, 700);
        // The old centre was (1000 + 5000) / 2 = 3000; one unit of tolerance covers the rounding
        // of an odd width.
        EXPECT_NEAR((r.left + r.right) / 2, 3000, 1);
    }
    EXPECT_EQ(first->GetText(), "Erster");
    EXPECT_EQ(second->GetText(), "Zweiter");
    EXPECT_EQ(first->GetTextColour(), 0u);
    EXPECT_EQ(second->GetTextColour(), 0u);
    EXPECT_DOUBLE_EQ(first->GetAngle(), 0);
    EXPECT_DOUBLE_EQ(second->GetAngle(), 10);
}

// The font button opens the chooser with the text's whole font and colour:
// confirmed unchanged, a bold, italic, underlined and struck-out text keeps
// all of it; a colour chosen there becomes the text colour.
TEST(TextProperDlg, TheFontChooserOpensWithTheWholeFontAndItsColour)
{
    struct Case
    {
        const char* what;
        unsigned chosenColour;  // 0: left as preset
        unsigned textColour;
    };
    const Case cases[] = {
        {"confirmed unchanged", 0, 0x008000},
        {"another colour chosen", 0xFF0000, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = MakeText(QStringLiteral("Urkunde"), 0);
        graphics::TextFontDesc font = text->GetFontDesc();
        font.weight = 700;
        // The flags are italic, underline and strike-out, in this order.
        font.flags[0] = font.flags[1] = font.flags[2] = 1;
        text->SetFontDesc(font);
        text->SetColours(0x008000, 0xFFFFFF);
        PropTarget target;
        target.object = text.get();
        TestTextDlg dlg(target, {}, nullptr);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        zortest::ScriptedUiPort port;
        // The checks run before the handler changes anything, so they see what the dialog preset.
        // They would be skipped without a trace if the chooser never opened, which is why
        // VerifyAllUsed follows the click.
        port.AnswerDialog<FontChoiceRequest>(IDOK, [&c](FontChoiceRequest& r) {
            EXPECT_EQ(r.face, QStringLiteral("Arial"));
            EXPECT_EQ(r.pointSize, 120);
            EXPECT_EQ(r.weight, 700);
            EXPECT_TRUE(r.italic);
            EXPECT_TRUE(r.underline);
            EXPECT_TRUE(r.strikeOut);
            EXPECT_EQ(r.colour, 0x008000u);
            if (c.chosenColour)
                r.colour = c.chosenColour;
        });
        Click(dlg, IDC_GP_FONT);
        port.VerifyAllUsed();
        Click(dlg, IDOK);
        const graphics::TextFontDesc& kept = text->GetFontDesc();
        EXPECT_STREQ(kept.faceName.data(), "Arial");
        EXPECT_EQ(kept.weight, 700);
        EXPECT_EQ(kept.flags[0], 1);
        EXPECT_EQ(kept.flags[1], 1);
        EXPECT_EQ(kept.flags[2], 1);
        // The size goes through tenths of a point and back: -423 is offered as 120, and 120 gives
        // 423.3, so the height must come out unchanged.
        EXPECT_EQ(text->GetFontHeight(), -423);
        EXPECT_EQ(text->GetTextColour(), c.textColour);
    }
}

// A font confirmed unchanged in the chooser keeps each style and effect on
// its own, and a text with a set character width becomes automatic (the
// chooser gives no width).
TEST(TextProperDlg, AFontConfirmedUnchangedKeepsItsStyleAndTakesTheAutomaticWidth)
{
    struct Case
    {
        int weight;
        int italic, underline, strikeOut;
    };
    // Each flag also occurs alone at weight 400, so mixing up two flags, or deriving one from the
    // weight, makes at least one case fail.
    const Case cases[] = {
        {400, 0, 0, 0}, {700, 0, 0, 0}, {400, 1, 0, 0}, {700, 1, 0, 0},
        {400, 0, 1, 0}, {400, 0, 0, 1}, {700, 1, 1, 0}, {400, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " i" << c.italic << " u" << c.underline << " s" << c.strikeOut);
        auto text = MakeText(QStringLiteral("Urkunde"), 0);
        graphics::TextFontDesc font = text->GetFontDesc();
        font.weight = c.weight;
        font.flags[0] = std::uint8_t(c.italic);
        font.flags[1] = std::uint8_t(c.underline);
        font.flags[2] = std::uint8_t(c.strikeOut);
        text->SetFontDesc(font);
        // A width other than 0 makes the dialog open with the "set" button checked, which is
        // asserted below before the chooser changes it.
        text->SetFontWidth(250);
        PropTarget target;
        target.object = text.get();
        TestTextDlg dlg(target, {}, nullptr);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ASSERT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_CW_SET));
        zortest::ScriptedUiPort port;
        port.AnswerDialog<FontChoiceRequest>(IDOK, [&c](FontChoiceRequest& r) {
            EXPECT_EQ(r.weight, c.weight);
            EXPECT_EQ(r.italic, c.italic != 0);
            EXPECT_EQ(r.underline, c.underline != 0);
            EXPECT_EQ(r.strikeOut, c.strikeOut != 0);
        });
        Click(dlg, IDC_GP_FONT);
        port.VerifyAllUsed();
        // The switch to automatic happens as soon as the chooser is confirmed; OK then writes it
        // to the text as width 0.
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_CW_AUTO));
        EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_GP_CW_SET));
        Click(dlg, IDOK);
        const graphics::TextFontDesc& kept = text->GetFontDesc();
        EXPECT_EQ(kept.weight, c.weight);
        EXPECT_EQ(kept.flags[0], c.italic);
        EXPECT_EQ(kept.flags[1], c.underline);
        EXPECT_EQ(kept.flags[2], c.strikeOut);
        EXPECT_EQ(text->GetFontWidthField(), 0);
    }
}

// The steps share one dialog and one line, so each starts from the values the previous one left
// behind.
TEST(LineProperDlg, ShowsLengthAndDirectionAndWritesTheSameEndsBack)
{
    graphics::CLineObject line;
    // 30 mm wide, the bottom 40 mm below the top.
    line.SetRect(graphics::WinRect{1000, -1000, 4000, -5000});
    line.m_nPenWidth = 2;
    PropTarget target;
    target.object = &line;
    CLineProperDlg dlg(target);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // The pen width reacts when its field loses the focus.
    dlg.activateWindow();
    // Qt gives the keyboard focus to a field only in the active window; without this wait the
    // setFocus calls below might not trigger the checks on leaving a field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Width 30 and height 40 give a length of 50, and the direction is atan(40 / 30) = 53.13
    // degrees.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_LENGTH), "50");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_ANGLE), "53.13");
    Click(dlg, IDC_GP_APPLY);
    // The ends must survive the way through the rounded length and angle: an Apply with nothing
    // edited may not move the line.
    EXPECT_EQ(line.GetRect(), (graphics::WinRect{1000, -1000, 4000, -5000}));

    // Dashes take the thinnest pen; a thicker one brings the solid line back.
    auto* styles = dlg.GetDlgItem<QComboBox>(IDC_GP_LINE_STYLE);
    styles->setFocus();
    QTest::keyClick(styles, Qt::Key_Down);
    EXPECT_EQ(styles->currentText(), "Striche");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_LINE_WIDTH), "1");
    TypeInto(dlg, IDC_GP_LINE_WIDTH, "3");
    // Moving the focus away is what makes the dialog take the typed width of 3.
    dlg.GetDlgItem(IDC_GP_LENGTH)->setFocus();
    EXPECT_EQ(styles->currentText(), "Linie");

    TypeInto(dlg, IDC_GP_LENGTH, "25");
    Click(dlg, IDC_GP_APPLY);
    // The line keeps its centre (X and Y).
    EXPECT_EQ(line.GetRect(), (graphics::WinRect{1750, -2000, 3250, -4000}));
    EXPECT_EQ(line.m_nPenWidth, 3);

    // A direction out of range is told as the field is left, and the field keeps the focus.
    {
        // The port lives only in this block and holds a single answer, for the 95.
        zortest::ScriptedUiPort port;
        port.Answer(IDOK, Expect::Text(QStringLiteral("Bitte geben Sie eine Zahl zwischen -90 und 90 ein.")));
        TypeInto(dlg, IDC_GP_ANGLE, "95");
        dlg.GetDlgItem(IDC_GP_LENGTH)->setFocus();
        port.VerifyAllUsed();
        EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_ANGLE)->hasFocus());
        // Within the range, leaving the field says nothing.
        TypeInto(dlg, IDC_GP_ANGLE, "-90");
        dlg.GetDlgItem(IDC_GP_LENGTH)->setFocus();
        TypeInto(dlg, IDC_GP_ANGLE, "53.13");
        dlg.GetDlgItem(IDC_GP_LENGTH)->setFocus();
    }

    // "Vertikal": direction 90, the field disabled.
    Click(dlg, IDC_GP_VERTICAL);
    // The direction before the tick is remembered, and it comes back with one decimal, as "53.1",
    // when the box is cleared.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_ANGLE), "90");
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_ANGLE)->isEnabled());
    Click(dlg, IDC_GP_VERTICAL);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_ANGLE), "53.1");
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_ANGLE)->isEnabled());

    Click(dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
}

// The preset text is set before Create, which looks it up in the list. "$datum" finds "$Datum"
// regardless of case and enables OK; an unknown name leaves nothing selected (index -1) and OK
// disabled.
TEST(SelectTextVarDlg, PreselectionAndCancel)
{
    CSelectTextVarDlg dlg(kVariables);
    dlg.m_strText = QStringLiteral("$datum");
    ASSERT_TRUE(dlg.Create());
    auto* choices = dlg.GetDlgItem<QComboBox>(IDC_PD_COMBO);
    EXPECT_EQ(choices->currentText(), "$Datum");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());

    CSelectTextVarDlg none(kVariables);
    none.m_strText = QStringLiteral("$Unbekannt");
    ASSERT_TRUE(none.Create());
    EXPECT_EQ(none.GetDlgItem<QComboBox>(IDC_PD_COMBO)->currentIndex(), -1);
    EXPECT_FALSE(none.GetDlgItem(IDOK)->isEnabled());
}

}  // namespace
