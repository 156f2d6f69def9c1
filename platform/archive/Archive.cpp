/*
 * Stores numbers and strings in a byte buffer and reads them back in the same order, little-endian
 * on every host. The typed operators go through put and take, which end in Write and Read; there
 * the mode and the remaining bytes are checked. The buffer carries no type marks, so a reader must
 * ask for the same types in the same sequence as the writer. Failures are thrown with a byte
 * position, and a string or count that cannot be read leaves the position at its start.
 */
#include "archive/Archive.h"

#include "strings/StringUtil.h"

#include <QtEndian>

#include <cstring>

CArchiveException::CArchiveException(Cause cause, qint64 position) : m_cause(cause), m_position(position)
{
    // Indexed by the numeric value of the cause, so the order must follow the enum.
    static const char* const names[] = {"none",       "generic",   "read-only", "end of file",
                                        "write-only", "bad index", "bad class", "bad schema"};
    m_what = QByteArray("archive: ") + names[int(cause)] + " at byte " + QByteArray::number(position);
}

// A storing archive starts empty, whatever bytes are passed.
CArchive::CArchive(Mode mode, const QByteArray& bytes) : m_mode(mode), m_bytes(mode == load ? bytes : QByteArray())
{}

void CArchive::mustStore() const
{
    if (m_mode != store)
        throw CArchiveException(CArchiveException::readOnly, m_pos);
}

void CArchive::mustLoad() const
{
    if (m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly, m_pos);
}

void CArchive::need(qsizetype size, qint64 at) const
{
    // Compares with the bytes left instead of adding size to the position, so a huge size cannot
    // overflow the sum.
    if (size < 0 || m_bytes.size() - m_pos < size)
        throw CArchiveException(CArchiveException::endOfFile, at);
}

void CArchive::Write(const void* data, qsizetype size)
{
    mustStore();
    m_bytes.append(static_cast<const char*>(data), size);
    m_pos = m_bytes.size();
}

void CArchive::Read(void* data, qsizetype size)
{
    mustLoad();
    need(size, m_pos);
    if (size > 0)
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(size));
    m_pos += size;
}

template <class T> void CArchive::put(T v)
{
    unsigned char b[sizeof(T)];
    qToLittleEndian(v, b);
    Write(b, sizeof(T));
}

template <class T> T CArchive::take()
{
    unsigned char b[sizeof(T)];
    Read(b, sizeof(T));
    return qFromLittleEndian<T>(b);
}

CArchive& CArchive::operator<<(std::int32_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint32_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::int16_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint16_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint8_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(double v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(float v)
{
    put(v);
    return *this;
}
// The variable is assigned only after take has returned, so a failed read leaves it unchanged.
CArchive& CArchive::operator>>(std::int32_t& v)
{
    v = take<std::int32_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& v)
{
    v = take<std::uint32_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::int16_t& v)
{
    v = take<std::int16_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v)
{
    v = take<std::uint16_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint8_t& v)
{
    v = take<std::uint8_t>();
    return *this;
}
CArchive& CArchive::operator>>(double& v)
{
    v = take<double>();
    return *this;
}
CArchive& CArchive::operator>>(float& v)
{
    v = take<float>();
    return *this;
}

// The length counts bytes after the conversion to Windows-1252. 254 bytes need a one-byte prefix;
// 255 need 0xFF and a 16-bit length. From 65534 on the 32-bit form is used, because the reader
// takes the 16-bit value 0xFFFE as the UTF-16 marker.
void CArchive::WriteString(const QString& text)
{
    mustStore();
    const QByteArray bytes = zor::ToWindows1252(text);
    const auto n = std::uint64_t(bytes.size());
    if (n < 0xFF) {
        put(std::uint8_t(n));
    } else if (n < 0xFFFE) {
        put(std::uint8_t(0xFF));
        put(std::uint16_t(n));
    } else {
        put(std::uint8_t(0xFF));
        put(std::uint16_t(0xFFFF));
        put(std::uint32_t(n));
    }
    Write(bytes.constData(), bytes.size());
}

// Each width's highest value leads on to the next wider one. The bytes FF FE FF 05 mean the marker
// followed by a length of 5, counted in 16-bit units.
std::uint64_t CArchive::readStringLength(bool& utf16)
{
    const auto b = take<std::uint8_t>();
    if (b < 0xFF)
        return b;
    const auto w = take<std::uint16_t>();
    if (w == 0xFFFE) {
        // The UTF-16 marker comes once, before a length prefix of its own.
        if (utf16)
            throw CArchiveException(CArchiveException::genericException, m_pos - 2);
        utf16 = true;
        return readStringLength(utf16);
    }
    if (w < 0xFFFF)
        return w;
    const auto d = take<std::uint32_t>();
    if (d < 0xFFFFFFFFu)
        return d;
    return take<std::uint64_t>();
}

QString CArchive::ReadString()
{
    mustLoad();
    const qint64 start = m_pos;
    try {
        bool utf16 = false;
        const std::uint64_t n = readStringLength(utf16);
        const std::uint64_t bytes = utf16 ? n * 2 : n;
        // The first test also covers the doubling: a length so large that n * 2 wraps round is
        // already greater than the buffer. It runs before the string is allocated.
        if (n > std::uint64_t(m_bytes.size()) || bytes > std::uint64_t(m_bytes.size() - m_pos))
            throw CArchiveException(CArchiveException::endOfFile, start);
        const char* p = m_bytes.constData() + m_pos;
        m_pos += qint64(bytes);
        if (!utf16)
            return zor::FromWindows1252(QByteArray(p, qsizetype(bytes)));
        QString s(qsizetype(n), Qt::Uninitialized);
        for (std::uint64_t i = 0; i < n; ++i)
            s[qsizetype(i)] = QChar(qFromLittleEndian<std::uint16_t>(p + 2 * i));
        return s;
    } catch (const CArchiveException& e) {
        m_pos = start;  // nothing of a refused string is consumed
        throw CArchiveException(e.m_cause, start);
    }
}

// 65534 still fits the short form; 65535 is the escape value itself and so takes six bytes.
void CArchive::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        put(std::uint16_t(count));
    } else {
        put(std::uint16_t(0xFFFF));
        put(count);
    }
}

// If the 32-bit part is cut off, the position returns to before the escape word, so the count is
// not half consumed.
std::uint32_t CArchive::ReadCount()
{
    const qint64 start = m_pos;
    try {
        const auto w = take<std::uint16_t>();
        if (w != 0xFFFF)
            return w;
        return take<std::uint32_t>();
    } catch (const CArchiveException& e) {
        m_pos = start;
        throw CArchiveException(e.m_cause, start);
    }
}
