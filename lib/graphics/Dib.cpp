/*
 * Holds a device-independent bitmap as a header block with its colour table and a separate block
 * of pixel bytes, and moves it between BMP files, memory, mapped files and a canvas. Read and
 * AttachMemory pass foreign headers through CheckHeader before takeHeader derives the sizes and
 * the entry count from them, and MakePalette then reads the colours. m_header and m_bits may be
 * mere views into the file mapping held by m_mapped, so the mapping must last as long as they do.
 */
#include "graphics/Dib.h"

#include "canvas/Canvas.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/dib.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstring>

namespace graphics {

namespace {

// Larger images are refused rather than allocated: a form's picture is a
// logo or a signature, and a damaged size field must not take the memory.
constexpr qint64 kMaxImageBytes = qint64(256) << 20;
// Room for the largest info header, its bit-field masks and 256 colours.
constexpr qint64 kMaxHeaderBlock = 64 * 1024;

quint16 get16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
qint32 get32(const QByteArray& b, int at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}
void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}
void put32(QByteArray& b, int at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

// Offsets in the info header.
enum : int {
    kSize = 0,
    kWidth = 4,
    kHeight = 8,
    kPlanes = 12,
    kBitCount = 14,
    kCompression = 16,
    kSizeImage = 20,
    kClrUsed = 32,
    kClrImportant = 36,
};

// Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, which take 3 units or 12
// bytes.
qint64 rowLength(qint64 width, int bitCount)
{
    return 4 * ((width * bitCount + 31) / 32);
}

// A negative height marks a top-down image, so its absolute value counts; widening to 64 bits
// first keeps the smallest int from overflowing.
qint64 rawSize(const QByteArray& h)
{
    return rowLength(get32(h, kWidth), get16(h, kBitCount)) * qAbs(qint64(get32(h, kHeight)));
}

// A colour count of 0 means the full table of the bit depth, so 8 bits give 256 entries; 16 bits
// and more have none unless the header names some.
int entriesFor(int bitCount, int clrUsed, int previous)
{
    if (clrUsed != 0)
        return clrUsed;
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16:
    case 24:
    case 32: return 0;
    default: return previous;
    }
}

qint64 imageSize(const QByteArray& h)
{
    // Read as unsigned, so that a damaged value turns out huge and fails the size limit instead of
    // going negative. Zero is replaced by the padded row length times the height.
    const qint64 given = quint32(get32(h, kSizeImage));
    return given != 0 ? given : rawSize(h);
}

QString tr(unsigned id)
{
    return zor::LoadString(id);
}

void damaged(const QString& why)
{
    AfxMessageBox(zor::FormatString(IDS_DIB_DAMAGED, why), MB_OK | MB_ICONEXCLAMATION);
}

// Longer info headers (108 and 124 bytes) become the 40-byte one the rest of
// the code and the written file rely on: the colour table moves up behind it,
// the masks of a bit-field image stay directly behind it.
QByteArray normalised(const QByteArray& block)
{
    const qint32 size = get32(block, kSize);
    if (size == CDib::kInfoHeaderSize)
        return block;
    // The length must lie within the block, which CheckHeader tests before it calls this. A
    // 108-byte header with 256 colours shrinks the block from 1132 to 1064 bytes.
    QByteArray out = block.left(CDib::kInfoHeaderSize);
    put32(out, kSize, CDib::kInfoHeaderSize);
    if (get32(block, kCompression) == CDib::BitFields)
        out += block.mid(CDib::kInfoHeaderSize, 12);
    out += block.mid(size);
    return out;
}

// Entries the file keeps behind the header: the colour table, or the three
// masks of a bit-field image so that they are written back.
int tableEntries(const QByteArray& h, int previous)
{
    const int bitCount = get16(h, kBitCount);
    // A mask is 4 bytes long like a colour, so the three masks count as entries in front of any
    // colours.
    if (get32(h, kCompression) == CDib::BitFields && (bitCount == 16 || bitCount == 32))
        return 3 + quint32(get32(h, kClrUsed));
    return entriesFor(bitCount, get32(h, kClrUsed), previous);
}

// RLE rows are bottom-up; the decoder writes only inside the raw image.
QByteArray decodeRle(const QByteArray& in, int width, int height, int bitCount)
{
    const qint64 row = rowLength(width, bitCount);
    // Starts out as zeros, so pixels that the stream skips or does not reach keep colour 0.
    QByteArray out(row * height, '\0');
    auto set = [&](qint64 x, qint64 y, int value) {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        char* p = out.data() + y * row;
        if (bitCount == 8) {
            p[x] = char(value);
        } else {
            char& b = p[x / 2];
            b = (x % 2 == 0) ? char((b & 0x0f) | (value << 4)) : char((b & 0xf0) | (value & 0x0f));
        }
    };
    const auto* d = reinterpret_cast<const uchar*>(in.constData());
    const qint64 n = in.size();
    qint64 i = 0, x = 0, y = 0;
    while (i + 1 < n && y < height) {
        const int count = d[i], value = d[i + 1];
        i += 2;
        if (count > 0) {
            // A run repeats one byte; with 4 bits its two halves alternate, so 05 12 gives the
            // pixels 1 2 1 2 1.
            for (int k = 0; k < count; ++k, ++x)
                set(x, y, bitCount == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0f));
            continue;
        }
        // A count of 0 is an escape: 0 ends the row, 1 the bitmap, 2 moves on by the next two
        // bytes, and 3 or more announces that many literal pixels.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= n)
                break;
            x += d[i];
            y += d[i + 1];
            i += 2;
        } else {
            // Literal pixels fill up to an even number of bytes: 5 pixels of 4 bits take 3 bytes
            // and one of padding.
            const qint64 bytes = bitCount == 8 ? value : (value + 1) / 2;
            // The test against n stops a run that claims more pixels than the data holds.
            for (int k = 0; k < value && i + (bitCount == 8 ? k : k / 2) < n; ++k, ++x) {
                const int byte = d[i + (bitCount == 8 ? k : k / 2)];
                set(x, y, bitCount == 8 ? byte : (k % 2 == 0 ? byte >> 4 : byte & 0x0f));
            }
            i += bytes + (bytes % 2);
        }
    }
    return out;
}

int pixelAt(const char* rowStart, int x, int bitCount)
{
    const uchar b = uchar(rowStart[bitCount == 8 ? x : x / 2]);
    return bitCount == 8 ? b : (x % 2 == 0 ? b >> 4 : b & 0x0f);
}

// Runs of equal pixels, a line end after each row and the bitmap's end.
QByteArray encodeRle(const QByteArray& raw, int width, int height, int bitCount)
{
    const qint64 row = rowLength(width, bitCount);
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        const char* p = raw.constData() + y * row;
        for (int x = 0; x < width;) {
            const int value = pixelAt(p, x, bitCount);
            int run = 1;
            // The count is one byte, so a longer run is split at 255. Literal runs are not used,
            // and pixels without equal neighbours cost two bytes each.
            while (x + run < width && run < 255 && pixelAt(p, x + run, bitCount) == value)
                ++run;
            out += char(run);
            // With 4 bits the colour goes into both halves, as the decoder alternates them: 7
            // becomes 77 in hex.
            out += char(bitCount == 8 ? value : (value << 4) | value);
            x += run;
        }
        out += '\0';
        // The last row gets the end of the bitmap instead of a row end: the 8-bit pixels 5 5 5 9
        // as the only row give 03 05 01 09 00 01.
        out += char(y + 1 < height ? 0 : 1);
    }
    if (height == 0) {
        out += '\0';
        out += char(1);
    }
    return out;
}

}  // namespace

CDib::CDib() = default;

// Makes a header and a black colour table but no pixels; CreateSection adds them. The header keeps
// a negative height, while m_height is the positive count of rows.
CDib::CDib(QSize size, int bitCount)
{
    m_header = QByteArray(kInfoHeaderSize, '\0');
    m_entries = entriesFor(bitCount, 0, 0);
    put32(m_header, kSize, kInfoHeaderSize);
    put32(m_header, kWidth, size.width());
    put32(m_header, kHeight, size.height());
    put16(m_header, kPlanes, 1);
    put16(m_header, kBitCount, quint16(bitCount));
    put32(m_header, kClrUsed, m_entries);
    put32(m_header, kClrImportant, m_entries);
    m_header += QByteArray(4 * m_entries, '\0');
    m_width = size.width();
    m_height = qAbs(size.height());
    m_sizeImage = imageSize(m_header);
}

CDib::~CDib()
{
    Empty();
}

CDib::CDib(const CDib& other)
{
    *this = other;
}

CDib& CDib::operator=(const CDib& other)
{
    if (this == &other)
        return *this;
    // Empty also sets the sharing count to 0, so the copy does not take over the sharers of its
    // source.
    Empty();
    m_entries = other.m_entries;
    m_width = other.m_width;
    m_height = other.m_height;
    m_sizeImage = other.m_sizeImage;
    // Deep copies: the other may lie in a mapping that goes with it.
    m_header = QByteArray(other.m_header.constData(), other.m_header.size());
    m_bits = QByteArray(other.m_bits.constData(), other.m_bits.size());
    MakePalette();
    return *this;
}

void CDib::Empty()
{
    // The views go before the mapping they may point into is closed below.
    m_header.clear();
    m_bits.clear();
    m_palette.clear();
    m_sizeImage = 0;
    m_entries = 0;
    m_width = 0;
    m_height = 0;
    m_copies = 0;
    if (m_mapped) {
        m_mapped->close();  // unmaps
        m_mapped.reset();
    }
}

// Returns the reason for refusing a header, or an empty string when it will do. bitsAvailable is
// the number of bytes behind the header block, or negative when unknown.
QString CDib::CheckHeader(const QByteArray& h, qint64 bitsAvailable)
{
    if (h.size() < kInfoHeaderSize)
        return QStringLiteral("Der Kopf ist kürzer als 40 Bytes.");
    const qint32 size = get32(h, kSize);
    // Tested early, since normalised cuts the block at this length.
    if (size < kInfoHeaderSize || size > h.size())
        return QStringLiteral("Die Länge des Kopfes stimmt nicht.");
    const qint32 width = get32(h, kWidth);
    const qint32 height = get32(h, kHeight);
    // Both sides are limited to 65535, which keeps the 64-bit size sums below from overflowing.
    if (width <= 0 || height == 0 || width > 0xffff || height > 0xffff || height < -0xffff)
        return QStringLiteral("Breite oder Höhe sind ungültig.");
    const int bitCount = get16(h, kBitCount);
    if (get16(h, kPlanes) != 1 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32))
        return QStringLiteral("Die Farbtiefe ist ungültig.");
    const qint32 compression = get32(h, kCompression);
    const bool known = compression == Rgb || (compression == Rle8 && bitCount == 8) ||
                       (compression == Rle4 && bitCount == 4) ||
                       (compression == BitFields && (bitCount == 16 || bitCount == 32));
    if (!known || (height < 0 && (compression == Rle8 || compression == Rle4)))
        return QStringLiteral("Die Kompression ist unbekannt.");
    if (quint32(get32(h, kClrUsed)) > 256)
        return QStringLiteral("Die Farbtabelle ist zu groß.");
    const QByteArray n = normalised(h);
    // Measured on the shortened header: 8 bits with a colour count of 0 need 40 + 4 * 256 = 1064
    // bytes.
    if (kInfoHeaderSize + 4 * qint64(tableEntries(n, 0)) > n.size())
        return QStringLiteral("Die Farbtabelle reicht über den Kopf hinaus.");
    const qint64 raw = rawSize(n);
    const qint64 image = imageSize(n);
    if (raw > kMaxImageBytes || image > kMaxImageBytes)
        return QStringLiteral("Das Bild ist zu groß.");
    if ((compression == Rgb || compression == BitFields) && image < raw)
        return QStringLiteral("Die Bilddaten sind kürzer als das Bild.");
    if (bitsAvailable >= 0 && image > bitsAvailable)
        return QStringLiteral("Die Bilddaten sind kürzer als angegeben.");
    return QString();
}

void CDib::takeHeader()
{
    m_header = normalised(m_header);
    m_width = get32(m_header, kWidth);
    m_height = qAbs(get32(m_header, kHeight));
    m_sizeImage = imageSize(m_header);
    m_entries = tableEntries(m_header, m_entries);
}

bool CDib::Read(QIODevice* file)
{
    Empty();
    if (!file)
        return false;
    const QByteArray head = file->read(kFileHeaderSize);
    if (head.size() < kFileHeaderSize) {
        AfxMessageBox(tr(IDS_DIB_READ_ERROR_SHORT), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (get16(head, 0) != 0x4D42) {
        AfxMessageBox(tr(IDS_DIB_INVALID_FILE), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const qint64 fileSize = quint32(get32(head, 2));
    const qint64 offBits = quint32(get32(head, 10));
    // Write gives an empty picture the same value for both, so it comes back here as success
    // without an image.
    if (fileSize <= offBits)
        return true;
    const qint64 block = offBits - kFileHeaderSize;
    if (block < kInfoHeaderSize || block > kMaxHeaderBlock) {
        damaged(QStringLiteral("Der Kopf ist kürzer als 40 Bytes oder zu lang."));
        return false;
    }
    QByteArray header = file->read(block);
    if (header.size() < block) {
        AfxMessageBox(tr(IDS_DIB_READ_ERROR), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A sequential device cannot tell its size; missing data is then noticed only when the pixels
    // are read.
    const qint64 available = file->isSequential() ? -1 : file->size() - file->pos();
    if (const QString why = CheckHeader(header, available); !why.isEmpty()) {
        damaged(why);
        return false;
    }
    m_header = header;
    takeHeader();
    m_bits = file->read(m_sizeImage);
    if (m_bits.size() < m_sizeImage) {
        // Drops the header already taken, so that a failed read leaves no half-filled picture.
        Empty();
        AfxMessageBox(tr(IDS_DIB_READ_ERROR), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    MakePalette();
    return true;
}

QByteArray CDib::FileBytes() const
{
    if (m_header.isEmpty())
        return QByteArray();
    QByteArray out(kFileHeaderSize, '\0');
    // Masks count as entries here. With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    const int table = 4 * m_entries;
    put16(out, 0, 0x4D42);
    put32(out, 2, qint32(m_sizeImage + table + kFileHeaderSize + kInfoHeaderSize));
    put32(out, 10, table + kFileHeaderSize + kInfoHeaderSize);
    // Anything the source had between the table and the pixels is left out, so the offset written
    // above holds.
    out += m_header.left(kInfoHeaderSize + table);
    out += m_bits;
    return out;
}

bool CDib::Write(QIODevice* file) const
{
    QByteArray bytes = FileBytes();
    if (bytes.isEmpty()) {
        // No header: the file header alone, as an empty image.
        bytes = QByteArray(kFileHeaderSize, '\0');
        put16(bytes, 0, 0x4D42);
        put32(bytes, 2, kFileHeaderSize + kInfoHeaderSize);
        put32(bytes, 10, kFileHeaderSize + kInfoHeaderSize);
    }
    if (!file || file->write(bytes) != bytes.size()) {
        AfxMessageBox(tr(IDS_DIB_WRITE_ERROR), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CDib::Draw(zor::canvas::ICanvas& canvas, QPoint origin, QSize size) const
{
    if (m_header.isEmpty())
        return false;
    canvas.DrawBitmap(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height(),
                      zor::canvas::Bitmap{QString(), FileBytes()});
    return true;
}

bool CDib::DrawTurned(zor::canvas::ICanvas& canvas, QPoint centre, QSize size, double degrees) const
{
    if (m_header.isEmpty())
        return false;
    canvas.TurnedBitmap(centre, size, degrees, zor::canvas::Bitmap{QString(), FileBytes()});
    return true;
}

QSize CDib::GetDimensions() const
{
    return m_header.isEmpty() ? QSize(0, 0) : QSize(m_width, m_height);
}

int CDib::BitCount() const
{
    return m_header.isEmpty() ? 0 : get16(m_header, kBitCount);
}

int CDib::CompressionKind() const
{
    return m_header.isEmpty() ? Rgb : get32(m_header, kCompression);
}

int CDib::StoredHeight() const
{
    return m_header.isEmpty() ? 0 : get32(m_header, kHeight);
}

bool CDib::MakePalette()
{
    m_palette.clear();
    // A bit-field image has its masks where the colours would be, so it gets no palette; false is
    // no error here.
    const bool bitFields = CompressionKind() == BitFields;
    if (m_header.isEmpty() || m_entries == 0 || bitFields)
        return false;
    const int count = qMin<qint64>(m_entries, (m_header.size() - kInfoHeaderSize) / 4);
    for (int i = 0; i < count; ++i) {
        const auto* q = reinterpret_cast<const uchar*>(m_header.constData() + kInfoHeaderSize + 4 * i);
        // The table stores blue, green, red and an unused byte: 10 20 30 00 in hex becomes
        // ff302010, fully opaque.
        m_palette << (0xff000000u | quint32(q[2]) << 16 | quint32(q[1]) << 8 | q[0]);
    }
    return true;
}

bool CDib::CreateSection()
{
    // Only for a picture with a header and no pixels yet; existing ones are not overwritten.
    if (m_header.isEmpty() || !m_bits.isEmpty() || m_sizeImage <= 0 || m_sizeImage > kMaxImageBytes)
        return false;
    m_bits = QByteArray(m_sizeImage, '\0');
    return true;
}

QByteArray CDib::rawRows() const
{
    const int bits = BitCount();
    const int kind = CompressionKind();
    if (kind == Rle8 || kind == Rle4)
        return decodeRle(m_bits, m_width, m_height, bits);
    return m_bits.left(rowLength(m_width, bits) * m_height);
}

bool CDib::Compress(bool compress)
{
    const int bits = BitCount();
    if (m_header.isEmpty() || (bits != 4 && bits != 8) || m_sizeImage == 0 || m_bits.isEmpty())
        return false;
    if (compress && StoredHeight() < 0) {
        // RLE images are bottom-up only.
        AfxMessageBox(tr(IDS_DIB_CANNOT_COMPRESS), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const QByteArray raw = rawRows();
    QByteArray header = m_header;
    QByteArray newBits;
    if (compress) {
        newBits = encodeRle(raw, m_width, m_height, bits);
        put32(header, kCompression, bits == 4 ? Rle4 : Rle8);
    } else {
        newBits = raw;
        put32(header, kCompression, Rgb);
    }
    // takeHeader takes m_sizeImage from this field, so it must hold the new length before that
    // call.
    put32(header, kSizeImage, qint32(newBits.size()));
    const int entries = m_entries;
    Empty();
    m_header = header;
    m_entries = entries;
    takeHeader();
    m_bits = newBits;
    MakePalette();
    return true;
}

// Takes a bitmap without a file header: 40 bytes, table, pixels. With own false the pixels are not
// copied, and the caller must keep the memory alive as long as this object uses it.
bool CDib::AttachMemory(const char* packed, qint64 size, bool own)
{
    Empty();
    if (!packed || size < kInfoHeaderSize)
        return false;
    const QByteArray view = QByteArray::fromRawData(packed, qMin<qint64>(size, kMaxHeaderBlock));
    // The colour table lies behind the 40 bytes, the bits behind the table.
    const qint32 headerSize = get32(view, kSize);
    const int entries = tableEntries(view, 0);
    // This is where the pixels start; a table that runs past the memory is cut short by qMin below
    // and then fails in CheckHeader.
    const qint64 block = qint64(headerSize) + 4 * qint64(entries);
    const QString why = headerSize != kInfoHeaderSize
                            ? QStringLiteral("Die Länge des Kopfes stimmt nicht.")
                            : CheckHeader(QByteArray::fromRawData(packed, qMin(block, size)), size - block);
    if (!why.isEmpty()) {
        damaged(why);
        return false;
    }
    m_header = own ? QByteArray(packed, block) : QByteArray::fromRawData(packed, block);
    takeHeader();
    m_bits = own ? QByteArray(packed + block, m_sizeImage) : QByteArray::fromRawData(packed + block, m_sizeImage);
    MakePalette();
    return true;
}

bool CDib::AttachMapFile(const QString& path, bool share)
{
    Q_UNUSED(share);  // files are always shared for reading here
    Empty();
    auto file = std::make_unique<QFile>(path);
    uchar* view = nullptr;
    if (file->open(QIODevice::ReadOnly) && file->size() > 0)
        view = file->map(0, file->size());
    if (!view) {
        AfxMessageBox(tr(IDS_DIB_EMPTY_FILE), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const qint64 size = file->size();
    if (size < kFileHeaderSize || std::memcmp(view, "BM", 2) != 0) {
        AfxMessageBox(tr(IDS_DIB_INVALID_FILE), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // AttachMemory empties the object first, which would close m_mapped; the file is therefore
    // handed over only after it succeeds. On failure the local file ends the mapping.
    if (!AttachMemory(reinterpret_cast<const char*>(view) + kFileHeaderSize, size - kFileHeaderSize, false))
        return false;
    m_mapped = std::move(file);
    return true;
}

bool CDib::CopyToMapFile(const QString& path)
{
    const QByteArray bytes = FileBytes();
    if (bytes.isEmpty())
        return false;
    auto file = std::make_unique<QFile>(path);
    uchar* view = nullptr;
    // Flushed before mapping, because the mapping needs the bytes in the file, not in the write
    // buffer.
    if (file->open(QIODevice::ReadWrite | QIODevice::Truncate) && file->write(bytes) == bytes.size() && file->flush())
        view = file->map(0, bytes.size());
    if (!view) {
        AfxMessageBox(tr(IDS_DIB_WRITE_ERROR), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Empty();
    if (!AttachMemory(reinterpret_cast<const char*>(view) + kFileHeaderSize, bytes.size() - kFileHeaderSize, false))
        return false;
    m_mapped = std::move(file);
    return true;
}

// Counts down as well as answers, so it is to be asked once per owner that lets go. With m_copies
// at 2, two calls return false and the third returns true, so the last owner deletes.
bool CDib::CanBeDestroyed()
{
    if (m_copies > 0) {
        --m_copies;
        return false;
    }
    return true;
}

}  // namespace graphics
