#pragma once
// The class library's binary archive as the form files (".urk", ".qit") need
// it: little-endian integers and IEEE doubles, strings with the one-, three-
// or seven-byte length prefix (the 8-bit Windows code page, or UTF-16 after
// the marker 0xFF 0xFFFE), and the 16/32-bit counts of stored arrays. Files
// written on Windows read here byte for byte, and what is stored here reads
// there.
//
// An archive works on bytes in memory: a loading one over the bytes it is
// given, a storing one into its own buffer (Buffer()). A read that would go
// past the end throws CArchiveException(endOfFile) and reads nothing; a read
// on a storing archive or a write on a loading one throws readOnly/writeOnly.
//
//   CArchive ar(CArchive::load, fileBytes);
//   qint32 version = 0;
//   ar >> version;            // throws on short input
//   const QString name = ar.ReadString();

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

class CArchiveException : public std::exception
{
public:
    // The class library's causes, in its order.
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    CArchiveException(Cause cause, qint64 position);
    const char* what() const noexcept override { return m_what.constData(); }

    Cause m_cause = none;
    qint64 m_position = 0;  // byte offset where the failing operation began

private:
    QByteArray m_what;
};

class CArchive
{
public:
    enum Mode { store = 0, load = 1 };

    explicit CArchive(Mode mode, const QByteArray& bytes = QByteArray());

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    // A storing archive's bytes so far; a loading archive's input.
    const QByteArray& Buffer() const { return m_bytes; }
    qint64 Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

    void Write(const void* data, qsizetype size);
    // Reads exactly size bytes or throws endOfFile without consuming any.
    void Read(void* data, qsizetype size);

    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(float v);
    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::int16_t& v);
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(float& v);

    // 8-bit string (windows-1252); characters the code page lacks become '?'.
    void WriteString(const QString& text);
    // Either string form; a length beyond the remaining input is refused
    // before anything is allocated.
    QString ReadString();

    // Element counts of stored arrays: 16 bits, or 0xFFFF and 32 bits.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();

private:
    void need(qsizetype size, qint64 at) const;
    void mustStore() const;
    void mustLoad() const;
    template <class T> void put(T v);
    template <class T> T take();
    std::uint64_t readStringLength(bool& utf16);

    Mode m_mode;
    QByteArray m_bytes;
    qint64 m_pos = 0;
};
