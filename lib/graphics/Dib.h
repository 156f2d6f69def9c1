#pragma once
// CDib: one BMP image (info header, colour table, pixel bits) as bitmap
// objects of forms keep it. Reads and writes the BMP file format, compresses
// 4- and 8-bit images to RLE and back, and draws stretched through the
// canvas, which decodes the BMP bytes. Core code: no Qt Gui here.
//
// Every header field is checked against the bytes that are there before the
// image is taken, so a damaged file is refused and nothing reads past it.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

namespace zor::canvas {
class ICanvas;
}
class QFile;
class QIODevice;

namespace graphics {

class CDib
{
public:
    // Compression values of the info header.
    enum Compression {
        Rgb = 0,
        Rle8 = 1,
        Rle4 = 2,
        BitFields = 3,
    };
    static constexpr int kInfoHeaderSize = 40;
    static constexpr int kFileHeaderSize = 14;

    CDib();
    // A header of its own for a size and bit count; no bits yet (CreateSection).
    CDib(QSize size, int bitCount);
    virtual ~CDib();
    CDib(const CDib& other);
    // Copies header, colour table and bits; the copy owns them.
    CDib& operator=(const CDib& other);

    void Empty();

    // The BMP file format. A short, foreign or damaged file shows its
    // message and leaves the image empty.
    bool Read(QIODevice* file);
    bool Write(QIODevice* file) const;
    // The BMP file as Write writes it (empty without a header).
    QByteArray FileBytes() const;

    // The whole image stretched into the rectangle at origin with size
    // (canvas coordinates). False without a header.
    bool Draw(zor::canvas::ICanvas& canvas, QPoint origin, QSize size) const;
    // Stretched to size about centre and turned by degrees counter-clockwise
    // on the page. False without a header.
    bool DrawTurned(zor::canvas::ICanvas& canvas, QPoint centre, QSize size, double degrees) const;

    QSize GetDimensions() const;
    qint64 GetSizeImage() const { return m_sizeImage; }
    int GetSizeHeader() const { return kInfoHeaderSize + 4 * m_entries; }
    int ColourEntries() const { return m_entries; }
    int BitCount() const;
    int CompressionKind() const;
    // The header's height as stored (negative for a top-down image).
    int StoredHeight() const;
    const QByteArray& Bits() const { return m_bits; }

    // A palette from the colour table (0xffRRGGBB per entry); false without one.
    bool MakePalette();
    const QList<quint32>& Palette() const { return m_palette; }

    // Zeroed bits for a header made by the sized constructor; false when
    // there is no header or there are bits already.
    bool CreateSection();

    // RLE4/RLE8 and back, for 4- and 8-bit bottom-up images; the image is
    // unchanged when that cannot be done.
    bool Compress(bool compress);

    // A packed image (info header, colour table, bits) in memory; with own
    // the bytes are copied, else they must outlive the image.
    bool AttachMemory(const char* packed, qint64 size, bool own);
    // A BMP file mapped read-only; the mapping lives until Empty.
    bool AttachMapFile(const QString& path, bool share);
    // Writes the image to a new BMP file and goes on from its mapping.
    bool CopyToMapFile(const QString& path);

    // Shared use by copied bitmap objects: the owner that lets go deletes
    // the image only when CanBeDestroyed says so.
    bool CanBeDestroyed();
    void HasBeenCopied() { ++m_copies; }

    // Why a header block cannot be taken ("" when it can); bitsAvailable
    // is how many pixel bytes follow it (-1: not known yet).
    static QString CheckHeader(const QByteArray& header, qint64 bitsAvailable);

private:
    void takeHeader();
    QByteArray rawRows() const;

    QByteArray m_header;  // info header, colour table and whatever else the file's block held
    QByteArray m_bits;
    QList<quint32> m_palette;
    qint64 m_sizeImage = 0;
    int m_entries = 0;
    int m_width = 0;
    int m_height = 0;
    int m_copies = 0;
    std::unique_ptr<QFile> m_mapped;
};

}  // namespace graphics
