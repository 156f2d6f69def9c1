#include "foundation/lists/QTTRCipher.h"

#include "foundation/util/Registry.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstring>

namespace {

const char kMagic[8] = {'Z', 'Q', 'T', 'T', 'R', '\r', '\n', '\x1A'};
constexpr quint32 kVersion = 1;

inline quint32 rotl(quint32 v, int n)
{
    return (v << n) | (v >> (32 - n));
}

inline void quarterRound(quint32& a, quint32& b, quint32& c, quint32& d)
{
    a += b; d ^= a; d = rotl(d, 16);
    c += d; b ^= c; b = rotl(b, 12);
    a += b; d ^= a; d = rotl(d, 8);
    c += d; b ^= c; b = rotl(b, 7);
}

QByteArray deriveKey(const QString& keyText, const char* purpose)
{
    QByteArray material = keyText.toUtf8();
    material.append('\0');
    material.append(purpose);
    return QCryptographicHash::hash(material, QCryptographicHash::Blake2b_256);
}

QByteArray checkSum(const char* data, qsizetype size, const QByteArray& macKey)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Blake2b_256, macKey);
    mac.addData(data, size);
    return mac.result();
}

}  // namespace

QString CQTTRCipher::KeyText()
{
    CRegistry reg;
    const QString key = reg.RegGetString(QString::fromLatin1(kKeyValueName), QString());
    return key.isEmpty() ? QString::fromLatin1(kDefaultKey) : key;
}

void CQTTRCipher::ChaCha20Xor(const unsigned char key[32], const unsigned char nonce[12], quint32 counter,
                              char* data, qsizetype size)
{
    quint32 input[16];
    input[0] = 0x61707865;
    input[1] = 0x3320646e;
    input[2] = 0x79622d32;
    input[3] = 0x6b206574;
    for (int i = 0; i < 8; ++i)
        input[4 + i] = qFromLittleEndian<quint32>(key + 4 * i);
    input[12] = counter;
    for (int i = 0; i < 3; ++i)
        input[13 + i] = qFromLittleEndian<quint32>(nonce + 4 * i);

    for (qsizetype offset = 0; offset < size; offset += 64) {
        quint32 x[16];
        std::memcpy(x, input, sizeof x);
        for (int round = 0; round < 10; ++round) {
            quarterRound(x[0], x[4], x[8], x[12]);
            quarterRound(x[1], x[5], x[9], x[13]);
            quarterRound(x[2], x[6], x[10], x[14]);
            quarterRound(x[3], x[7], x[11], x[15]);
            quarterRound(x[0], x[5], x[10], x[15]);
            quarterRound(x[1], x[6], x[11], x[12]);
            quarterRound(x[2], x[7], x[8], x[13]);
            quarterRound(x[3], x[4], x[9], x[14]);
        }
        unsigned char stream[64];
        for (int i = 0; i < 16; ++i)
            qToLittleEndian<quint32>(x[i] + input[i], stream + 4 * i);
        char* block = data + offset;
        if (size - offset >= 64) {
            for (int i = 0; i < 64; i += 8) {
                quint64 d, s;
                std::memcpy(&d, block + i, 8);
                std::memcpy(&s, stream + i, 8);
                d ^= s;
                std::memcpy(block + i, &d, 8);
            }
        } else {
            for (qsizetype i = 0; i < size - offset; ++i)
                block[i] ^= char(stream[i]);
        }
        ++input[12];
    }
}

QByteArray CQTTRCipher::Encipher(const QByteArray& plain, const QString& keyText)
{
    const QByteArray encKey = deriveKey(keyText, "cipher");
    const QByteArray macKey = deriveKey(keyText, "checksum");

    QByteArray out;
    out.reserve(kHeaderSize + plain.size() + kTagSize);
    out.append(kMagic, sizeof kMagic);
    unsigned char word[8];
    qToLittleEndian<quint32>(kVersion, word);
    out.append(reinterpret_cast<const char*>(word), 4);
    quint32 nonce[3];
    QRandomGenerator::system()->fillRange(nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    qToLittleEndian<quint64>(quint64(plain.size()), word);
    out.append(reinterpret_cast<const char*>(word), 8);
    out.append(plain);
    ChaCha20Xor(reinterpret_cast<const unsigned char*>(encKey.constData()),
                reinterpret_cast<const unsigned char*>(nonce), 0, out.data() + kHeaderSize, plain.size());
    out.append(checkSum(out.constData(), out.size(), macKey));
    return out;
}

CQTTRCipher::Status CQTTRCipher::Decipher(const QByteArray& file, const QString& keyText, QByteArray& plain)
{
    // Every length is checked against the bytes really there before it is used.
    if (file.size() < qsizetype(sizeof kMagic) || std::memcmp(file.constData(), kMagic, sizeof kMagic) != 0)
        return Status::NotEnciphered;
    if (file.size() < kHeaderSize + kTagSize)
        return Status::Truncated;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    if (qFromLittleEndian<quint32>(bytes + 8) != kVersion)
        return Status::UnknownVersion;
    const quint64 length = qFromLittleEndian<quint64>(bytes + 24);
    if (length != quint64(file.size() - kHeaderSize - kTagSize))
        return Status::Truncated;

    const QByteArray macKey = deriveKey(keyText, "checksum");
    const QByteArray expected = checkSum(file.constData(), file.size() - kTagSize, macKey);
    const char* tag = file.constData() + file.size() - kTagSize;
    unsigned char diff = 0;
    for (int i = 0; i < kTagSize; ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ tag[i]);
    if (diff != 0)
        return Status::BadCheckSum;

    const QByteArray encKey = deriveKey(keyText, "cipher");
    plain = file.mid(kHeaderSize, qsizetype(length));
    ChaCha20Xor(reinterpret_cast<const unsigned char*>(encKey.constData()), bytes + 12, 0, plain.data(),
                plain.size());
    return Status::Ok;
}
