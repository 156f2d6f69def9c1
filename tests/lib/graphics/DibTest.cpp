// BMP images of forms: the sizes and colour tables taken from the header,
// reading and writing back, refusing short, foreign and damaged files with
// their messages, RLE compression both ways, and a run over mutated files.

#include "graphics/Dib.h"

#include "canvas/RecordingCanvas.h"
#include "support/ScriptedUiPort.h"
#include "stringids/dib.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using graphics::CDib;
using zortest::Expect;

namespace {

// Cases fill this by position, so the order of the fields is part of every initialiser: {4, 2, 8,
// 0, 0, 20} is 4 x 2 pixels at 8 bits with clrUsed 20. Fields left out keep their defaults, an
// uncompressed 24-bit image behind a 40-byte header.
struct Header
{
    int width = 2;
    int height = 2;
    int bitCount = 24;
    int compression = 0;
    int sizeImage = 0;
    int clrUsed = 0;
    int headerSize = 40;
};

// Stores the value low byte first whatever the host's byte order. The array must already reach to
// at + 2; nothing here grows it or checks the offset.
void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}
void put32(QByteArray& b, int at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

// A BMP file: file header, info header of h.headerSize bytes, a colour table
// of the given colours, then the bits.
QByteArray Bmp(const Header& h, const QList<quint32>& colours, const QByteArray& bits)
{
    // Zero filled, so a field not set below reads as 0, also in the part of a longer header past
    // the first 40 bytes. headerSize must be at least 36, because clrUsed is written at offset 32.
    QByteArray info(h.headerSize, '\0');
    put32(info, 0, h.headerSize);
    put32(info, 4, h.width);
    put32(info, 8, h.height);
    put16(info, 12, 1);
    put16(info, 14, quint16(h.bitCount));
    put32(info, 16, h.compression);
    put32(info, 20, h.sizeImage);
    put32(info, 32, h.clrUsed);
    for (quint32 c : colours) {
        QByteArray q(4, '\0');
        // A table entry is blue, green, red and a fourth byte. The mask keeps that fourth byte 0
        // even when a test's colour arithmetic runs past 24 bits.
        put32(q, 0, qint32(c & 0xffffff));
        info += q;
    }
    QByteArray file(14, '\0');
    // Little-endian 0x4D42 puts the letters B and M at the start of the file.
    put16(file, 0, 0x4D42);
    put32(file, 2, 14 + info.size() + bits.size());
    // At this point info holds the header and the colour table, so the bits begin right behind
    // both: with 20 colours at 14 + 40 + 80 = 134.
    put32(file, 10, 14 + info.size());
    return file + info + bits;
}

// The data is set before the buffer is opened, since QBuffer ignores setData once it is open.
// Reading starts at the first byte, and the result is that of Read itself.
bool ReadBytes(CDib& dib, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return dib.Read(&buffer);
}

quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Qt's own BMP reader is the second opinion: it sees just the bytes the image would write, and
// gives a null QImage when it cannot make sense of them.
QImage Decoded(const CDib& dib)
{
    return QImage::fromData(dib.FileBytes(), "BMP");
}

// An 8-bit 5 x 3 image with runs and single pixels, rows padded to 8 bytes.
QByteArray Rows8()
{
    // The three padding bytes of each row are zero on purpose. RLE does not carry them, so only
    // zero padding lets the rows compare equal after compressing and unpacking.
    return QByteArray::fromHex("0101010203000000"
                               "0404040404000000"
                               "0500050005000000");
}

}  // namespace

TEST(Dib, SizesAndColourTablesFollowTheHeader)
{
    struct Case
    {
        const char* what;
        Header header;
        int colours;
        int bitBytes;
        QSize size;
        qint64 image;
        int entries;
        int palette;
    };
    // The headers leave sizeImage at 0, so the size has to come from rows rounded up to 4 bytes.
    // 33 pixels at 1 bit are 33 bits, which take 8 bytes, times 10 rows is 80; 3 pixels at 4 bits
    // are 12 bits, which take 4 bytes.
    const Case cases[] = {
        {"24 bit: no table, no palette", {2, 2, 24}, 0, 16, {2, 2}, 16, 0, 0},
        {"8 bit with 20 colours", {4, 2, 8, 0, 0, 20}, 20, 8, {4, 2}, 8, 20, 20},
        {"1 bit 33 x 10 without a size: rows of 8 bytes", {33, 10, 1}, 2, 80, {33, 10}, 80, 2, 2},
        {"top-down: the height's absolute value", {2, -5, 24}, 0, 40, {2, 5}, 40, 0, 0},
        {"4 bit: 16 entries by the bit count", {3, 1, 4}, 16, 4, {3, 1}, 4, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<quint32> colours;
        for (int i = 0; i < c.colours; ++i)
            colours << quint32(0x010203 * i);
        CDib dib;
        // As an 8-bit pixel 0x11 is index 17, still inside the table of 20 colours, and as two
        // 4-bit pixels it is index 1 twice, so the bits stay valid in each case.
        ASSERT_TRUE(ReadBytes(dib, Bmp(c.header, colours, QByteArray(c.bitBytes, '\x11'))));
        EXPECT_EQ(dib.GetDimensions(), c.size);
        EXPECT_EQ(dib.GetSizeImage(), c.image);
        EXPECT_EQ(dib.ColourEntries(), c.entries);
        EXPECT_EQ(dib.Palette().size(), c.palette);
        // The sign of the height says which way the rows run. GetDimensions drops it, while
        // StoredHeight must keep it: -5 in the top-down case, where the size says 5.
        EXPECT_EQ(dib.StoredHeight(), c.header.height);
        EXPECT_EQ(dib.GetSizeHeader(), 40 + 4 * c.entries);
        // Written back: the offset of the bits after the table, the whole size.
        const QByteArray written = dib.FileBytes();
        EXPECT_EQ(le32(written, 10), quint32(54 + 4 * c.entries));
        EXPECT_EQ(le32(written, 2), quint32(written.size()));
        EXPECT_FALSE(Decoded(dib).isNull()) << "the canvas can decode what it is given";
    }
}

TEST(Dib, AnEightBitFileWithTwentyColoursIsWrittenAsItWasRead)
{
    QList<quint32> colours;
    for (int i = 0; i < 20; ++i)
        colours << quint32(0x0a0b0c + i);
    const QByteArray file = Bmp({4, 2, 8, 0, 0, 20}, colours, QByteArray::fromHex("0001020304050607"));
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, file));
    // The file stores no alpha, so the palette adds 0xff on top. The last entry is 0x0a0b0c + 19 =
    // 0x0a0b1f; value() gives 0 instead of asserting if the table came out too short.
    EXPECT_EQ(dib.Palette().value(19), 0xff0a0b0cu + 19);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(dib.Write(&out));
    // Equality of the whole file also covers the size field, which was read as 0 and has to be
    // written as 0, not as the 8 bytes worked out from the rows.
    EXPECT_EQ(out.data(), file);
    EXPECT_EQ(le32(out.data(), 10), 134u);

    // A copy owns its bytes and draws the same.
    CDib copy;
    copy = dib;
    // The source is emptied before the copy is looked at, so a copy that merely pointed into the
    // source's bytes would fail here.
    dib.Empty();
    EXPECT_EQ(copy.FileBytes(), file);
    zor::canvas::CRecordingCanvas canvas;
    EXPECT_TRUE(copy.Draw(canvas, QPoint(100, -50), QSize(400, -200)));
    ASSERT_EQ(canvas.All().size(), 1);
    // The recorded points are the origin and the origin plus the size. The size keeps its sign:
    // (100 + 400, -50 - 200) gives (500, -250).
    EXPECT_EQ(canvas.All().first().points, (QList<QPoint>{QPoint(100, -50), QPoint(500, -250)}));
    EXPECT_FALSE(dib.Draw(canvas, QPoint(), QSize(1, 1))) << "an empty image draws nothing";
}

TEST(Dib, ShortForeignAndEmptyFiles)
{
    // The port is not handed to the image; it has to exist before a call that reports something.
    // Each answer is queued ahead of the read or write whose message it expects.
    zortest::ScriptedUiPort port;
    CDib dib;
    port.Answer(IDOK, Expect::Id(IDS_DIB_READ_ERROR_SHORT));
    // Ten bytes do not fill the 14-byte file header, so length is the complaint. The next file has
    // 62 bytes, enough for the headers, and is turned down for its first two letters.
    EXPECT_FALSE(ReadBytes(dib, QByteArray(10, 'B')));
    port.Answer(IDOK, Expect::Id(IDS_DIB_INVALID_FILE));
    EXPECT_FALSE(ReadBytes(dib, QByteArray("PK") + QByteArray(60, '\0')));

    // bfSize equal to bfOffBits: an empty image, read without a word.
    QByteArray empty = Bmp({2, 2, 24}, {}, {});
    // 14 + 40 = 54 is both the total size and the offset of the bits, which leaves 0 bytes of
    // image.
    put32(empty, 2, 54);
    EXPECT_TRUE(ReadBytes(dib, empty));
    EXPECT_EQ(dib.GetDimensions(), QSize(0, 0));

    // Bits missing at the end of the file.
    const QByteArray full = Bmp({2, 2, 24}, {}, QByteArray(16, '\0'));
    port.Answer(IDOK, Expect::Text(QStringLiteral("kürzer als angegeben")));
    // The header promises 54 + 16 = 70 bytes and 67 arrive, so 13 of the 16 bytes of bits are
    // there.
    EXPECT_FALSE(ReadBytes(dib, full.left(full.size() - 3)));
    EXPECT_EQ(dib.GetDimensions(), QSize(0, 0));

    // The file ends inside the header block.
    port.Answer(IDOK, Expect::Id(IDS_DIB_READ_ERROR));
    // The file header is complete here, but just 20 of the 40 bytes of the info header follow it.
    EXPECT_FALSE(ReadBytes(dib, full.left(14 + 20)));
    EXPECT_EQ(dib.GetDimensions(), QSize(0, 0));

    // A device that takes no bytes, and none at all.
    ASSERT_TRUE(ReadBytes(dib, full));
    QByteArray target;
    QBuffer readOnly(&target);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    port.Answer(IDOK, Expect::Id(IDS_DIB_WRITE_ERROR));
    EXPECT_FALSE(dib.Write(&readOnly));
    port.Answer(IDOK, Expect::Id(IDS_DIB_WRITE_ERROR));
    EXPECT_FALSE(dib.Write(nullptr));
    EXPECT_TRUE(target.isEmpty());
    // An answer left in the queue would mean that a refusal came without its message.
    port.VerifyAllUsed();
}

// Header fields are checked against the bytes there before anything is taken.
TEST(Dib, DamagedHeadersAreRefusedWithAMessage)
{
    // Each damage function edits a well-formed file in place, and says is a UTF-8 piece of the
    // message expected for it.
    struct Case
    {
        const char* what;
        std::function<void(QByteArray&)> damage;
        const char* says;
    };
    // Offsets count from the start of the file, 14 more than in the info header: width 18, height
    // 22, bit count 28, compression 30, size of the bits 34, colours used 46. The sound file has a
    // header block of 40 + 2 * 4 = 48 bytes, so 200 colours, needing 40 + 800, reach beyond it,
    // while 1000 are already too many for a table.
    const Case cases[] = {
        {"header block shorter than 40 bytes", [](QByteArray& f) { put32(f, 10, 30); }, "kürzer als 40"},
        {"header size beyond the block", [](QByteArray& f) { put32(f, 14, 200); }, "Länge des Kopfes"},
        {"width 0", [](QByteArray& f) { put32(f, 18, 0); }, "Breite oder Höhe"},
        {"width times bit count overflows", [](QByteArray& f) { put32(f, 18, 0x7fffffff); }, "Breite oder Höhe"},
        {"a huge image",
         [](QByteArray& f) {
             // Neither side is out of range by itself; the product, 3,600,000,000 bytes at 8 bits,
             // is what no longer fits a signed 32-bit size.
             put32(f, 18, 60000);
             put32(f, 22, 60000);
         },
         "zu groß"},
        {"bit count 7", [](QByteArray& f) { put16(f, 28, 7); }, "Farbtiefe"},
        {"RLE8 on a 4-bit image",
         [](QByteArray& f) {
             // Compression 1 is RLE8 and would suit the file's 8 bits, so the depth is changed to
             // 4 first to make the two disagree.
             put16(f, 28, 4);
             put32(f, 30, 1);
         },
         "Kompression"},
        {"1000 colours", [](QByteArray& f) { put32(f, 46, 1000); }, "Farbtabelle ist zu groß"},
        {"colour table beyond the header", [](QByteArray& f) { put32(f, 46, 200); }, "reicht über den Kopf"},
        {"size of the bits below the rows", [](QByteArray& f) { put32(f, 34, 4); }, "kürzer als das Bild"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one case's damage does not carry over and the message
        // belongs to a single fault.
        QByteArray file = Bmp({4, 2, 8, 0, 0, 2}, {0, 0xffffff}, QByteArray(8, '\x01'));
        c.damage(file);
        zortest::ScriptedUiPort port;
        port.Answer(IDOK, Expect::Text(QString::fromUtf8(c.says)));
        CDib dib;
        EXPECT_FALSE(ReadBytes(dib, file));
        EXPECT_EQ(dib.GetDimensions(), QSize(0, 0));
        EXPECT_TRUE(dib.FileBytes().isEmpty());
        port.VerifyAllUsed();
    }
}

TEST(Dib, LongerInfoHeadersBecomeTheFortyByteOne)
{
    // A 124-byte header with a table of two colours, as current tools write.
    Header h{8, 1, 8, 0, 0, 2, 124};
    // The colour table starts at 14 + 124 = 138 here. A reader that assumed 40 bytes would take
    // header zeros for colours, and both palette entries would be wrong.
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, Bmp(h, {0x0000ff, 0x00ff00}, QByteArray::fromHex("0001000100010001"))));
    EXPECT_EQ(dib.Palette(), (QList<quint32>{0xff0000ffu, 0xff00ff00u}));
    const QImage image = Decoded(dib);
    ASSERT_FALSE(image.isNull());
    // FileBytes has to move the table up behind the 40-byte header. Index 0 must then still decode
    // as blue and index 1 as green.
    EXPECT_EQ(image.pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(image.pixel(1, 0), 0xff00ff00u);
}

TEST(Dib, RleCompressionAndBackKeepsEveryPixel)
{
    struct Case
    {
        const char* what;
        Header header;
        int colours;
        QByteArray rows;
        int compression;
    };
    const Case cases[] = {
        {"8 bit", {5, 3, 8, 0, 0, 6}, 6, Rows8(), CDib::Rle8},
        {"4 bit, odd width", {5, 2, 4}, 16, QByteArray::fromHex("1123300044444000"), CDib::Rle4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For i = 15 the product is 0x1020300, which Bmp cuts to 0x020300. The colours remain
        // different from each other, so a wrong index shows in the picture.
        QList<quint32> colours;
        for (int i = 0; i < c.colours; ++i)
            colours << quint32(0x102030 * (i + 1));
        CDib dib;
        ASSERT_TRUE(ReadBytes(dib, Bmp(c.header, colours, c.rows)));
        const QImage before = Decoded(dib);
        ASSERT_TRUE(dib.Compress(true));
        EXPECT_EQ(dib.CompressionKind(), c.compression);
        EXPECT_EQ(dib.GetSizeImage(), dib.Bits().size());
        // Both sides are converted to RGB32 so that the colours on the screen are compared and not
        // the pixel format or palette Qt happens to choose.
        EXPECT_EQ(Decoded(dib).convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32))
            << "the compressed file shows the same picture";
        ASSERT_TRUE(dib.Compress(false));
        EXPECT_EQ(dib.CompressionKind(), CDib::Rgb);
        EXPECT_EQ(dib.Bits(), c.rows);
        EXPECT_EQ(dib.GetSizeImage(), c.rows.size());
    }
    // A top-down image cannot be RLE; a 24-bit image is not compressed at all.
    zortest::ScriptedUiPort port;
    CDib topDown;
    ASSERT_TRUE(ReadBytes(topDown, Bmp({5, -3, 8, 0, 0, 2}, {0, 1}, Rows8())));
    port.Answer(IDOK, Expect::Id(IDS_DIB_CANNOT_COMPRESS));
    EXPECT_FALSE(topDown.Compress(true));
    // A refused compression must leave the rows as they were.
    EXPECT_EQ(topDown.Bits(), Rows8());
    CDib rgb;
    ASSERT_TRUE(ReadBytes(rgb, Bmp({2, 2, 24}, {}, QByteArray(16, '\0'))));
    EXPECT_FALSE(rgb.Compress(true));
    port.VerifyAllUsed();
}

// An RLE8 stream with a delta, an absolute run and codes that point outside
// the image: decoded inside the image only.
TEST(Dib, RleStreamsAreDecodedWithinTheImage)
{
    const QByteArray stream = QByteArray::fromHex("0307"  // three 7s
                                                  "0000"  // end of line
                                                  "0003010203"
                                                  "00"        // absolute 1 2 3, padded
                                                  "00020200"  // delta: two to the right, same row
                                                  "0909"      // nine 9s: all beyond the width
                                                  "00020030"  // delta far below the image
                                                  "0505"
                                                  "0001");
    // The size of a compressed image cannot be worked out from width and height, so the header
    // carries the length of the stream. clrUsed 0 at 8 bits means the full 256 entries, and that
    // many are supplied.
    Header h{5, 3, 8, CDib::Rle8, int(stream.size()), 0};
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, Bmp(h, QList<quint32>(256, 0), stream)));
    ASSERT_TRUE(dib.Compress(false));
    // After the absolute run the column is 3, and the delta moves it to 5, the width, so the nines
    // land nowhere. The second delta goes 48 rows on, which drops the fives. Pixels the stream
    // does not reach stay 0, the whole third row among them.
    EXPECT_EQ(dib.Bits().toHex(), QByteArray("0707070000000000"
                                             "0102030000000000"
                                             "0000000000000000"));
}

TEST(Dib, SizedImagesMemoryAndMappedFiles)
{
    // The size is known from the header alone, 8 bytes times 10 rows, before there are bits.
    // CreateSection then supplies them zeroed.
    CDib sized(QSize(33, 10), 1);
    EXPECT_EQ(sized.GetSizeImage(), 80);
    EXPECT_EQ(sized.ColourEntries(), 2);
    ASSERT_TRUE(sized.CreateSection());
    EXPECT_EQ(sized.Bits(), QByteArray(80, '\0'));
    EXPECT_FALSE(sized.CreateSection()) << "bits exist already";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(sized.CopyToMapFile(path));
    EXPECT_EQ(sized.GetDimensions(), QSize(33, 10));
    CDib mapped;
    ASSERT_TRUE(mapped.AttachMapFile(path, true));
    EXPECT_EQ(mapped.FileBytes(), sized.FileBytes());

    const QByteArray file = sized.FileBytes();
    CDib packed;
    // A packed image in memory starts at the info header, so the 14 bytes of the file header are
    // skipped. FileBytes has to put an equal one back in front.
    ASSERT_TRUE(packed.AttachMemory(file.constData() + 14, file.size() - 14, true));
    EXPECT_EQ(packed.FileBytes(), file);

    zortest::ScriptedUiPort port;
    port.Answer(IDOK, Expect::Text(QStringLiteral("kürzer als angegeben")));
    // Taking 20 off instead of 14 leaves the block 6 bytes short, all of them missing from the
    // bits.
    EXPECT_FALSE(packed.AttachMemory(file.constData() + 14, file.size() - 20, true)) << "bits cut short";
    port.Answer(IDOK, Expect::Id(IDS_DIB_EMPTY_FILE));
    EXPECT_FALSE(mapped.AttachMapFile(dir.filePath(QStringLiteral("missing.bmp")), true));
    port.VerifyAllUsed();
}

TEST(Dib, ACopiedImageIsDestroyedByItsLastOwner)
{
    CDib dib;
    // Two copies make three owners in total, so the third question is the first to get a yes.
    dib.HasBeenCopied();
    dib.HasBeenCopied();
    // CanBeDestroyed is not a plain query: each call gives up one owner. Asking once more than
    // there are owners, say in a debug line, would upset the count.
    EXPECT_FALSE(dib.CanBeDestroyed());
    EXPECT_FALSE(dib.CanBeDestroyed());
    EXPECT_TRUE(dib.CanBeDestroyed());
}

// Mutated and cut files are read or refused, never read past their end; an
// image that is taken writes back a consistent file.
TEST(Dib, MutatedFilesAreReadOrRefused)
{
    const QList<QByteArray> seeds = {
        Bmp({5, 3, 8, 0, 0, 6}, {1, 2, 3, 4, 5, 6}, Rows8()),
        Bmp({5, 3, 8, CDib::Rle8, 10, 6}, {1, 2, 3, 4, 5, 6}, QByteArray::fromHex("03070000000301020300")),
        Bmp({33, 10, 1}, {0, 0xffffff}, QByteArray(80, '\x55')),
    };
    // Whatever a damaged file makes the image say is answered with OK.
    struct AnyBoxPort : zortest::ScriptedUiPort
    {
        int MessageBox(const QString&, const QString&, unsigned) override { return IDOK; }
    };
    // The fixed seed makes each run repeat the same files, so the round number in a failure is
    // enough to find the file again. An extra call of random() shifts the rounds after it.
    std::mt19937 random(20261214);
    AnyBoxPort port;
    for (int round = 0; round < 3000; ++round) {
        // A copy of the seed, so the changes of one round do not pile up in the next. With three
        // seeds each gets 1000 rounds.
        QByteArray file = seeds[round % seeds.size()];
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k)
            file[int(random() % file.size())] = char(random() % 256);
        if (random() % 4 == 0)
            file.truncate(int(random() % file.size()));
        CDib dib;
        // A file may be read as an empty image, which is a success with nothing to write back, so
        // those rounds stop here.
        if (ReadBytes(dib, file) && dib.GetDimensions() != QSize(0, 0)) {
            const QByteArray written = dib.FileBytes();
            EXPECT_EQ(le32(written, 2), quint32(written.size())) << round;
            EXPECT_EQ(dib.Bits().size(), dib.GetSizeImage()) << round;
            // An uncompressed image is compressed and an RLE one unpacked. The result is not
            // checked, because a mutated height may be negative and a refusal is then right; the
            // point is that the call survives odd data.
            if (dib.BitCount() == 8 || dib.BitCount() == 4)
                dib.Compress(dib.CompressionKind() == CDib::Rgb);
        }
    }
}
