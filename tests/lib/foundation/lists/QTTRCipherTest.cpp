#include "foundation/lists/QTTRCipher.h"

#include <gtest/gtest.h>

// Known answers of the ChaCha20 block function (RFC 8439, sections 2.4.2 and A.2).
TEST(QTTRCipher, ChaCha20KnownAnswers)
{
    unsigned char key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<unsigned char>(i);
    const unsigned char nonce[12] = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
    QByteArray text("Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, "
                    "sunscreen would be it.");
    CQTTRCipher::ChaCha20Xor(key, nonce, 1, text.data(), text.size());
    EXPECT_EQ(text.toHex(),
              QByteArray("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dabcd62b35"
                         "71639d624e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793"
                         "7365af90bbf74a35be6b40b8eedf2785e42874d"));

    const unsigned char zeroKey[32] = {};
    const unsigned char zeroNonce[12] = {};
    QByteArray zeros(64, '\0');
    CQTTRCipher::ChaCha20Xor(zeroKey, zeroNonce, 0, zeros.data(), zeros.size());
    EXPECT_EQ(zeros.toHex(), QByteArray("76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7da41597c5157488d"
                                        "7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586"));
}

TEST(QTTRCipher, EveryLengthDecipheredBack)
{
    for (int size : {0, 1, 63, 64, 65, 1000}) {
        QByteArray plain(size, '\0');
        for (int i = 0; i < size; ++i)
            plain[i] = char(i * 31);
        QByteArray back;
        ASSERT_EQ(CQTTRCipher::Decipher(CQTTRCipher::Encipher(plain, QStringLiteral("k")), QStringLiteral("k"), back),
                  CQTTRCipher::Status::Ok);
        EXPECT_EQ(back, plain) << size;
    }
}
