// The certificate form designed in the program window: a text and a frame
// inserted by the menu commands and the mouse, the frame's position typed into
// its property dialog (opened by a double click), the drawing order changed by
// a drag in the object sequence dialog, undone, the form saved under a new name
// through the file dialog and shown in the print preview.
//
// Pictures: ZOR_E2E_SHOTS=<folder>.

#include "DayTest.h"

#include "forms/props/ui/RectangleProperDlg.h"
#include "forms/ui/DocumentFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormProperties.h"
#include "forms/ui/ObjectSequenceDlg.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "support/TournamentBuilder.h"

#include "canvas/CanvasMapping.h"

#include <QPushButton>
#include <QWindow>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

const char* const kTournament = R"(
INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear)
  VALUES ('12.0.0.0', 4, 'Stadtmeisterschaft', 'Damen und Herren', 'Neustadt', '2026');
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (2, 'Herren', 0, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, Status, TourneyStage)
  VALUES (3, 'Herren Einzel', 'Herren Einzel', 2, 0, 1, 3, 0, 1);
)";

// A certificate of two lines: the title and the winner's name.
QString twoLineForm(const QString& path)
{
    graphics::CDocFormDef form;
    const struct
    {
        const char* text;
        int y;
        int height;
    } lines[] = {{"Urkunde", -8500, -1000}, {"$Teilnehmer", -13000, -500}};
    for (const auto& [text, y, height] : lines) {
        auto line = std::make_unique<graphics::CTextObject>();
        line->SetText(QString::fromUtf8(text));
        line->SetFontHeight(height);
        line->SetRect(graphics::WinRect{10490, y + 10, 10510, y - 10});
        form.Add(std::move(line));
    }
    EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
    return path;
}

// The texts and kinds of a form's objects, bottom first.
QStringList objects(const graphics::CDocFormDef& form)
{
    QStringList shown;
    for (int i = 0; i < form.GetSize(); ++i) {
        const graphics::CGraObject* o = form.GetAt(i);
        const auto* text = dynamic_cast<const graphics::CTextObject*>(o);
        shown << (text ? text->GetText() : QStringLiteral("#%1").arg(o->GetType()));
    }
    return shown;
}

class FormDesignerDay : public DayTest
{
protected:
    // A point of the page (0.01 mm from the top left corner, y down) on the canvas.
    QPoint onPage(zor::forms::CDocumentFormView* view, int x, int y)
    {
        return view->ScreenMapping().ToDevice(QPoint(x, -y));
    }
    void drag(QWidget* page, QPoint from, QPoint to)
    {
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, (from + to) / 2);
        QTest::mouseMove(page, to);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
        DayDriver::Settle(2);
    }
};

TEST_F(FormDesignerDay, ACertificateFormDesignedWithTheMouseSavedAndPreviewed)
{
    const QString formPath = twoLineForm(folder + QStringLiteral("/Urkunde.urk"));
    const QString file = zortest::TournamentBuilder(QStringLiteral("Formular.zorx"))
                             .Sql(QString::fromUtf8(kTournament))
                             .Write([formPath](CZorDoc& doc) { doc.Files().SetDocFormName(formPath, 1); })
                             .Build();
    ASSERT_NO_FATAL_FAILURE(openMaximized(file));
    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Urkundenformular")));
    auto* view = day.ActiveView<zor::forms::CDocumentFormView>();
    ASSERT_NE(view, nullptr) << "the menu opens the certificate form view";
    ASSERT_EQ(objects(view->Form()), (QStringList{"Urkunde", "$Teilnehmer"}));
    QWidget* page = view->Canvas();
    day.Shot(QStringLiteral("formular-geoeffnet"));

    // A text: the command, a click where it goes, the words typed, Enter.
    ASSERT_TRUE(day.Menu(QStringLiteral("Einfügen"), QStringLiteral("Text")));
    EXPECT_EQ(view->Mouse().InsertMode(), graphics::kGraText);
    QTest::mouseClick(page, Qt::LeftButton, {}, onPage(view, 10500, 18000));
    DayDriver::Settle(2);
    ASSERT_NE(view->InPlaceText().Editor(), nullptr) << "a click in text mode opens the text editor";
    day.Type(QStringLiteral("für hervorragende Leistungen"));
    day.Shot(QStringLiteral("formular-text-getippt"));
    day.Key(Qt::Key_Return);
    ASSERT_EQ(objects(view->Form()), (QStringList{"Urkunde", "$Teilnehmer", "für hervorragende Leistungen"}));

    // A frame in the top left corner, drawn by a drag.
    ASSERT_TRUE(day.Menu(QStringLiteral("Einfügen"), QStringLiteral("Rechteck")));
    drag(page, onPage(view, 1500, 1500), onPage(view, 5500, 4500));
    ASSERT_EQ(view->Form().GetSize(), 4);
    const graphics::CGraObject* frame = view->Form().GetAt(3);
    ASSERT_EQ(frame->GetType(), graphics::kGraRectangle);
    EXPECT_NEAR(frame->GetXCoord(), 3500, 100) << "the frame lies where it was drawn";
    day.Shot(QStringLiteral("formular-rechteck"));

    // Its property dialog by a double click; the centre's position typed and applied.
    const QPoint centre = onPage(view, 3500, 3000);
    QWindow* window = day.Frame()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseDClick(window, Qt::LeftButton, {}, window->mapFromGlobal(page->mapToGlobal(centre)));
    DayDriver::Settle(3);
    auto* props = dynamic_cast<CRectangleProperDlg*>(view->Properties().Dialog());
    ASSERT_NE(props, nullptr) << "a double click on the frame opens its property dialog";
    ASSERT_TRUE(props->isVisible());
    EXPECT_EQ(props->windowTitle(), QStringLiteral("Rechteckeigenschaften"));
    auto* x = props->GetDlgItem<QLineEdit>(IDC_GP_XPOS);
    ASSERT_NE(x, nullptr);
    day.Click(x);
    QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
    DayDriver::TypeInto(x, QStringLiteral("60"));
    day.Shot(QStringLiteral("rechteck-eigenschaften"));
    auto* apply = props->GetDlgItem<QPushButton>(IDC_GP_APPLY);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->text().remove(u'&'), QStringLiteral("Übernehmen"));
    day.Click(apply);
    EXPECT_EQ(view->Form().GetAt(3)->GetXCoord(), 6000) << "the typed position is taken over";
    day.Click(props->GetDlgItem(IDCANCEL));
    EXPECT_FALSE(view->Properties().IsVisible());
    day.Shot(QStringLiteral("rechteck-verschoben"));

    // The drawing order: the frame (the topmost object, first row) dragged to the bottom.
    const QStringList drawn = objects(view->Form());
    bool sequenceShown = false;
    day.WhenModal(QStringLiteral("the object sequence dialog"), [this, &sequenceShown](QWidget* w) {
        auto* dlg = qobject_cast<zor::forms::CObjectSequenceDlg*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        sequenceShown = true;
        CRepDragListCtrl& list = dlg->List();
        ASSERT_EQ(list.GetItemCount(), 4);
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Rechteck"));
        day.Shot(QStringLiteral("objektreihenfolge"));
        QRect first, last;
        list.Geometry().GetSubItemRect(0, 1, LVIR_BOUNDS, &first);
        list.Geometry().GetSubItemRect(3, 1, LVIR_BOUNDS, &last);
        // Dropped on the free space below the last row.
        const QPoint from = first.center(), to(last.center().x(), last.bottom() + 12);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
        // The mouse passes over every row on its way down, as a hand's drag does.
        for (int row = 1; row < 4; ++row) {
            QRect r;
            list.Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &r);
            QTest::mouseMove(list.viewport(), r.center());
        }
        QTest::mouseMove(list.viewport(), to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, to);
        DayDriver::Settle(2);
        EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("Rechteck")) << "the dragged row went to the bottom";
        day.Shot(QStringLiteral("objektreihenfolge-gezogen"));
        day.Click(dlg->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Format"), QStringLiteral("Reihenfolge/Objektreihenfolge")));
    EXPECT_TRUE(sequenceShown);
    EXPECT_EQ(objects(view->Form()), (QStringList{"#" + QString::number(graphics::kGraRectangle)} + drawn.mid(0, 3)))
        << "the frame is drawn first, under the texts";
    day.Shot(QStringLiteral("reihenfolge-geaendert"));

    // Undo puts the order back.
    ASSERT_TRUE(day.Menu(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
    EXPECT_EQ(objects(view->Form()), drawn);
    day.Shot(QStringLiteral("rueckgaengig"));

    // Saved under a new name: the file holds the four objects, the tournament names it.
    const QString saved = folder + QStringLiteral("/Urkunde mit Rahmen.urk");
    port.AnswerFile(saved);
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Formular/Speichern unter")));
    port.VerifyAllUsed();
    ASSERT_TRUE(QFile::exists(saved));
    graphics::CDocFormDef reread;
    ASSERT_EQ(reread.Load(saved), graphics::CDocFormDef::kOk);
    EXPECT_EQ(objects(reread), drawn);
    EXPECT_EQ(reread.GetAt(3)->GetXCoord(), 6000);
    EXPECT_EQ(day.Document()->Files().GetDocFormName(1), saved);
    EXPECT_FALSE(view->IsModified());

    // The preview shows the form after the page set-up; the user closes it.
    bool previewed = false;
    day.ShowDialog<zor::printing::PageSetupRequest>([this, &previewed](QWidget* dlg) {
        day.Shot(QStringLiteral("formular-seite-einrichten"));
        day.WhenModal(QStringLiteral("the print preview"), [this, &previewed](QWidget* preview) {
            previewed = true;
            day.Shot(QStringLiteral("formular-druckvorschau"));
            QAbstractButton* close = nullptr;
            for (auto* b : preview->findChildren<QAbstractButton*>())
                if (b->text() == QStringLiteral("Schließen"))
                    close = b;
            ASSERT_NE(close, nullptr) << "the preview's close button";
            day.Click(close);
        });
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Druckvorschau des Formulars")));
    EXPECT_TRUE(previewed);
    port.VerifyAllUsed();
}

}  // namespace
