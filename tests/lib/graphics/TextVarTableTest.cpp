// Text variables of certificate and receipt lines: the first matching name
// in table order, a '$' that starts no name, list variables and case.

#include "graphics/TextVarTable.h"

#include <gtest/gtest.h>

using graphics::CTextVarTable;

namespace {

// Adds the entries in the order written, because that order is what the tests vary: of two names
// that both fit at a '$', the one added first is used.
CTextVarTable Table(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    CTextVarTable table;
    for (const auto& [name, value] : entries)
        table.Add(QString::fromUtf8(name), QString::fromUtf8(value));
    return table;
}

}  // namespace

TEST(TextVarTable, ReplacesVariablesFirstMatchInTableOrder)
{
    // "$Ort" is a prefix of "$Ort+Datum", so the same two entries in both orders show whether
    // order or length decides.
    const CTextVarTable longFirst = Table({{"$Ort+Datum", "Bonn, 3. Mai"}, {"$Ort", "Bonn"}, {"$Platz", "1."}});
    const CTextVarTable shortFirst = Table({{"$Ort", "Bonn"}, {"$Ort+Datum", "Bonn, 3. Mai"}});
    const CTextVarTable list = Table({{"$Alternativtext(", "1"}, {"$Platz", "2."}});
    struct Case
    {
        const char* what;
        // Only a reference: the tables above must stay alive as long as the cases.
        const CTextVarTable& table;
        const char* text;
        const char* parsed;
    };
    // Item 1 of "Sieger; Zweiter, Dritter" is "Zweiter": items count from 0, both ';' and ',' part
    // them, and the blanks around an item go. Without a ')' the name is replaced like a plain one
    // by its value "1", and the text after it stays.
    const Case cases[] = {
        {"longer name listed first", longFirst, "$Ort+Datum", "Bonn, 3. Mai"},
        {"prefix listed first", shortFirst, "$Ort+Datum", "Bonn+Datum"},
        {"text around variables", longFirst, "$Platz Platz in $Ort", "1. Platz in Bonn"},
        {"a '$' that starts no name", longFirst, "Preis 5 $ je Spiel", "Preis 5 $ je Spiel"},
        {"two '$' before a name", longFirst, "$$Ort", "$Bonn"},
        {"a '$' at the end", longFirst, "Summe $", "Summe $"},
        {"case counts", longFirst, "$ort", "$ort"},
        {"list item 1 of three", list, "Der $Alternativtext(Sieger; Zweiter, Dritter)!", "Der Zweiter!"},
        {"list variable without ')'", list, "$Alternativtext(Sieger; Zweiter", "1Sieger; Zweiter"},
        {"no variables", longFirst, "Urkunde", "Urkunde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.table.Parse(QString::fromUtf8(c.text)), QString::fromUtf8(c.parsed));
    }
}

TEST(TextVarTable, AListVariablesValueSelectsAnItem)
{
    struct Case
    {
        const char* value;
        const char* parsed;
    };
    // The list parsed below is "Herr;;Frau , Divers". The empty item between the two ';' is not
    // counted, so 1 gives "Frau" and 2 gives "Divers". A blank before the number does no harm.
    const Case cases[] = {
        {"0", "<Herr>"},    {"1", "<Frau>"}, {"5", "<>"},  // past the end
        {"", "<>"},                                        // empty value: the list still goes
        {"x", "<Herr>"},                                   // not a number: item 0
        {"-1", "<>"},                                      // a sex of -1: nothing, not item -1
        {" 2", "<Divers>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const CTextVarTable table = Table({{"$Anrede(", c.value}});
        EXPECT_EQ(table.Parse(QStringLiteral("<$Anrede(Herr;;Frau , Divers)>")), QString::fromUtf8(c.parsed));
    }
}
