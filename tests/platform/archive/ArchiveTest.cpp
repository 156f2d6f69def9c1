// The archive's byte layout against hand-made bytes as the Windows class
// library writes them, and its refusal of short or damaged input.

#include "archive/Archive.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Takes int values so that bytes from 0x80 up can be listed without a cast; the mask keeps the low
// eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v & 0xFF));
    return b;
}

TEST(Archive, NumbersAreLittleEndianAndReadBack)
{
    CArchive out(CArchive::store);
    out << std::int32_t(2) << std::int32_t(-1) << std::uint32_t(0x00FF8040) << double(30.0) << float(1.0f)
        << std::uint16_t(0x1234) << std::uint8_t(7);
    // The values follow each other without tags or padding, 27 bytes in all. The double 30.0 is
    // 0x403E000000000000 and ends in 3E 40, the float 1.0 is 0x3F800000 and ends in 80 3F.
    const QByteArray expected = Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x80, 0xFF, 0x00, 0, 0,
                                       0, 0, 0, 0, 0x3E, 0x40, 0,    0,    0x80, 0x3F, 0x34, 0x12, 7});
    EXPECT_EQ(out.Buffer(), expected);

    // Reads the hand-made bytes and not the written buffer, so an error made alike in writing and
    // reading cannot cancel out. The types must be read in the order they were written, as the
    // stream does not name them.
    CArchive in(CArchive::load, expected);
    std::int32_t a = 0, b = 0;
    std::uint32_t c = 0;
    double d = 0;
    float f = 0;
    std::uint16_t w = 0;
    std::uint8_t u = 0;
    in >> a >> b >> c >> d >> f >> w >> u;
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 0x00FF8040u);
    EXPECT_EQ(d, 30.0);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(u, 7);
    EXPECT_TRUE(in.AtEnd());
}

struct StringCase
{
    const char* name;
    QString text;
    QByteArray prefix;  // the length prefix the string is written with
};

// Up to 254 the length is one byte. 255 is the marker 0xFF, so from there a 16-bit length follows
// it. 65534 is 0xFFFE, which marks a UTF-16 string, so from there 0xFF 0xFFFF and a 32-bit length
// are needed. The cases lie on both sides of each limit.
TEST(Archive, StringsCarryTheLengthPrefixOfTheirSize)
{
    const StringCase cases[] = {
        {"empty", QString(), Bytes({0})},
        {"short", QStringLiteral("Urkunde"), Bytes({7})},
        {"254 letters, one byte", QString(254, QLatin1Char('a')), Bytes({0xFE})},
        {"255 letters, three bytes", QString(255, QLatin1Char('a')), Bytes({0xFF, 0xFF, 0x00})},
        {"65533 letters", QString(65533, QLatin1Char('b')), Bytes({0xFF, 0xFD, 0xFF})},
        {"65534 letters, seven bytes", QString(65534, QLatin1Char('c')), Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.name);
        CArchive out(CArchive::store);
        out.WriteString(c.text);
        EXPECT_EQ(out.Buffer().left(c.prefix.size()), c.prefix);
        // The letters are plain ASCII, one byte each, so the size is prefix plus length and no
        // terminating zero is written.
        EXPECT_EQ(out.Buffer().size(), c.prefix.size() + c.text.size());
        CArchive in(CArchive::load, out.Buffer());
        EXPECT_EQ(in.ReadString(), c.text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, StringsUseTheWindowsCodePageAndReadUtf16Strings)
{
    CArchive out(CArchive::store);
    out.WriteString(QStringLiteral("Müller 5 €"));
    // Ten characters become ten bytes: the umlaut is 0xFC and the euro sign 0x80 in the Windows
    // code page.
    EXPECT_EQ(out.Buffer(), Bytes({10, 'M', 0xFC, 'l', 'l', 'e', 'r', ' ', '5', ' ', 0x80}));

    // The marker 0xFF 0xFFFE, then a length in 16-bit characters.
    CArchive in(CArchive::load, Bytes({0xFF, 0xFE, 0xFF, 3, 'G', 0, 0xFC, 0, 0xAC, 0x20, 0x7F}));
    EXPECT_EQ(in.ReadString(), QStringLiteral("Gü€"));
    // The length 3 counts characters, so six bytes are taken. The byte left over shows that the
    // read stopped exactly there.
    std::uint8_t rest = 0;
    in >> rest;
    EXPECT_EQ(rest, 0x7F);
}

// Unlike string lengths, a count of 0xFFFE still fits into 16 bits; just 0xFFFF is the marker.
// 70000 is 0x00011170 and is written as 70 11 01 00 after it.
TEST(Archive, CountsTakeSixteenBitsOrAMarkerAndThirtyTwo)
{
    CArchive out(CArchive::store);
    out.WriteCount(5);
    out.WriteCount(0xFFFE);
    out.WriteCount(70000);
    EXPECT_EQ(out.Buffer(), Bytes({5, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    CArchive in(CArchive::load, out.Buffer());
    EXPECT_EQ(in.ReadCount(), 5u);
    EXPECT_EQ(in.ReadCount(), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(), 70000u);
}

// Input that ends too early, and the read that has to refuse it.
struct ShortCase
{
    const char* name;
    QByteArray bytes;
    std::function<void(CArchive&)> read;
};

TEST(Archive, ShortInputIsRefusedAtItsStartWithoutReadingPastTheEnd)
{
    // The lengths promise more than is there: the huge one claims over two billion bytes with one
    // present, and the UTF-16 string needs four bytes and has three. The length must be compared
    // with the rest of the input before anything is read or allocated.
    const ShortCase cases[] = {
        {"int32 of three bytes", Bytes({1, 2, 3}),
         [](CArchive& a) {
             std::int32_t v;
             a >> v;
         }},
        {"double of seven bytes", Bytes({0, 0, 0, 0, 0, 0, 0}),
         [](CArchive& a) {
             double v;
             a >> v;
         }},
        {"empty input", QByteArray(),
         [](CArchive& a) {
             std::uint8_t v;
             a >> v;
         }},
        {"string longer than the input", Bytes({9, 'a', 'b'}), [](CArchive& a) { a.ReadString(); }},
        {"three-byte prefix cut short", Bytes({0xFF, 0x10}), [](CArchive& a) { a.ReadString(); }},
        {"huge 32-bit length", Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'x'}),
         [](CArchive& a) { a.ReadString(); }},
        {"UTF-16 string of odd bytes", Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'}), [](CArchive& a) { a.ReadString(); }},
        {"count marker without its 32 bits", Bytes({0xFF, 0xFF, 1, 0}), [](CArchive& a) { a.ReadCount(); }},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte read first, so the refused read starts at byte 1.
        CArchive in(CArchive::load, Bytes({0x55}) + c.bytes);
        std::uint8_t lead = 0;
        in >> lead;
        try {
            c.read(in);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            // Cut-off prefixes and cut-off contents are reported alike, with the position where
            // the refused value began.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_EQ(e.m_position, 1);
        }
        // The prefix bytes already looked at are given back as well, so the archive stands where
        // it stood before the read.
        EXPECT_EQ(in.Position(), 1);
    }
}

// The direction is fixed when the archive is made. The cause names what the archive can do, so
// reading a storing one gives writeOnly.
TEST(Archive, ReadingAStoringArchiveOrWritingALoadingOneIsRefused)
{
    CArchive out(CArchive::store);
    std::int32_t v = 0;
    try {
        out >> v;
        ADD_FAILURE() << "read on a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CArchive in(CArchive::load, Bytes({1, 0, 0, 0}));
    try {
        in << std::int32_t(1);
        ADD_FAILURE() << "write on a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    in >> v;
    // The refused write has neither moved the position nor changed the bytes, so the value 1 can
    // still be read.
    EXPECT_EQ(v, 1);
}

}  // namespace
