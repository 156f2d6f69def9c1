/*
 * Exercises a list of texts with attached numbers, an array of ID pairs and a field tokenizer,
 * chiefly at their edges: bad indexes, wrapped searches, equal keys and empty fields. The steps
 * inside a test build on one another, because edits to a list shift its entries, lookups in the ID
 * array can change its sort order, and the tokenizer keeps its position in the caller's counter.
 * Moving a line can therefore change what later lines have to expect.
 */
#include "foundation/util/CorrespIDsArray.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/StringEx.h"

#include <gtest/gtest.h>

namespace {
CItemList makeList(std::initializer_list<std::pair<const char*, unsigned long>> entries)
{
    CItemList l;
    // AddString answers with the index of the new entry, so the number lands on the text just
    // added.
    for (const auto& e : entries)
        l.SetItemData(l.AddString(QString::fromUtf8(e.first)), e.second);
    return l;
}
}  // namespace

TEST(ItemList, OutOfRangeAnswers)
{
    CItemList l = makeList({{"Anna", 10}, {"Bert", 20}});
    // 0xFFFFFFFF means no such entry, so an entry that stored this very number could not be told
    // from a missing one.
    EXPECT_EQ(l.GetItemData(2), 0xFFFFFFFFul);
    EXPECT_EQ(l.GetItemData(-1), 0xFFFFFFFFul);
    EXPECT_EQ(l.GetText(5), QString());
    EXPECT_EQ(l.DeleteString(unsigned(-1)), -1);
    EXPECT_EQ(l.GetCount(), 2);
    EXPECT_EQ(l.SetItemData(2, 1), -1);
    EXPECT_EQ(l.SetString(2, "x"), -1);     // the count itself
    EXPECT_EQ(l.SetString(-1, "Cleo"), 2);  // negative: appends with data 0
    EXPECT_EQ(l.GetItemData(2), 0ul);
    EXPECT_EQ(l.SetString(0, "Anja"), 0);  // replaces, keeps the data
    EXPECT_EQ(l.GetItemData(0), 10ul);
    EXPECT_EQ(l.GetIndex(20), 1);
    EXPECT_EQ(l.GetIndex(99), -1);
    EXPECT_EQ(l.GetTextByData(20), QStringLiteral("Bert"));
    EXPECT_EQ(l.GetTextByData(99), QString());
    EXPECT_EQ(l.DeleteString(0), 0);
    // Text and number move up together when an entry goes: Bert and his 20 now stand at index 0.
    EXPECT_EQ(l.GetText(0), QStringLiteral("Bert"));
    EXPECT_EQ(l.GetItemData(0), 20ul);
}

TEST(ItemList, FindStringSearchOrder)
{
    CItemList l = makeList({{"Müller", 1}, {"Meier", 2}, {"müller, Hans", 3}});
    EXPECT_EQ(l.FindString(-1, "mü"), 0);
    // The search begins behind the given index: from 0 it passes over "Müller" and meets "müller,
    // Hans" at 2. A prefix is enough, and case is ignored for umlauts too.
    EXPECT_EQ(l.FindString(0, "MÜ"), 2);
    EXPECT_EQ(l.FindString(2, "mü"), 0);  // wraps to the first entry
    EXPECT_EQ(l.FindString(-1, "X"), -1);

    CItemList e = makeList({{"Alpha", 1}, {"  Beta ", 2}, {"Gamma", 3}});
    EXPECT_EQ(e.FindStringExact(-1, "beta"), 1);  // trimmed after the start
    // Behind index 1 lies only "Gamma"; the wrapped part then meets "  Beta " with its spaces,
    // which is not equal to "beta".
    EXPECT_EQ(e.FindStringExact(1, "beta"), -1);  // wrap-around compares as stored
    EXPECT_EQ(e.FindStringExact(2, "beta"), -1);
    EXPECT_EQ(e.FindStringExact(0, "GAMMA"), 2);
    EXPECT_EQ(e.FindStringExact(2, "alpha"), 0);
}

TEST(ItemList, SortIsGermanAndStable)
{
    CItemList l = makeList({{"Zander", 1}, {"bauer", 2}, {"Öhler", 3}, {"Bauer", 4}, {"Ähre", 5}, {"BAUER", 6}});
    l.SortItems();
    QStringList texts;
    QList<unsigned long> data;
    for (int i = 0; i < l.GetCount(); ++i) {
        texts << l.GetText(i);
        data << l.GetItemData(i);
    }
    EXPECT_EQ(texts, (QStringList{"Ähre", "bauer", "Bauer", "BAUER", "Öhler", "Zander"}));
    // The three spellings of bauer count as equal and keep their order of entry, 2, 4, 6, while
    // each number stays with its text.
    EXPECT_EQ(data, (QList<unsigned long>{5, 2, 4, 6, 3, 1}));
}

TEST(CorrespIDsArray, SortedInsertAndLookups)
{
    CCorrespIDsArray a;
    EXPECT_EQ(a.GetDstID(5), 0);  // empty
    // Adding from the highest source down makes the array put each new pair in front of the
    // earlier ones.
    for (long src = 10; src >= 1; --src)
        a.Add(src * 100, src + 1000);
    for (int i = 0; i + 1 < a.GetSize(); ++i)
        EXPECT_LT(a[i].srcID, a[i + 1].srcID);
    EXPECT_EQ(a.GetDstID(100), 1001);   // first
    EXPECT_EQ(a.GetDstID(1000), 1010);  // last
    EXPECT_EQ(a.GetDstID(150), 0);
    // Looking up by destination sorts the pairs by destination, which is why the array is no
    // longer sorted by source afterwards.
    EXPECT_EQ(a.GetSrcID(1005), 500);
    EXPECT_FALSE(a.IsSortedBySource());
    EXPECT_EQ(a.GetDstID(300), 1003);  // sorts back by source
    EXPECT_TRUE(a.IsSortedBySource());

    CCorrespIDsArray dup;  // equal keys: the newer one goes in front
    dup.Add(5, 1);
    dup.Add(5, 2);
    EXPECT_EQ(dup[0].dstID, 2);
    dup.Sort(false);
    EXPECT_EQ(dup[0].dstID, 1);
}

TEST(StringEx, FieldTokenizer)
{
    const CStringEx text("eins;zwei;drei");
    int field = 0;
    const char* expected[] = {"eins", "zwei", "drei"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text.Tokenize(";", field), QString::fromUtf8(expected[i]));
        EXPECT_EQ(field, i + 1);
    }
    // Past the last field the text is empty, just as for an empty field; only the counter at -1
    // tells the end.
    EXPECT_EQ(text.Tokenize(";", field), QString());
    EXPECT_EQ(field, -1);
    field = -4;
    EXPECT_EQ(text.Tokenize(";", field), QString());
    EXPECT_EQ(field, 0);

    const CStringEx gap("a;;c;");
    field = 1;
    EXPECT_EQ(gap.Tokenize(";", field), QString());  // empty middle field
    EXPECT_EQ(field, 2);
    EXPECT_EQ(gap.Tokenize(";", field), QStringLiteral("c"));
    EXPECT_EQ(gap.Tokenize(";", field), QString());  // a trailing ';' starts no field
    EXPECT_EQ(field, -1);

    // The backslash at 16 lies behind the slash at 11, and the last hit of either character
    // counts.
    EXPECT_EQ(CStringEx("C:\\Turniere/2026\\a.zorx").ReverseFindOneOf("\\/"), 16);
    EXPECT_EQ(CStringEx("abc").ReverseFindOneOf(""), -1);
    EXPECT_EQ(CStringEx("abc").ReverseFindOneOf("xyz"), -1);
}
