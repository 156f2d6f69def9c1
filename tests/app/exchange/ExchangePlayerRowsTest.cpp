// The rows of the exchange's player lists (players not registered, new
// players not taken over): sorted by competition, then by name, both in
// German order whatever the system's locale, the competition named once.

#include "app/competitions/EntriesTestUtil.h"

#include "exchange/ExchangePlayerRows.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace exchangeplayerrowstest {

using namespace entriestest;

using zortest::u;

class ExchangePlayerRowsTest : public EntriesTest
{};

TEST_F(ExchangePlayerRowsTest, CompetitionsAndNamesSortInGermanOrder)
{
    Class(1, "Damen");
    Comp(10, "Damen Einzel", COMP_TYPE_SINGLES, 1);
    Comp(11, "Älteste Einzel (Vorrunde)", COMP_TYPE_SINGLES, 1);
    Comp(12, "offene Klasse", COMP_TYPE_SINGLES, 1);
    struct Entry
    {
        long id;
        long comp;
        const char* name;
    };
    const Entry entries[] = {
        {1, 10, "Zander"},  {2, 10, "Äpfel"},  {3, 10, "Apfel"}, {4, 10, "Öhler"}, {5, 10, "Ober"},
        {6, 11, "Zöllner"}, {7, 11, "Zoller"}, {8, 12, "Ärger"}, {9, 12, "ärger"},
    };
    QList<long> ids;
    for (const Entry& e : entries) {
        Row("CompPlayers", e.id, e.comp, 0, 0, {{"Name", T(e.name)}});
        ids << e.id;
    }
    ids << 99;  // an entry that is gone
    const zor::ExchangePlayerRows rows = zor::PlayerRowsOfEntries(doc.get(), ids);
    EXPECT_EQ(rows.players, (QStringList{u("Zoller"), u("Zöllner"), u("Apfel"), u("Äpfel"), u("Ober"), u("Öhler"),
                                         u("Zander"), u("Ärger"), u("ärger")}));
    EXPECT_EQ(rows.competitions, (QStringList{u("Älteste Einzel"), QString(), u("Damen Einzel"), QString(), QString(),
                                              QString(), QString(), u("offene Klasse"), QString()}));
}

}  // namespace exchangeplayerrowstest
