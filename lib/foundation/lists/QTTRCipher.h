#pragma once
// The enciphered form of Q-TTR lists (".qttr"): the plain list text sealed
// with libsodium's XChaCha20-Poly1305 (IETF) authenticated encryption, the
// header being its additional data, so a damaged, cut or foreign file is
// recognised before anything of it is used.
//
// Layout (numbers little-endian):
//   8 bytes  "ZQTTR\r\n\x1A"  (the CR LF and ^Z show a file mangled as text)
//   4 bytes  format version, 2
//  24 bytes  nonce, random per file
//   8 bytes  length n of the plain text
//   n bytes  enciphered text (windows-1252 lines ending in CR LF)
//  16 bytes  Poly1305 tag over header and enciphered text
//
// Version 1 files (ChaCha20 with a 12-byte nonce, then HMAC-BLAKE2b-256 of
// 32 bytes over everything before it) are still read; every file is written
// as version 2.
//
// The key text is the machine-wide value "QTTRListKey" below the product key;
// without it the built-in text applies. The keys are derived from it.

#include <QByteArray>
#include <QString>

class CQTTRCipher
{
public:
    enum class Status {
        Ok,
        NotEnciphered,   // no such file form
        UnknownVersion,  // a later format
        Truncated,       // shorter or longer than its header says
        BadCheckSum      // damaged or written with another key
    };

    static constexpr const char* kKeyValueName = "QTTRListKey";
    static constexpr const char* kDefaultKey = "Zor2020 Q-TTR-Liste";
    static constexpr int kVersion = 2;
    static constexpr int kHeaderSize = 44;
    static constexpr int kTagSize = 16;

    // The key text in use: the machine-wide setting, else the built-in text.
    static QString KeyText();
    static QByteArray Encipher(const QByteArray& plain, const QString& keyText);
    // plain is set only when the result is Ok.
    static Status Decipher(const QByteArray& file, const QString& keyText, QByteArray& plain);
    // The same without a second buffer: on Ok file holds the plain text, else
    // its bytes are unspecified.
    static Status DecipherInPlace(QByteArray& file, const QString& keyText);

    // ChaCha20 (RFC 8439) of version 1 files: XORs the key stream starting at
    // the block counter into data.
    static void ChaCha20Xor(const unsigned char key[32], const unsigned char nonce[12], quint32 counter, char* data,
                            qsizetype size);
};
