// The dialog of an inconsistent pairing: per case its title, headline, option
// labels, the hidden second option and the option chosen at first; "Ja"
// shows the rows as the chosen correction leaves them and "Nein" shows them
// as stored; "Weiter" answers the option, or none after "Nein". Driven by
// mouse clicks. With ZOR_SCREENSHOT_DIR set, pictures are written there.

#include "ResourceIds.h"
#include "clubs/ui/InconsDoubleDlg.h"

#include "ui/ListCtrl.h"
#include "support/TextLiteral.h"

#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace inconsdoubledlgtest {

using zortest::u;

// Bauer is examined; Klein is his partner, Roth hers, Weiß Roth's.
InconsDoubleRequest Pairing(int partnerCase, bool mixed, QStringList partners, QStringList classes)
{
    // The length of partners decides how many persons the request holds; callers pass as many
    // classes as partners. Entry i of partners is the name person i gives as partner, and an empty
    // string stands for none. So {Klein, Roth, Klein} makes three persons: Bauer names Klein,
    // Klein names Roth and Roth names Klein.
    InconsDoubleRequest r;
    r.caseCode = InconsDoubleRequest::CaseCode(partnerCase, mixed);
    const QStringList names{u("Bauer, Jonas"), u("Klein, Mia"), u("Roth, Lea"), u("Weiß, Tom")};
    // Roth has no club on purpose: her label then has to come out as the bare name, without
    // brackets, which is what C expects.
    const QStringList clubs{u("TTC Neustadt"), u("TSV Bergheim"), QString(), u("SV Süd")};
    // mid() cuts the fixed lists to the persons in use. There are four names here, so a fifth
    // partner would leave partners longer than names and clubs.
    r.names = names.mid(0, partners.size());
    r.clubs = clubs.mid(0, partners.size());
    r.partners = partners;
    r.classes = classes;
    return r;
}

void clickButton(QWidget* w)
{
    // ASSERT_NE only leaves this helper. The calling test goes on after a null button, with the
    // failure already recorded.
    ASSERT_NE(w, nullptr);
    // On the indicator: a radio button only takes clicks on its box and text.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    // Handles what the click has queued, so that the caller can read the rows and button states
    // straight away.
    QCoreApplication::processEvents();
}

// Joins the three columns of each row into one string, such as "Klein, Mia (TSV Bergheim) | --- |
// ---", so that one comparison covers the number of rows, their order and their texts.
QStringList rowTexts(const CInconsDoubleDlg& dlg)
{
    QStringList rows;
    const CListCtrl* list = dlg.List();
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows << QStringList{list->GetItemText(i, 0), list->GetItemText(i, 1), list->GetItemText(i, 2)}.join(" | ");
    return rows;
}

// Does nothing unless the variable is set. The result of save() is not looked at, so a picture
// that cannot be written does not fail a test.
void picture(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name));
}

// The labels as the list shows them: the name, then the club in brackets if there is one. They
// must match the names and clubs in Pairing(), or the row comparisons fail.
const QString A = u("Bauer, Jonas (TTC Neustadt)");
const QString B = u("Klein, Mia (TSV Bergheim)");
const QString C = u("Roth, Lea");

// Nothing is clicked here: each case looks at a freshly shown dialog. The two cases of a taken
// partner differ only in the third person. If Roth names Klein in return, that pair stands and
// option 0 is preselected; if Roth names nobody, option 1 is.
TEST(InconsDoubleDlgTest, EachCaseHasItsTextsOptionsAndFirstChoice)
{
    struct Case
    {
        const char* what;
        InconsDoubleRequest request;
        const char* title;
        const char* headline;
        const char* option0;
        const char* option1;  // nullptr: hidden
        // 0 stands for IDC_ID_DELETE_PARTNER, 1 for IDC_ID_ADD_PARTNER. Where option1 is nullptr
        // it has to be 0, as a hidden option cannot be the first choice.
        int preselected;
    } cases[] = {
        {"partner without partner", Pairing(1, false, {u("Klein, Mia"), {}}, {u("Herren A"), u("Herren A")}),
         "Inkonsistente Doppelpaarung", "Inkonsistente Doppelpartner", "Partner in Zeile 1 löschen",
         "Partner in Zeile 2 hinzufügen", 1},
        {"mixed partner without partner", Pairing(1, true, {u("Klein, Mia"), {}}, {u("Mixed A"), u("Mixed A")}),
         "Inkonsistente Mixedpaarung", "Inkonsistente Mixedpartner", "Partner in Zeile 1 löschen",
         "Partner in Zeile 2 hinzufügen", 1},
        {"partner taken, the other pair stands",
         Pairing(2, false, {u("Klein, Mia"), u("Roth, Lea"), u("Klein, Mia")}, {u("A"), u("A"), u("A")}),
         "Inkonsistente Doppelpaarung", "Inkonsistente Doppelpartner", "Partner in Zeile 1 löschen",
         "Partner in Zeile 2 ändern", 0},
        {"partner taken by one without partner",
         Pairing(2, false, {u("Klein, Mia"), u("Roth, Lea"), {}}, {u("A"), u("A"), {}}), "Inkonsistente Doppelpaarung",
         "Inkonsistente Doppelpartner", "Partner in Zeile 1 löschen", "Partner in Zeile 2 ändern", 1},
        {"mixed class differs", Pairing(4, true, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("Mixed A"), u("Mixed B")}),
         "Inkonsistente Mixedpaarung", "Inkonsistente Mixedklasse", "Mixedpaarung löschen", nullptr, 0},
        {"double class differs", Pairing(4, false, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("A"), u("B")}),
         "Inkonsistente Doppelpaarung", "Inkonsistente Doppelklasse", "Doppelpaarung löschen", nullptr, 0},
        {"partner and class", Pairing(6, false, {u("Klein, Mia"), u("Roth, Lea"), {}}, {u("A"), u("B"), {}}),
         "Inkonsistente Doppelpaarung", "Doppelpartner und -klasse inkonsistent", "Partner in Zeile 1 löschen", nullptr,
         0},
        {"mixed class missing", Pairing(5, true, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("Mixed A"), {}}),
         "Inkonsistente Mixedpaarung", "Fehlende Mixedklasse", "Mixedklasse in Zeile 2 setzen", nullptr, 0},
        {"double class missing", Pairing(5, false, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("A"), {}}),
         "Inkonsistente Doppelpaarung", "Fehlende Doppelklasse", "Doppelklasse in Zeile 2 setzen", nullptr, 0},
        {"mixed partner and class", Pairing(6, true, {u("Klein, Mia"), u("Roth, Lea"), {}}, {u("A"), u("B"), {}}),
         "Inkonsistente Mixedpaarung", "Mixedpartner und -klasse inkonsistent", "Partner in Zeile 1 löschen", nullptr,
         0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInconsDoubleDlg dlg(c.request);
        ASSERT_TRUE(dlg.Create());
        // Needed for the visibility check below: isVisible() is false for every child of a window
        // that is not shown, so the cases with a second option would fail.
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), u(c.title));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ID_HEADLINE), u(c.headline));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ID_DELETE_PARTNER), u(c.option0));
        EXPECT_EQ(dlg.GetDlgItem(IDC_ID_ADD_PARTNER)->isVisible(), c.option1 != nullptr);
        if (c.option1) {
            EXPECT_EQ(dlg.GetDlgItemText(IDC_ID_ADD_PARTNER), u(c.option1));
        }
        EXPECT_TRUE(dlg.IsDlgButtonChecked(c.preselected == 0 ? IDC_ID_DELETE_PARTNER : IDC_ID_ADD_PARTNER));
        // The dialog opens on "Nein". The preselected option therefore does not count yet, and
        // GetChoice() has to report no correction even though an option is checked.
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDNO));
        EXPECT_EQ(dlg.GetChoice(), InconsDoubleRequest::kNoCorrection);
    }
}

// Each case goes from the stored rows to the corrected ones and back. In the first one Klein's row
// changes from Roth and B to Bauer and A, the class taken from row 1, and Roth is left with
// neither partner nor class. In the last one Weiß is the fourth person of the request but gets no
// row of his own; he only appears as Roth's partner.
TEST(InconsDoubleDlgTest, JaShowsTheCorrectionAndNeinTheStoredRows)
{
    struct Case
    {
        const char* what;
        InconsDoubleRequest request;
        int clickOption;  // -1: the preselected one
        QStringList before;
        QStringList after;
    } cases[] = {
        {"the partner's partner gives way",
         Pairing(2, false, {u("Klein, Mia"), u("Roth, Lea"), u("Klein, Mia")}, {u("A"), u("B"), u("B")}),
         IDC_ID_ADD_PARTNER,
         {A + " | " + B + " | A", B + " | " + C + " | B", C + " | " + B + " | B"},
         {A + " | " + B + " | A", B + " | " + A + " | A", C + " | --- | ---"}},
        {"row 1 loses its partner",
         Pairing(2, false, {u("Klein, Mia"), u("Roth, Lea"), u("Klein, Mia")}, {u("A"), u("B"), u("B")}),
         -1,
         {A + " | " + B + " | A", B + " | " + C + " | B", C + " | " + B + " | B"},
         {A + " | --- | ---", B + " | " + C + " | B", C + " | " + B + " | B"}},
        {"the pairing goes on both rows",
         Pairing(4, false, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("A"), u("B")}),
         -1,
         {A + " | " + B + " | A", B + " | " + A + " | B"},
         {A + " | --- | ---", B + " | --- | ---"}},
        {"the class of row 1 for row 2",
         Pairing(5, false, {u("Klein, Mia"), u("Bauer, Jonas")}, {u("A"), {}}),
         -1,
         {A + " | " + B + " | A", B + " | " + A + " | ---"},
         {A + " | " + B + " | A", B + " | " + A + " | A"}},
        {"a fourth person names row 3's partner only",
         Pairing(2, false, {u("Klein, Mia"), u("Roth, Lea"), u("Weiß, Tom"), u("Roth, Lea")},
                 {u("A"), u("B"), u("B"), u("B")}),
         -1,
         {A + " | " + B + " | A", B + " | " + C + " | B", C + u(" | Weiß, Tom (SV Süd) | B")},
         {A + " | " + B + " | A", B + " | " + A + " | A", C + u(" | Weiß, Tom (SV Süd) | B")}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInconsDoubleDlg dlg(c.request);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        EXPECT_EQ(rowTexts(dlg), c.before);
        // The option has to be clicked before "Ja", because "Ja" locks the options, as checked
        // below. The ids are positive, so -1 skips the click and keeps the preselected option.
        if (c.clickOption > 0)
            clickButton(dlg.GetDlgItem(c.clickOption));
        clickButton(dlg.GetDlgItem(IDYES));
        EXPECT_EQ(rowTexts(dlg), c.after);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ID_DELETE_PARTNER)->isEnabled());
        // Going back must restore the stored rows exactly and unlock the options, so showing the
        // correction may not alter the rows kept for "Nein".
        clickButton(dlg.GetDlgItem(IDNO));
        EXPECT_EQ(rowTexts(dlg), c.before);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_ID_DELETE_PARTNER)->isEnabled());
    }
}

// Both cases click the same option and differ only in "Ja". The answer must then be 0 with it and
// kNoCorrection without it.
TEST(InconsDoubleDlgTest, WeiterAnswersTheChosenCorrection)
{
    struct Case
    {
        bool correct;
        int expected;
    } cases[] = {{true, 0}, {false, InconsDoubleRequest::kNoCorrection}};
    for (const Case& c : cases) {
        // A named variable, as the dialog leaves its answer in the request and the test reads
        // r.choice after DoModal() has returned.
        InconsDoubleRequest r = Pairing(1, false, {u("Klein, Mia"), {}}, {u("A"), u("A")});
        CInconsDoubleDlg dlg(r);
        // Has to be set up before DoModal(), which blocks; the timer fires once the modal event
        // loop runs. The captured references stay valid because the locals outlive that call.
        QTimer::singleShot(0, &dlg, [&] {
            // This pairing preselects the other option, so an answer of 0 can only come from this
            // click.
            clickButton(dlg.GetDlgItem(IDC_ID_DELETE_PARTNER));
            if (c.correct)
                clickButton(dlg.GetDlgItem(IDYES));
            picture(&dlg, c.correct ? "incons-double-ja.png" : "incons-double.png");
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
            if (dlg.isVisible())
                dlg.EndDialog(-1);  // not ended by its button: fail on the result, not by hanging
        });
        // The result is IDOK in both cases: "no correction" is an answer too and shows only in
        // r.choice.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(r.choice, c.expected);
    }
}

}  // namespace inconsdoubledlgtest
