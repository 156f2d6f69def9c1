/*
 * Seals list texts into authenticated files and opens them again, with keys derived from a key
 * text. Encipher builds header, enciphered text and tag in one buffer. Decipher hands a copy to
 * DecipherInPlace, which checks mark, version and length before the tag and sends version 1 files
 * down a path of their own. Both directions must use the same key text, purpose string and
 * offsets, or the tag will not match.
 */
#include "foundation/lists/QTTRCipher.h"

#include "foundation/util/Registry.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace {

const char kMagic[8] = {'Z', 'Q', 'T', 'T', 'R', '\r', '\n', '\x1A'};
constexpr int kMagicSize = 8;
// 8 bytes of mark, 4 of version and 24 of nonce come first: 8 + 4 + 24 = 36. The length takes 8
// more and ends the header at 44.
constexpr int kLengthOffset = 36;

// The first version: 12-byte nonce, HMAC-BLAKE2b-256 after the text.
constexpr quint32 kVersion1 = 1;
// 8 + 4 + 12 + 8 = 32, so in this version the nonce starts at 12 and the length at 24.
constexpr int kHeaderSize1 = 32;
constexpr int kTagSize1 = 32;

// Ties the sizes in the class to those of libsodium, so that a mismatch stops the build instead of
// shifting the offsets.
static_assert(CQTTRCipher::kTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(CQTTRCipher::kHeaderSize == kMagicSize + 4 + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + 8);

void initSodium()
{
    // Safe to call more than once and from several threads.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

// Hashes the key text, a zero byte and the purpose into 32 bytes. Different purposes give separate
// keys from one text, and the zero byte marks where the text ends. Changing a purpose string makes
// the files written with it unreadable.
QByteArray deriveKey(const QString& keyText, const char* purpose)
{
    QByteArray material = keyText.toUtf8();
    material.append('\0');
    material.append(purpose);
    QByteArray key(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()),
                       reinterpret_cast<const unsigned char*>(material.constData()), size_t(material.size()), nullptr,
                       0);
    return key;
}

// The tag covers header and enciphered text and is checked before anything is deciphered, so plain
// stays untouched on failure.
CQTTRCipher::Status decipherVersion1(const QByteArray& file, const QString& keyText, QByteArray& plain)
{
    if (file.size() < kHeaderSize1 + kTagSize1)
        return CQTTRCipher::Status::Truncated;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    const quint64 length = qFromLittleEndian<quint64>(bytes + 24);
    // The size test above keeps this difference from going below zero. A file of 100 bytes must
    // state a length of 100 - 32 - 32 = 36.
    if (length != quint64(file.size() - kHeaderSize1 - kTagSize1))
        return CQTTRCipher::Status::Truncated;
    QMessageAuthenticationCode mac(QCryptographicHash::Blake2b_256, deriveKey(keyText, "checksum"));
    mac.addData(file.constData(), file.size() - kTagSize1);
    const QByteArray expected = mac.result();
    // Compares in constant time, so the duration does not tell how many bytes agree.
    if (sodium_memcmp(expected.constData(), file.constData() + file.size() - kTagSize1, kTagSize1) != 0)
        return CQTTRCipher::Status::BadCheckSum;
    const QByteArray key = deriveKey(keyText, "cipher");
    plain = file.mid(kHeaderSize1, qsizetype(length));
    CQTTRCipher::ChaCha20Xor(reinterpret_cast<const unsigned char*>(key.constData()), bytes + 12, 0, plain.data(),
                             plain.size());
    return CQTTRCipher::Status::Ok;
}

}  // namespace

QString CQTTRCipher::KeyText()
{
    CRegistry reg;
    const QString key = reg.RegGetString(QString::fromLatin1(kKeyValueName), QString());
    return key.isEmpty() ? QString::fromLatin1(kDefaultKey) : key;
}

// Works in place. A second call with the same key, nonce and counter restores the data, so the
// function serves both directions.
void CQTTRCipher::ChaCha20Xor(const unsigned char key[32], const unsigned char nonce[12], quint32 counter, char* data,
                              qsizetype size)
{
    initSodium();
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    crypto_stream_chacha20_ietf_xor_ic(bytes, bytes, static_cast<unsigned long long>(size), nonce, counter, key);
}

QByteArray CQTTRCipher::Encipher(const QByteArray& plain, const QString& keyText)
{
    initSodium();
    const QByteArray key = deriveKey(keyText, "xchacha20poly1305");
    // A text of 100 bytes gives 44 + 100 + 16 = 160 bytes; an empty text still gives a valid file
    // of 60.
    QByteArray out(kHeaderSize + plain.size() + kTagSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(bytes, kMagic, kMagicSize);
    qToLittleEndian<quint32>(quint32(kVersion), bytes + kMagicSize);
    // A nonce must not repeat under one key. With 24 random bytes a repeat is so unlikely that no
    // counter has to be kept.
    randombytes_buf(bytes + kMagicSize + 4, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    qToLittleEndian<quint64>(quint64(plain.size()), bytes + kLengthOffset);
    unsigned long long written = 0;
    // The whole header goes in as additional data, so version, nonce and length must be in place
    // before this call. The tag is appended to the enciphered text.
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        bytes + kHeaderSize, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
        static_cast<unsigned long long>(plain.size()), bytes, kHeaderSize, nullptr, bytes + kMagicSize + 4,
        reinterpret_cast<const unsigned char*>(key.constData()));
    Q_ASSERT(written == static_cast<unsigned long long>(plain.size() + kTagSize));
    return out;
}

CQTTRCipher::Status CQTTRCipher::Decipher(const QByteArray& file, const QString& keyText, QByteArray& plain)
{
    QByteArray work = file;  // shares the bytes until deciphering writes
    const Status status = DecipherInPlace(work, keyText);
    if (status == Status::Ok)
        plain = work;
    return status;
}

CQTTRCipher::Status CQTTRCipher::DecipherInPlace(QByteArray& file, const QString& keyText)
{
    initSodium();
    // Every length is checked against the bytes really there before it is used.
    if (file.size() < kMagicSize || std::memcmp(file.constData(), kMagic, kMagicSize) != 0)
        return Status::NotEnciphered;
    if (file.size() < kMagicSize + 4)
        return Status::Truncated;
    const quint32 version = qFromLittleEndian<quint32>(file.constData() + kMagicSize);
    if (version == kVersion1) {
        // Version 1 needs a second buffer; file is replaced only when the tag was right.
        QByteArray plain;
        const Status status = decipherVersion1(file, keyText, plain);
        if (status == Status::Ok)
            file = plain;
        return status;
    }
    if (version != quint32(kVersion))
        return Status::UnknownVersion;
    if (file.size() < kHeaderSize + kTagSize)
        return Status::Truncated;
    const quint64 length = qFromLittleEndian<quint64>(file.constData() + kLengthOffset);
    // The comparison is made in unsigned 64 bits, so an absurdly large stated length is refused
    // here, before it is narrowed for truncate below.
    if (length != quint64(file.size() - kHeaderSize - kTagSize))
        return Status::Truncated;

    const QByteArray key = deriveKey(keyText, "xchacha20poly1305");
    // The text is deciphered where it stands (the tag is checked first, so a
    // damaged file is refused before anything is written); no second buffer.
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    // The non-const data() has detached the array from its other holders, so Decipher's input
    // keeps its bytes. The tag stands right behind the text, at text + length.
    unsigned char* text = bytes + kHeaderSize;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
            text, nullptr, text, static_cast<unsigned long long>(length), text + length, bytes, kHeaderSize,
            bytes + kMagicSize + 4, reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return Status::BadCheckSum;
    file.truncate(kHeaderSize + qsizetype(length));
    file.remove(0, kHeaderSize);  // moves the start, copies nothing
    return Status::Ok;
}
