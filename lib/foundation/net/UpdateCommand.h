#pragma once
// The "Update" message that tells the other program instances about a change
// to a tournament file: its text, its parsed form, and the comparison of the
// file it names with an open file.
//
//   Update -file "<full path>" -hint <8 hex digits> [-name <id> [-subname <id>]]

#include <QString>

class CUpdateCommand
{
public:
    struct Parsed
    {
        QString file;
        long hint = 0;
        long name = 0;
        long subname = 0;
    };

    // The text for a document's full database path and hint word. With names
    // (the hint object given), " -name" is always written and " -subname" only
    // when it is not 0.
    static QString Construct(const QString& path, long hint, bool withNames = false, long name = 0, long subname = 0);

    // Reads the options of a received text; missing or malformed ones stay 0.
    // The hint is hexadecimal (an optional "0x" is accepted); values above
    // 7FFFFFFF read as 7FFFFFFF.
    static Parsed Parse(const QString& text);

    // The file name of a path: the part after its last "\" or "/"; empty when
    // the path has neither.
    static QString FileNameOf(const QString& path);
    // Whether path names the same file as openPath: the file names are compared
    // exactly, so computers reaching the shared file by other folders match.
    static bool SameFileName(const QString& path, const QString& openPath);
};
