#pragma once
// What an interface file must be before anything of it is read into a
// tournament: small enough to be read whole (the size is asked before the
// file is read), every tag and every text between tags of a sane length,
// written in an encoding the readers know (UTF-8, ISO-8859-1, windows-1252;
// the bytes come back as UTF-8), and whole: every element that is opened is
// closed again, down to the end of the tournament. A download cut short or a
// hostile file is thus refused before a single row is written.

#include <QByteArray>
#include <QString>

class CXmlFileCheck
{
public:
    // The largest file read (the federation's largest tournaments stay far below).
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
    // The longest tag (with all its attributes) or text between two tags.
    static constexpr qsizetype kMaxTagBytes = 64 * 1024;

    enum class Problem {
        None,
        Unreadable,       // the file cannot be opened (told with the system's text)
        TooLarge,         // above kMaxFileBytes
        UnknownEncoding,  // declared in an encoding the readers do not know
        TagTooLong,       // a tag or a text above kMaxTagBytes
        Incomplete        // cut short, or its elements do not close in order
    };

    // The file's bytes as UTF-8: its size asked first, then read and, when
    // it declares ISO-8859-1 or windows-1252, converted.
    Problem Read(const QString& path, QByteArray& utf8);
    // Whether the bytes (UTF-8) form whole elements of sane length.
    Problem CheckElements(const QByteArray& utf8);
    // Read, then CheckElements.
    Problem ReadWhole(const QString& path, QByteArray& utf8);

    // The problem told to the user (the file's name, encoding, line as they apply).
    void Tell(Problem problem) const;

    // The encoding a file's declaration names ("ISO-8859-1"); empty when none.
    static QString DeclaredEncoding(const QByteArray& bytes);
    // The bytes in UTF-8; false for an encoding the readers do not know.
    static bool ToUtf8(const QByteArray& bytes, const QString& encoding, QByteArray& utf8);

private:
    QString m_path;
    qint64 m_size = 0;
    QString m_encoding;
    int m_line = 0;
};
