// Printing the receipt form view's form leaves the view's objects as the
// screen drew them: their zoom, their boxes, the texts they show. The
// printout draws from a copy, so a draw that fails half-way changes nothing
// either.

#include "forms/ui/EntryFeeFormPrint.h"

#include "graphics/DocFormDef.h"
#include "graphics/FormDC.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "graphics/TextVarTable.h"
#include "canvas/RecordingCanvas.h"
#include "printing/ui/ViewPrinting.h"
#include "support/PdfFiles.h"
#include "support/TestEnv.h"

#include <QDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

namespace zp = zor::printing;

// An object whose drawing fails, as a broken picture or canvas would.
class CFailingObject : public graphics::CGraObject
{
public:
    // The printout draws copies, so the copy has to be a failing object as well; a plain
    // CGraObject in its place would lose the exception and the failing case would print normally.
    std::unique_ptr<graphics::CGraObject> CreateCopy() const override
    {
        return std::make_unique<CFailingObject>(*this);
    }
    void DrawObject(graphics::CFormDC&, const void*) override { throw std::runtime_error("draw failed"); }
};

// Owns the form and the variable table and only lends them out by reference and pointer, so it has
// to outlive the printout built on it.
class ReceiptSource : public zor::forms::IReceiptPrintSource
{
public:
    QSize ReceiptSize() const override { return form.GetFormSize(); }
    const graphics::CDocFormDef& ReceiptForm() const override { return form; }
    const graphics::CTextVarTable* VariableTable() const override { return &table; }

    graphics::CDocFormDef form;
    graphics::CTextVarTable table;
};

// What the screen shows of an object.
struct Shown
{
    double scale = 0;
    graphics::WinRect rect;
    graphics::WinRect bound;
    graphics::WinRect tracker;
    QString parsed;
    bool parsedShown = false;
    bool operator==(const Shown&) const = default;
};

// Copies the values out of the objects, so a list taken before printing does not change with them
// afterwards.
QList<Shown> shownOf(const graphics::CDocFormDef& form)
{
    QList<Shown> all;
    for (int i = 0; i < form.GetSize(); ++i) {
        const graphics::CGraObject* o = form.GetAt(i);
        // Objects other than texts keep an empty parsed text and false, which makes those two
        // fields compare equal for them.
        Shown s{o->GetScaleFactor(), o->GetRect(), o->GetBoundRect(), o->Tracker().m_rect, {}, false};
        if (const auto* t = dynamic_cast<const graphics::CTextObject*>(o)) {
            s.parsed = t->GetParsedText();
            s.parsedShown = t->ShowsParsedText();
        }
        all << s;
    }
    return all;
}

// A receipt of the default size: a frame, a line, the payer's name as a variable; drawn on the
// screen at the view's zoom as the designer draws it (variables shown by name).
void makeScreenForm(ReceiptSource& source, bool failing)
{
    graphics::CDocFormDef& form = source.form;
    // Hundredths of a millimetre, so 148.5 by 105 mm. Y runs downwards into the negative; the
    // frame stays 400 inside each edge: 14850 - 400 = 14450 and 10500 - 400 = 10100.
    form.SetFormSize(QSize(14850, 10500));
    auto frame = std::make_unique<graphics::CRectangleObject>();
    frame->InitObject(graphics::WinRect{400, -400, 14450, -10100}, nullptr);
    form.Add(std::move(frame));
    auto line = std::make_unique<graphics::CLineObject>();
    line->InitObject(graphics::WinRect{1500, -3000, 13350, -3000}, nullptr);
    form.Add(std::move(line));
    auto text = std::make_unique<graphics::CTextObject>();
    text->SetText(QStringLiteral("Erhalten von $Teilnehmer"));
    text->SetFontHeight(-500);
    text->SetRect(graphics::WinRect{2425, -4300, 12425, -5000});
    form.Add(std::move(text));
    // Added last, so that the three real objects come before it in the form and the failure
    // strikes after them, not at the start.
    if (failing)
        form.Add(std::make_unique<CFailingObject>());
    // The value differs clearly from the variable's name, so a parsed text left behind by the
    // printout in the view's object would show in the comparison.
    source.table.Add(QStringLiteral("$Teilnehmer"), QStringLiteral("Maximilian-Alexander Schmidt-Hoffmann"));

    zor::canvas::CRecordingCanvas screen{0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 96, 96)};
    graphics::CFormDC dc(screen);
    for (int i = 0; i < form.GetSize(); ++i) {
        graphics::CGraObject* o = form.GetAt(i);
        // A zoom other than 1, so that a scale factor reset or replaced by the printout is
        // noticed.
        o->SetScaleFactor(1.5);
        // The failing object would throw here already, before the test has begun. It still gets
        // its scale and tracker box and so takes part in the comparison.
        if (!dynamic_cast<CFailingObject*>(o))
            o->DrawObject(dc, nullptr);
        o->CalcTrackerRect(dc);
    }
}

// The name becomes the end of the test's name, where gtest accepts only letters, digits and
// underscores.
struct PrintCase
{
    const char* name;
    bool failing;  // the last object's draw throws
};

class ReceiptFormPrint : public ::testing::TestWithParam<PrintCase>
{};

TEST_P(ReceiptFormPrint, LeavesTheViewsObjectsAsTheScreenDrewThem)
{
    ReceiptSource source;
    makeScreenForm(source, GetParam().failing);
    const QList<Shown> before = shownOf(source.form);

    const QString pdf =
        QDir(zortest::PrintFolder(QStringLiteral("receiptform"))).filePath(QStringLiteral("keeps-screen.pdf"));
    auto printer = zortest::PdfPrinter(pdf);
    // Declared after the source and therefore destroyed before it, so the reference it was given
    // stays valid throughout.
    zor::forms::CEntryFeeFormPrint printout(source);
    PrinterParam a4;
    a4.paperSize = 9;
    // Paper sizes count in tenths of a millimetre, 2100 by 2970 for 210 by 297 mm, unlike the
    // form's hundredths.
    a4.paperWidth = 2100;
    a4.paperLength = 2970;
    bool failed = false;
    try {
        zp::PrintEveryPage(printout, *printer, a4, 1);
    } catch (const std::runtime_error&) {
        failed = true;
    }
    // Checked in both directions: without the exception in the failing case the comparison below
    // would prove nothing about a draw that breaks off.
    EXPECT_EQ(failed, GetParam().failing);

    const QList<Shown> after = shownOf(source.form);
    // The loop indexes both lists by the size of one, so different sizes must stop the test here.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].scale, before[i].scale) << "object " << i;
        EXPECT_EQ(after[i].rect, before[i].rect) << "object " << i;
        EXPECT_EQ(after[i].bound, before[i].bound) << "object " << i;
        EXPECT_EQ(after[i].tracker, before[i].tracker) << "object " << i;
        EXPECT_EQ(after[i].parsed, before[i].parsed) << "object " << i;
        EXPECT_EQ(after[i].parsedShown, before[i].parsedShown) << "object " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Receipt, ReceiptFormPrint,
                         ::testing::Values(PrintCase{"Printed", false}, PrintCase{"DrawFails", true}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

}  // namespace
