// Certificates from the tournament's form file: the variables of the placed
// entry replace the form's text variables, the A4 page is centred in the
// printable area, the doubles form is taken for doubles, and without a form
// or with a damaged one the placings fall back to the plain list.

#include "app/document/DocTestUtil.h"

#include "forms/certs/GraphicCertificateForm.h"

#include "canvas/RecordingCanvas.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "graphics/TextObject.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace zor::forms;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Unit;
using zordoctest::DocTest;

class GraphicCertificateFormTest : public DocTest
{
protected:
    // A form with one text at (x, y) in 0.01 mm, saved as name beside the tournament file.
    QString saveForm(const QString& name, const QString& text, QPoint at)
    {
        graphics::CDocFormDef form;
        auto object = std::make_unique<graphics::CTextObject>();
        object->SetText(text);
        object->SetFontHeight(-400);
        object->SetRect(graphics::WinRect{at.x() - 10, at.y() + 10, at.x() + 10, at.y() - 10});
        form.Add(std::move(object));
        const QString path = QFileInfo(this->path).absolutePath() + QLatin1Char('/') + name;
        EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        return path;
    }
    void nameForms(CZorDoc& doc, const QString& singles, const QString& doubles)
    {
        CTourneySet* set = doc.GetTourneySet();
        set->Edit();
        set->SetValue(set->m_TourneyDocument, QFileInfo(singles).fileName());
        set->SetValue(set->m_TourneyDocument2, QFileInfo(doubles).fileName());
        set->Update();
    }
};

TEST_F(GraphicCertificateFormTest, TheEntrysValuesAreDrawnOnTheCentredPage)
{
    const QString singles =
        saveForm(QStringLiteral("Einzel.urk"), QStringLiteral("$Teilnehmer, $Rang"), {10500, -5000});
    const QString doubles =
        saveForm(QStringLiteral("Doppel.urk"), QStringLiteral("Doppel: $Teilnehmer"), {10500, -5000});
    auto doc = Open();
    ASSERT_NE(doc, nullptr);
    nameForms(*doc, singles, doubles);

    zor::placings::TextVarTable vars;
    vars.names = QStringList{QStringLiteral("$Teilnehmer"), QStringLiteral("$Rang")};
    vars.values = QStringList{QStringLiteral("Clara Conrad"), QStringLiteral("2. Platz")};
    struct Case
    {
        int kind;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "Clara Conrad, 2. Platz"}, Case{0, "Clara Conrad, 2. Platz"}, Case{2, "Doppel: Clara Conrad"}}) {
        SCOPED_TRACE(c.kind);
        auto form = CGraphicCertificateForm::Make(*doc, c.kind);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->CanvasUnit(), Unit::HundredthMm);
        // A printable area 10 mm narrower and 17 mm lower than A4: the page moves by half of it.
        CRecordingCanvas canvas(100, 400, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
        form->Draw(canvas, vars, 20000, 28000);
        const zor::canvas::Recorded* text = canvas.FindText(QString::fromUtf8(c.text));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->anchor.x(), 10500 - 500);
    }
}

TEST_F(GraphicCertificateFormTest, NoFormGivesThePlainListAndADamagedFormIsReported)
{
    auto doc = Open();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CGraphicCertificateForm::Make(*doc, 1), nullptr) << "no form named";

    const QString broken = QFileInfo(path).absolutePath() + QStringLiteral("/Kaputt.urk");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x02\x00\x00\x00\xff", 5);
    }
    nameForms(*doc, broken, broken);
    ui.ExpectBox({});
    EXPECT_EQ(CGraphicCertificateForm::Make(*doc, 2), nullptr);

    // Registered, the placings take the plain form when the graphic one is missing.
    RegisterCertificateForms(doc->Services());
    nameForms(*doc, QStringLiteral("Fehlt.urk"), QStringLiteral("Fehlt.urk"));
    ui.ExpectBox({});
    auto form = zor::placings::MakeCertificateForm(doc->Services().certificateForm, *doc, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CanvasUnit(), Unit::TenthMm);
}

}  // namespace
