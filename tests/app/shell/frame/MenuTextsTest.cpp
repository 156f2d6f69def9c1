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
    for (const zor::MenuItemTemplate& item : items) {
        if (item.popup)
            collectTexts(item.items, command, texts);
        else if (!item.separator && item.id == command)
            texts << item.text;
    }
}

TEST(MenuTexts, EachMenuNamesItsCommandInItsOwnWords)
{
    const struct
    {
        unsigned menu;
        unsigned command;
        int count;  // items of the menu with that command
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
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", command " << c.command);
        const zor::MenuTemplate* menu = zor::Resources().FindMenu(c.menu);
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        collectTexts(menu->items, c.command, texts);
        EXPECT_EQ(texts, QStringList(QList<QString>(c.count, QString::fromUtf8(c.text))));
    }
}

}  // namespace
