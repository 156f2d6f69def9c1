// The menus of the certificate and receipt form views in the program window:
// the edit, insert, format and view menus item by item (texts, accelerators,
// order, submenus), every command of them answered by the view, the keys of
// the main frame's table on the format commands, and in a mini championship
// "Ortsnamen" for the clubs. ZOR_SCREENSHOT_DIR=<folder> keeps pictures of the
// menus opened.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormProperties.h"

#include "ResourceIds.h"
#include "docview/CmdTarget.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/TextLiteral.h"
#include "support/TournamentBuilder.h"
#include "ui/CommandRouter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using zortest::u;

// One line per item: "-" a separator, "text" an item, "text >" a submenu with
// its items following indented by two blanks.
void outline(const QMenu* menu, QStringList& lines, const QString& indent = QString())
{
    // A submenu puts its own line first and then its items two blanks deeper, so "&Farbe >" is
    // followed by "  &Schriftfarbe...". Separators inside a submenu are indented too, which gives
    // the "  -" in the format menu.
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            lines << indent + QStringLiteral("-");
        } else if (a->menu()) {
            lines << indent + a->text() + QStringLiteral(" >");
            outline(a->menu(), lines, indent + QStringLiteral("  "));
        } else {
            lines << indent + a->text();
        }
    }
}

// Opened as the user opens them: a command shared by several menus takes each menu's own text as that menu opens.
void open(QMenu* menu)
{
    // The signal goes out before the actions are read, so items that a slot adds or renames on
    // opening are seen by the loop. Submenus follow after their parent, as on the screen.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
        if (a->menu())
            open(a->menu());
}

void commands(const QMenu* menu, QList<unsigned>& ids)
{
    // Gathers the command numbers that the actions carry as their data, submenus included. A
    // submenu's own action is no command and is passed over. The numbers are appended to the list,
    // so one list can collect several menus. An action without data would add 0.
    for (const QAction* a : menu->actions()) {
        if (a->menu())
            commands(a->menu(), ids);
        else if (!a->isSeparator())
            ids << a->data().toUInt();
    }
}

// Turns the literals into the form that outline() produces, one string per line, so the expected
// menus can be compared with it directly.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << u(t);
    return list;
}

// In these texts "&" marks the letter for the keyboard, and what follows the tab is the key shown
// at the right. The two views share this part; the receipt form adds a separator and its form size
// item at the end.
const QStringList kEdit = lines({
    "&Rückgängig\tStrg+Z",
    "&Wiederholen\tStrg+Y",
    "-",
    "&Ausschneiden\tStrg+X",
    "&Kopieren\tStrg+C",
    "E&infügen\tStrg+V",
    "&Löschen\tEntf",
    "-",
    "Alles &selektieren\tStrg+A",
    "-",
    "&Eigenschaften...",
    "S&chriftart...",
    "&Farbe >",
    "  &Schriftfarbe...",
    "  &Hintergrundfarbe...",
    "  &Linienfarbe...",
    "  &Randfarbe...",
    "  &Füllfarbe...",
    "  &Ohne Füllfarbe",
    "&Gruppierung >",
    "  &Erzeugen",
    "  &Auflösen",
});
const QStringList kInsert = lines({"&Text", "&Linie", "&Rechteck", "&Ellipse", "&Halbkreis", "&Polygon", "&Dreieck",
                                   "&Trapez", "&Raute", "&Bitmap..."});
// The two views word one line of this menu differently, so each passes its own. It is a line
// inside the "Gleicher &Abstand" submenu and has to bring the two leading blanks with it.
QStringList formatMenu(const char* vertical)
{
    return lines({"A&usrichten >",
                  "  &Links\tStrg+Pfeil nach links",
                  "  &Horizontal zentriert\tUmschalt+F9",
                  "  &Rechts\tStrg+Pfeil nach rechts",
                  "  &Oben\tStrg+Pfeil nach oben",
                  "  &Vertikal zentriert\tF9",
                  "  &Unten\tStrg+Pfeil nach unten",
                  "&Zentrieren >",
                  "  &Horizontal\tStrg+Umschalt+F9",
                  "  &Vertikal\tStrg+F9",
                  "  &Beides",
                  "Gleiche &Größe >",
                  "  &Breite",
                  "  &Höhe",
                  "  &Größe",
                  "  &Länge",
                  "Gleicher &Abstand >",
                  "  &Waagerecht",
                  vertical,
                  "&Reihenfolge >",
                  "  &Vordergrund",
                  "  &Hintergrund",
                  "  Nach v&orne",
                  "  Nach hin&ten",
                  "  -",
                  "  &Objektreihenfolge..."});
}
// The second item is the one that differs between the views. It stands at the top level, so it is
// passed without leading blanks.
QStringList viewMenu(const char* sequence)
{
    return lines({"&Beispielansicht", sequence, "-", "&Originalgröße", "An &Höhe anpassen", "An B&reite anpassen",
                  "&Zoomen...", "-", "&Aktualisieren\tF5", "-", "&Symbolleiste", "S&tatusleiste"});
}

// What one form view is expected to show. The cases at the end of the suite fill it by position,
// so a new field has to be added there in the same place.
struct ViewCase
{
    // Becomes the end of the test's name, where googletest allows letters, digits and underscores
    // and wants no name twice. The file names of the pictures start with it too.
    const char* name;
    unsigned openCommand;
    QStringList edit;
    QStringList format;
    QStringList view;
    // The file menu is not compared item by item. These numbers are checked for a handler together
    // with those read from the other menus.
    QList<unsigned> fileCommands;  // the view's own commands of "&Datei"
    const char* typeTip;           // the tool tip of the box of form types
    QStringList variables;         // the first and last the text dialog offers
    // Checked before the first and the last name are read, so an empty list ends the test instead
    // of being read.
    int variableCount;
};

// The program window with helpers to open a tournament and a view and to look into the menu bar.
// It is kept apart from FormMenus so that a test without a parameter can use it as well.
class FormMenuWindow : public zortest::ProgramFixture
{
protected:
    FormMenuWindow() : ProgramFixture(QSize(1280, 860)) {}

    // Writes a file with a single Configuration row and opens it in the window. The title stands
    // between single quotes in the SQL, so it must not contain one itself. The callers check the
    // result before they go on.
    CZorDoc* openTournament(const char* title)
    {
        const QString sql =
            QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneyCity) "
                           "VALUES ('12.0.0.0', 4, '%1', 'Bonn');")
                .arg(u(title));
        return openFile(zortest::TournamentBuilder(QStringLiteral("Formulare.zorx")).Sql(sql));
    }
    void openView(unsigned command)
    {
        // The enabled state is refreshed first, because a command that was grey before the
        // tournament was opened would otherwise still count as disabled, and Qt ignores a trigger
        // on a disabled action.
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
        // Lets the pending events run, so that the new window is shown and active before the
        // caller looks at the menu bar or the active window.
        QCoreApplication::processEvents();
    }
    // The title is compared with its "&", so it has to be written as in the menu's own text. A
    // title that is not in the bar gives nullptr.
    QMenu* barMenu(const QString& title) const
    {
        for (QAction* a : frame->menuBar()->actions())
            if (a->text() == title)
                return a->menu();
        return nullptr;
    }
    // Walks the targets a command would pass through now and asks each whether it knows the
    // number, without running the command. The route depends on the active window, so the view has
    // to be open before this is called. Empty places in the route are skipped.
    bool handled(unsigned id) const
    {
        for (CCmdTarget* target : frame->Router()->CurrentRoute())
            if (target && target->HandlesCommand(id))
                return true;
        return false;
    }
};

// Joins the window fixture with the parameter, so each TEST_P of this class runs once for the
// certificate and once for the receipt form.
class FormMenus : public FormMenuWindow, public ::testing::WithParamInterface<ViewCase>
{};

// Opens the view by its command and then goes through what belongs to it: the order of the menus,
// their items, a handler for each command, the keys, the tool tips, the variables, and at last the
// pictures.
TEST_P(FormMenus, EveryItemAsTheViewsMenuHasItAndEveryCommandAnswered)
{
    const ViewCase& c = GetParam();
    ASSERT_TRUE(openTournament("Stadtmeisterschaften"));
    openView(c.openCommand);

    const QStringList order{u("&Datei"),  u("&Bearbeiten"), u("&Einfügen"),
                            u("F&ormat"), u("&Ansicht"),    u("&Turnierleitung")};
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
        titles << a->text();
    // The bar may have more menus behind these six, so only the beginning is compared. The size is
    // checked first so that a short bar ends the test here.
    ASSERT_GE(titles.size(), order.size());
    EXPECT_EQ(titles.mid(0, order.size()), order);

    // The insert menu is the same for both views and is taken from the shared list, while the
    // other three come from the case.
    const struct
    {
        const char* title;
        QStringList items;
    } menus[] = {{"&Bearbeiten", c.edit}, {"&Einfügen", kInsert}, {"F&ormat", c.format}, {"&Ansicht", c.view}};
    // Starts with the file commands, and the loop then adds the numbers of four menus, so one pass
    // at the end checks them together.
    QList<unsigned> ids = c.fileCommands;
    for (const auto& m : menus) {
        SCOPED_TRACE(m.title);
        QMenu* menu = barMenu(u(m.title));
        ASSERT_NE(menu, nullptr);
        QStringList got;
        // Has to come before outline(): commands shared by several menus get this menu's text on
        // opening, and without it the lines could show another menu's wording.
        open(menu);
        outline(menu, got);
        EXPECT_EQ(got, m.items);
        commands(menu, ids);
    }
    // Runs after the loop has ended, with the view still active, so its handlers are on the route.
    // A number in the message is the command that nobody answers.
    for (unsigned id : ids)
        EXPECT_TRUE(handled(id)) << id;

    // The keys the menu names reach the commands (the main frame's table).
    const struct
    {
        unsigned id;
        // F9 serves four commands and the modifiers tell them apart: alone it centres vertically
        // within the alignment, with Shift horizontally, with Ctrl it centres vertically on the
        // form, and with Ctrl and Shift horizontally.
        QKeySequence key;
    } keys[] = {{ID_FORM_ALIGN_LEFT, QKeySequence(Qt::CTRL | Qt::Key_Left)},
                {ID_FORM_ALIGN_HCENTRE, QKeySequence(Qt::SHIFT | Qt::Key_F9)},
                {ID_FORM_ALIGN_RIGHT, QKeySequence(Qt::CTRL | Qt::Key_Right)},
                {ID_FORM_ALIGN_TOP, QKeySequence(Qt::CTRL | Qt::Key_Up)},
                {ID_FORM_ALIGN_VCENTRE, QKeySequence(Qt::Key_F9)},
                {ID_FORM_ALIGN_BOTTOM, QKeySequence(Qt::CTRL | Qt::Key_Down)},
                {ID_FORM_CENTRE_HORZ, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9)},
                {ID_FORM_CENTRE_VERT, QKeySequence(Qt::CTRL | Qt::Key_F9)}};
    // Looks for the key among the action's shortcuts and does not compare the whole list, so a
    // command may have further keys.
    for (const auto& k : keys)
        EXPECT_TRUE(frame->Router()->Action(k.id)->shortcuts().contains(k.key)) << k.id;

    // The boxes above the page: their tool tips are the short part of their strings.
    auto* view = frame->MdiArea()->activeSubWindow()->findChild<zor::forms::CDocFormView*>();
    // findChild goes by Qt's type information, the cast by the C++ type of the window's own
    // widget. The second way finds a view that the first does not report.
    if (!view)
        view = dynamic_cast<zor::forms::CDocFormView*>(frame->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ZoomCombo()->toolTip(), u("Formular zoomen"));
    QStringList typeTips;
    // The zoom box is left out, so what remains must be exactly one box, the one of the form
    // types. A second box would make the list longer and fail the comparison.
    for (const QComboBox* box : view->ZoomBar().Bar()->findChildren<QComboBox*>())
        if (box != view->ZoomCombo())
            typeTips << box->toolTip();
    EXPECT_EQ(typeTips, QStringList{u(c.typeTip)});

    // The text dialog and its picker offer the view's variables, each with its string id.
    const QList<zor::forms::TextVarChoice>& variables = view->Properties().Variables();
    ASSERT_EQ(variables.size(), c.variableCount);
    EXPECT_EQ(variables.front().name, c.variables.front());
    EXPECT_EQ(variables.back().name, c.variables.back());
    // A variable with the number 0 would have no string behind it; the message names the one
    // concerned.
    for (const zor::forms::TextVarChoice& v : variables)
        EXPECT_NE(v.stringId, 0) << v.name.toStdString();

    if (QMenu* edit = barMenu(u("&Bearbeiten"))) {
        // popup() returns at once, unlike exec(), which would wait for the user. The menu stays
        // open for the picture and is hidden afterwards so that it does not cover the next one.
        edit->popup(frame->mapToGlobal(QPoint(60, 30)));
        picture(edit, (std::string(c.name) + "-edit-menu.png").c_str());
        edit->hide();
    }
    if (QMenu* format = barMenu(u("F&ormat"))) {
        format->popup(frame->mapToGlobal(QPoint(200, 30)));
        picture(format, (std::string(c.name) + "-format-menu.png").c_str());
        // The first item of the format menu is "A&usrichten", as the comparison above expects, and
        // its submenu gets a picture of its own. It is opened beside its parent and hidden before
        // it.
        QMenu* align = format->actions().value(0)->menu();
        align->popup(frame->mapToGlobal(QPoint(420, 30)));
        picture(align, (std::string(c.name) + "-align-menu.png").c_str());
        align->hide();
        format->hide();
    }
    if (QMenu* viewMenu = barMenu(u("&Ansicht"))) {
        viewMenu->popup(frame->mapToGlobal(QPoint(300, 30)));
        picture(viewMenu, (std::string(c.name) + "-view-menu.png").c_str());
        viewMenu->hide();
    }
}

// The values stand in the order of ViewCase's fields. The receipt form differs in its longer edit
// menu, two worded lines, six file commands instead of seven and 22 variables instead of 37. The
// last argument gives the tests readable endings, "certificate" and "receipt", in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(Views, FormMenus,
                         ::testing::Values(ViewCase{"certificate",
                                                    ID_VIEW_CERTIFICATE,
                                                    kEdit,
                                                    formatMenu("  &Senkrecht"),
                                                    viewMenu("Ob&jektreihenfolge anzeigen"),
                                                    {ID_DF_NEW, ID_DF_OPEN, ID_DF_SAVE, ID_DF_SAVE_AS, ID_DF_PRINT,
                                                     ID_DF_PREVIEW, ID_DF_MARK_PRINT_AREA},
                                                    "Selektion des Wettbewerbstyps",
                                                    {u("$Turniername"), u("$Konkurrenzstartzeit")},
                                                    37},
                                           ViewCase{"receipt",
                                                    ID_VIEW_RECEIPT,
                                                    kEdit + lines({"-", "F&ormulargröße..."}),
                                                    formatMenu("  &Senktrecht"),
                                                    viewMenu("Ob&jektreihenfolge markieren"),
                                                    {ID_RECEIPT_FORM_NEW, ID_RECEIPT_FORM_OPEN, ID_RECEIPT_FORM_SAVE,
                                                     ID_RECEIPT_FORM_SAVE_AS, ID_RECEIPT_FORM_PRINT,
                                                     ID_RECEIPT_FORM_PREVIEW},
                                                    "Quittungstyp",
                                                    {u("$Turniername"), u("$Anzahl")},
                                                    22}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The receipt form's command tells in the status bar what it opens.
TEST_F(FormMenuWindow, TheReceiptFormsCommandTellsWhatItOpens)
{
    // The view itself is not opened here: the texts belong to the command's action, and the router
    // hands that out without running it.
    ASSERT_TRUE(openTournament("Stadtmeisterschaften"));
    QAction* receipt = frame->Router()->Action(ID_VIEW_RECEIPT);
    EXPECT_EQ(receipt->statusTip(), u("Erstellen des Quittungs-Formulars"));
    EXPECT_EQ(receipt->toolTip(), u("Quittungsformular"));
}

// A mini championship names its clubs "Ortsnamen" in the form views' menus too.
TEST_P(FormMenus, AMiniChampionshipShowsTownsForClubs)
{
    CZorDoc* doc = openTournament("Mini-Meisterschaften");
    ASSERT_NE(doc, nullptr);
    // The kind is set after the file is opened and before the view is, so that the refresh in
    // openView() already works with the changed kind.
    doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    openView(GetParam().openCommand);
    QMenu* lead = barMenu(u("&Turnierleitung"));
    ASSERT_NE(lead, nullptr);
    QList<unsigned> ids;
    commands(lead, ids);
    // Both directions are checked, because the towns command has to take the place of the clubs
    // command and not stand beside it. The comparison goes by number, so the menu's text plays no
    // part.
    EXPECT_TRUE(ids.contains(ID_VIEW_TOWNS));
    EXPECT_FALSE(ids.contains(ID_VIEW_CLUBS));
}

// The zoom bar with the view's type box is docked right of the program's tool
// bar while the view is active, hidden while another window is, and follows
// "Symbolleiste" together with the program's tool bar.
TEST_P(FormMenus, TheZoomBarIsDockedBesideTheMainToolBarWhileTheViewIsActive)
{
    ASSERT_TRUE(openTournament("Stadtmeisterschaften"));
    // Remembers the window that is active before the form view, for the change of windows at the
    // end. It may be null when the tournament opens without one, so it is tested there.
    QMdiSubWindow* list = frame->MdiArea()->activeSubWindow();
    openView(GetParam().openCommand);
    QMdiSubWindow* form = frame->MdiArea()->activeSubWindow();
    // The view has to open a window of its own. If it were the same one, switching between the two
    // below would prove nothing.
    ASSERT_NE(form, list);
    auto* view = form->findChild<zor::forms::CDocFormView*>();
    if (!view)
        view = dynamic_cast<zor::forms::CDocFormView*>(form->widget());
    ASSERT_NE(view, nullptr);
    QToolBar* tools = frame->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    ASSERT_NE(tools, nullptr);
    QToolBar* bar = view->ZoomBar().Bar();
    // Positions and visibility are settled by the layout, which runs with the pending events, so
    // they are read after this.
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    // The same y puts both bars on one row, and an x at or beyond the main bar's right edge puts
    // this one to its right. A bar wrapped onto a second row would fail the first check.
    EXPECT_EQ(bar->y(), tools->y()) << "on the main tool bar's row";
    EXPECT_GE(bar->x(), tools->x() + tools->width()) << "right of it";
    EXPECT_TRUE(bar->isAncestorOf(view->ZoomCombo()));
    // The box must sit in the docked bar and not in the view's own widget tree, although the view
    // still hands it out through ZoomCombo().
    EXPECT_FALSE(view->isAncestorOf(view->ZoomCombo())) << "no box above the page";
    picture(frame, (std::string(GetParam().name) + "-zoom-bar.png").c_str());

    // The command is a switch: the first call hides the bars and the second brings them back. The
    // second is needed for the rest of the test, which starts from a visible bar.
    ASSERT_TRUE(frame->Router()->Execute(shellcmd::ID_VIEW_TOOLBAR));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible()) << "hidden with the main tool bar";
    ASSERT_TRUE(frame->Router()->Execute(shellcmd::ID_VIEW_TOOLBAR));
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());

    if (list) {
        // Moves to the other window and back. The bar has to go with the view's window and return
        // with it, without the view being opened again.
        frame->MdiArea()->setActiveSubWindow(list);
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar->isVisible()) << "hidden while another window is active";
        frame->MdiArea()->setActiveSubWindow(form);
        QCoreApplication::processEvents();
        EXPECT_TRUE(bar->isVisible());
    }
}

}  // namespace
