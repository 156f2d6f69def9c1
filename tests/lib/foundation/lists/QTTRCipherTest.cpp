/*
 * Checks the sealing of byte arrays by CQTTRCipher: its keystream against published answers, the
 * way back at several lengths, the header's layout and the refusal of damaged input. Encipher
 * writes the current version, so versionOneFile builds a file of the older one field by field. The
 * refusal cases rely on the order in which Decipher judges its input: magic, version, length, and
 * the check sum last.
 */
#include "foundation/lists/QTTRCipher.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Status = CQTTRCipher::Status;

// A file of the first format, made the way that format was written.
QByteArray versionOneFile(const QByteArray& plain, const QString& keyText)
{
    // One key text yields two separate 32-byte keys: the purpose, set off by a zero byte, makes
    // the hashes differ.
    auto derive = [&keyText](const char* purpose) {
        return QCryptographicHash::hash(keyText.toUtf8() + '\0' + purpose, QCryptographicHash::Blake2b_256);
    };
    QByteArray out("ZQTTR\r\n\x1A", 8);
    unsigned char word[8];
    qToLittleEndian<quint32>(1, word);
    out.append(reinterpret_cast<const char*>(word), 4);
    const QByteArray nonce("0123456789ab");
    out.append(nonce);
    qToLittleEndian<quint64>(quint64(plain.size()), word);
    // The header is now whole: 8 + 4 + 12 + 8 = 32 bytes, so the text begins at offset 32.
    out.append(reinterpret_cast<const char*>(word), 8);
    QByteArray text = plain;
    const QByteArray key = derive("cipher");
    CQTTRCipher::ChaCha20Xor(reinterpret_cast<const unsigned char*>(key.constData()),
                             reinterpret_cast<const unsigned char*>(nonce.constData()), 0, text.data(), text.size());
    out.append(text);
    // The hash is taken before append changes out, so the tag covers the header and the ciphered
    // text but not itself.
    out.append(QMessageAuthenticationCode::hash(out, derive("checksum"), QCryptographicHash::Blake2b_256));
    return out;
}

}  // namespace

// Known answers of the ChaCha20 block function (RFC 8439, sections 2.4.2 and A.2).
TEST(QTTRCipher, ChaCha20KnownAnswers)
{
    unsigned char key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<unsigned char>(i);
    const unsigned char nonce[12] = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
    QByteArray text("Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, "
                    "sunscreen would be it.");
    // The 114 bytes need two blocks, so the counter has to go on from 1 to 2 within the call.
    CQTTRCipher::ChaCha20Xor(key, nonce, 1, text.data(), text.size());
    EXPECT_EQ(
        text.toHex(),
        QByteArray("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dabcd62b35"
                   "71639d624e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793"
                   "7365af90bbf74a35be6b40b8eedf2785e42874d"));

    const unsigned char zeroKey[32] = {};
    const unsigned char zeroNonce[12] = {};
    QByteArray zeros(64, '\0');
    // Zero bytes come out as the keystream itself, here one whole block from counter 0.
    CQTTRCipher::ChaCha20Xor(zeroKey, zeroNonce, 0, zeros.data(), zeros.size());
    EXPECT_EQ(zeros.toHex(),
              QByteArray("76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7da41597c5157488d"
                         "7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586"));
}

TEST(QTTRCipher, EveryLengthDecipheredBack)
{
    // The lengths lie around the 64-byte block: nothing, one byte, one short of a block, a whole
    // block, one over, and 15 blocks with 40 bytes left.
    for (int size : {0, 1, 63, 64, 65, 1000}) {
        QByteArray plain(size, '\0');
        for (int i = 0; i < size; ++i)
            plain[i] = char(i * 31);
        const QByteArray file = CQTTRCipher::Encipher(plain, QStringLiteral("k"));
        // A plain copy would share its buffer with file, so a write into that buffer would change
        // both and go unseen.
        const QByteArray kept(file.constData(), file.size());  // a deep copy
        QByteArray back;
        ASSERT_EQ(CQTTRCipher::Decipher(file, QStringLiteral("k"), back), CQTTRCipher::Status::Ok);
        EXPECT_EQ(back, plain) << size;
        EXPECT_EQ(file, kept) << size;  // deciphering in place never writes the caller's bytes
        QByteArray inPlace = file;
        ASSERT_EQ(CQTTRCipher::DecipherInPlace(inPlace, QStringLiteral("k")), CQTTRCipher::Status::Ok);
        EXPECT_EQ(inPlace, plain) << size;
    }
}

TEST(QTTRCipher, TheHeaderNamesVersionTwoANonceAndTheLength)
{
    const QByteArray plain("Nachname;Vorname\r\n");
    const QByteArray a = CQTTRCipher::Encipher(plain, QStringLiteral("k"));
    const QByteArray b = CQTTRCipher::Encipher(plain, QStringLiteral("k"));
    ASSERT_EQ(a.size(), CQTTRCipher::kHeaderSize + plain.size() + CQTTRCipher::kTagSize);
    EXPECT_EQ(a.left(8), QByteArray("ZQTTR\r\n\x1A", 8));
    // The fields begin at 0 (magic), 8 (version), 12 (nonce, 24 bytes) and 36 (length); both
    // numbers are little-endian.
    const auto* bytes = reinterpret_cast<const unsigned char*>(a.constData());
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 8), quint32(CQTTRCipher::kVersion));
    EXPECT_EQ(qFromLittleEndian<quint64>(bytes + 36), quint64(plain.size()));
    EXPECT_NE(a.mid(12, 24), b.mid(12, 24));  // a random nonce per file
    EXPECT_FALSE(a.contains("Nachname"));
}

TEST(QTTRCipher, FilesOfTheFirstVersionAreStillRead)
{
    const QByteArray plain("Nachname;Vorname;Verein;TTR\r\nA;B;C;1\r\n");
    const QByteArray file = versionOneFile(plain, QStringLiteral("k"));
    QByteArray back;
    ASSERT_EQ(CQTTRCipher::Decipher(file, QStringLiteral("k"), back), Status::Ok);
    EXPECT_EQ(back, plain);
    QByteArray changed = file;
    // Offset 40 is the ninth byte of the ciphered text, as the older header takes 32 bytes.
    changed[40] = char(changed[40] ^ 1);
    EXPECT_EQ(CQTTRCipher::Decipher(changed, QStringLiteral("k"), back), Status::BadCheckSum);
    EXPECT_EQ(CQTTRCipher::Decipher(file, QStringLiteral("anders"), back), Status::BadCheckSum);
    // The stored length gives the missing byte away before the check sum is tried.
    EXPECT_EQ(CQTTRCipher::Decipher(file.left(file.size() - 1), QStringLiteral("k"), back), Status::Truncated);
}

TEST(QTTRCipher, ForeignCutOrChangedFilesAreRefused)
{
    const QByteArray good = CQTTRCipher::Encipher(QByteArray("A;B;C;1\r\n").repeated(20), QStringLiteral("k"));
    const qsizetype n = good.size();
    auto flipped = [&good](qsizetype at) {
        QByteArray b = good;
        b[at] = char(b[at] ^ 0x01);
        return b;
    };
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString key;
        Status status;
    };
    const QString k = QStringLiteral("k");
    // The size must match exactly, so a byte too many is Truncated as well. A flip at 36 turns the
    // length 180 (20 lines of 9 bytes) into 181, one more than the file holds, and is Truncated
    // for that reason. A flip in the nonce, the text or the tag leaves the size right and is found
    // by the check sum.
    const Case cases[] = {
        {"foreign", QByteArray("PK\x03\x04 not a list"), k, Status::NotEnciphered},
        {"magic changed", flipped(5), k, Status::NotEnciphered},
        {"cut in the version", good.left(10), k, Status::Truncated},
        {"cut in the header", good.left(CQTTRCipher::kHeaderSize - 1), k, Status::Truncated},
        {"cut in the tag", good.left(n - 1), k, Status::Truncated},
        {"tag missing", good.left(n - CQTTRCipher::kTagSize), k, Status::Truncated},
        {"one byte more", good + 'x', k, Status::Truncated},
        {"later version", flipped(8), k, Status::UnknownVersion},
        {"length changed", flipped(36), k, Status::Truncated},
        {"nonce changed", flipped(20), k, Status::BadCheckSum},
        {"text changed", flipped(CQTTRCipher::kHeaderSize), k, Status::BadCheckSum},
        {"tag changed", flipped(n - 1), k, Status::BadCheckSum},
        {"another key", good, QStringLiteral("anders"), Status::BadCheckSum},
    };
    for (const Case& c : cases) {
        // A refused file must leave the caller's array as it was, so the array starts with a known
        // content.
        QByteArray plain("unchanged");
        EXPECT_EQ(CQTTRCipher::Decipher(c.bytes, c.key, plain), c.status) << c.what;
        EXPECT_EQ(plain, QByteArray("unchanged")) << c.what;
    }
}
