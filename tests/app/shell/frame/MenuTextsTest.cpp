// Menu texts of the resource scripts that name one command in several menus: each menu has its own
// wording (the frame menu's command, the context menu's shorter or longer one).

#include "ResourceIds.h"

#include "ui/ResourceScript.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The texts of every item of the menu that runs command.
void collectTexts(const QList<zor::MenuItemTemplate>& items, unsigned command, QStringList& texts)
{
    // Walks depth first, so the texts come in menu order with those of nested popups in place.
    // They are appended and the list is never cleared, so the caller has to start with an empty
    // one.
    for (const zor::MenuItemTemplate& item : items) {
        // A popup is only entered: neither its title nor its id is compared, even if the id equals
        // the command.
        if (item.popup)
            collectTexts(item.items, command, texts);
        else if (!item.separator && item.id == command)
            texts << item.text;
    }
}

// Looks commands up by id instead of by position, so a menu may be rearranged without failing
// here; a changed wording or an extra item with the same command does fail.
TEST(MenuTexts, EachMenuNamesItsCommandInItsOwnWords)
{
    const struct
    {
        unsigned menu;
        unsigned command;
        int count;  // items of the menu with that command
        // Compared character by character, including the "&" of the access key and the "\t" before
        // a shortcut; "L&öschen\tEntf" without its tab part would not match.
        const char* text;
    } cases[] = {
        {IDR_GAMELISTS, ID_GL_CALL, 1, "S&elektierte Spiele aufrufen"},
        {IDR_GAMELIST_ROWS, ID_GL_CALL, 1, "Spiele aufrufen"},
        {IDR_GAMELISTS, ID_GL_MARK_PRINTED, 1, "Als ge&druckt markieren"},
        {IDR_GAMELIST_ROWS, ID_GL_MARK_PRINTED, 1, "Als gedruckt markieren"},
        {IDR_GAMELISTS, ID_GL_MARK_UNPRINTED, 1, "Als &nicht gedruckt markieren"},
        {IDR_GAMELIST_ROWS, ID_GL_MARK_UNPRINTED, 1, "Als nicht gedruckt markieren"},
        {IDR_GAMELISTS, ID_GL_SIMULATE, 1, "E&rgebnisse simulieren"},
        {IDR_GAMELIST_ROWS, ID_GL_SIMULATE, 1, "Ergebnisse simulieren"},
        {IDR_GAMELISTS, ID_RECORD_DELETE, 1, "L&öschen\tEntf"},
        {IDR_COMPETITIONS, ID_CV_MERGE, 1, "&Zusammenlegen..."},
        {IDR_COMPCOLS_INDIV, ID_CV_MERGE, 1, "Wettbewerbe zusammenlegen..."},
        {IDR_COMPCOLS_TEAM, ID_CV_MERGE, 1, "Wettbewerbe zusammenlegen..."},
        {IDR_CLASSES, ID_CL_MERGE, 1, "&Zusammenlegen..."},
        {IDR_COMPETITIONS, ID_EDIT_DUPLICATE, 1, "&Duplizieren"},
        {IDR_COMPCOLS_INDIV, ID_EDIT_DUPLICATE, 1, "Wettbewerb duplizieren"},
        {IDR_COMPCOLS_TEAM, ID_EDIT_DUPLICATE, 1, "Wettbewerb duplizieren"},
        {IDR_CLASSCOLS, ID_EDIT_DUPLICATE, 1, "Klasse duplizieren"},
        {IDR_INDIVPLAYERS_COLUMNS, ID_EDIT_DUPLICATE, 2, "Teilnehmer &duplizieren"},
    };
    for (const auto& c : cases) {
        // Names the row by its two ids, since the failure messages below carry only texts and the
        // row would otherwise stay unknown.
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", command " << c.command);
        const zor::MenuTemplate* menu = zor::Resources().FindMenu(c.menu);
        // The pointer is used two lines on, so a missing menu has to end the test here; the rows
        // after it are then not checked.
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        collectTexts(menu->items, c.command, texts);
        // One comparison covers number and wording: a count of 2 expects {"Teilnehmer
        // &duplizieren", "Teilnehmer &duplizieren"}, so each item with the command must carry the
        // same text. The literals hold umlauts, hence fromUtf8.
        EXPECT_EQ(texts, QStringList(QList<QString>(c.count, QString::fromUtf8(c.text))));
    }
}

// The items of the popup reached through titles ("-" a separator, a popup by its title); empty when missing.
QStringList popupItems(unsigned menuId, const QStringList& titles)
{
    const zor::MenuTemplate* menu = zor::Resources().FindMenu(menuId);
    if (!menu)
        return {};
    // Points into the menu's own lists and moves one level down per title, without copying them.
    // With no titles the loop is skipped and the top level itself is listed, as the {} rows for
    // the column menus use it.
    const QList<zor::MenuItemTemplate>* items = &menu->items;
    for (const QString& title : titles) {
        // Starts at null on each level, so a title that is not found cannot pass for the level
        // before it.
        const QList<zor::MenuItemTemplate>* next = nullptr;
        // Titles must match exactly, "&" included. The loop runs to the end of the level, so of
        // two popups with the same title the last one counts.
        for (const zor::MenuItemTemplate& item : *items)
            if (item.popup && item.text == title)
                next = &item.items;
        // A wrong path gives the same result as an empty popup. Callers that expect items fail on
        // it, but a check that something is absent would pass.
        if (!next)
            return {};
        // For {"&Ansicht", "S&palten"} the first round lands in the items of "&Ansicht", the
        // second in those of "S&palten".
        items = next;
    }
    QStringList texts;
    // Lists this one level only: a nested popup appears by its title, and its items need a longer
    // path.
    for (const zor::MenuItemTemplate& item : *items)
        texts << (item.separator ? QStringLiteral("-") : item.text);
    return texts;
}

// Whole lists are compared, so a missing, additional or moved item fails, and so does a misplaced
// separator.
TEST(MenuTexts, ViewMenusHoldTheirItemsInOrder)
{
    const struct
    {
        unsigned menu;
        // Titles from the top level downwards; empty for the top level itself.
        QStringList popup;
        QStringList items;
    } cases[] = {
        {IDR_ZORTYPE,
         {"&Bearbeiten"},
         {"&Rückgängig\tStrg+Z", "-", "&Ausschneiden", "&Kopieren", "E&infügen", "-", "Re&parieren",
          "A&bfragen aktualisieren"}},
        {IDR_ZORTYPE, {"&Ansicht"}, {"&Symbolleiste", "S&tatusleiste", "-", "&Aktualisieren\tF5"}},
        {IDR_OVERVIEW,
         {"&Ansicht"},
         {"Spielplan...", "-", "S&palten", "S&ortieren...", "&Aktualisieren\tF5", "-", "&Symbolleiste",
          "S&tatusleiste"}},
        {IDR_OVERVIEW,
         {"&Ansicht", "S&palten"},
         {"&Wettbewerbstyp", "&Spielsystem", "&Austragungssystem", "&Teilnehmerzahl", "&Teamanzahl", "Start&zeit",
          "&Endzeit", "-", "A&lle Spalten", "Sta&ndard-Spalten", "Nur &wichtigste Spalten", "Spalt&enanzeige..."}},
        // The overview's column menus: one popup per column, each with "Spielplan anzeigen...".
        {IDR_OVERCOLS_INDIV,
         {},
         {"Wettbewerb", "Typ", "Austragungssystem", "Teilnehmer", "Startzeit", "Status", "Endzeit", "Teilwettbewerb"}},
        {IDR_OVERCOLS_TEAM,
         {},
         {"Wettbewerb", "Spielsystem", "Austragungssystem", "Teamanzahl", "Startzeit", "Status", "Endzeit",
          "Teilwettbewerb"}},
        {IDR_OVERCOLS_INDIV, {"Typ"}, {"Wettbewerbstyp ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_INDIV, {"Teilnehmer"}, {"Teilnehmeranzahl ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_INDIV, {"Status"}, {"Spielplan anzeigen..."}},
        {IDR_OVERCOLS_TEAM, {"Spielsystem"}, {"Spielsystem ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_TEAM, {"Teamanzahl"}, {"Teamanzahl ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_TEAM, {"Austragungssystem"}, {"Austragungssystem ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_TEAM, {"Startzeit"}, {"Startzeit ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_OVERCOLS_TEAM, {"Endzeit"}, {"Endzeit ausblenden", "-", "Spielplan anzeigen..."}},
        {IDR_COMPETITIONS,
         {"Daten&satz"},
         {"&Erster Datensatz", "&Vorheriger Datensatz", "&Nächster Datensatz", "&Letzter Datensatz", "-", "&Hinzufügen",
          "L&öschen\tEntf"}},
        {IDR_COMPETITIONS,
         {"&Ansicht"},
         {"S&palten", "S&ortieren...", "&Aktualisieren\tF5", "-", "&Symbolleiste", "S&tatusleiste"}},
    };
    for (const auto& c : cases) {
        // The path is joined for the message, for example "&Ansicht/S&palten"; an empty path
        // leaves only the menu's id.
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " " << c.popup.join(QLatin1Char('/')).toStdString());
        EXPECT_EQ(popupItems(c.menu, c.popup), c.items);
    }
    // The competitions menu's shared commands, as the classes menu has them.
    const QStringList edit = popupItems(IDR_COMPETITIONS, {QStringLiteral("&Bearbeiten")});
    // Only the first six entries are fixed; what follows them in the popup is left open.
    EXPECT_EQ(edit.mid(0, 6), QStringList({"&Rückgängig\tStrg+Z", "-", "&Ausschneiden\tStrg+X", "&Kopieren\tStrg+C",
                                           "E&infügen\tStrg+V", "Alles &selektieren\tStrg+A"}));
    // Both absence checks would also hold for an empty list; the comparison above has already
    // shown that the popup was found. The two commands are expected under "Daten&satz" instead.
    EXPECT_FALSE(edit.contains(QStringLiteral("&Hinzufügen")));
    EXPECT_FALSE(edit.contains(QStringLiteral("L&öschen\tEntf")));
    const QStringList columns = popupItems(IDR_COMPETITIONS, {QStringLiteral("&Ansicht"), QStringLiteral("S&palten")});
    // Only the last four entries are compared, so the column items before them may differ. If the
    // popup is missing, the list is empty and the comparison fails.
    EXPECT_EQ(columns.mid(columns.size() - 4),
              QStringList({"A&lle Spalten", "Sta&ndard-Spalten", "Nur &wichtigste Spalten", "Spalt&enanzeige..."}));
    // Needs no check that the popup exists: an empty list contains neither text, so both
    // expectations fail. The id is added to the message because no trace is set here.
    for (const unsigned menu : {IDR_COMPCOLS_INDIV, IDR_COMPCOLS_TEAM}) {
        const QStringList first = popupItems(menu, {QStringLiteral("Wettbewerb")});
        EXPECT_TRUE(first.contains(QStringLiteral("click-TT-Parameter..."))) << menu;
        EXPECT_TRUE(first.contains(QStringLiteral("Turnierstufen aktualisieren"))) << menu;
    }
}

}  // namespace
