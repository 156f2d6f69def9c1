#pragma once
// The place ("city") part of club names and the likeness of two spellings of
// a name. The clubs record set offers these as its own static services; they
// live here so that the reference lists can use them without the database.
//
// Five word lists steer the place search. Each is a text file, one entry per
// line, named by the machine-wide value of the same name; without such a value
// the list shipped in res/lists is used. The lists are the program's: read
// once, at their first use, and kept until DestroyCityNames or the program's end.

#include <QString>
#include <QStringList>

#include <memory>

class CCityNames
{
public:
    // How SearchCityName compares the text with each entry, in list order.
    enum SearchMode {
        kEquals = 0,      // equal (case-sensitive)
        kKnownPlace = 1,  // text begins with the entry (any case); up to 2 letters more
                          // give the entry's spelling, more end the search
        kEndsWith = 2,    // text ends with the entry (case-sensitive)
        kContains = 3,    // text contains the entry (case-sensitive)
        kReplace = 4,     // "word;place": the word gives the place; an entry
                          // without ";" ends the search
    };

    // Appends the lines of the file that the machine-wide value names to the
    // list, creating the list when there is none. False when there is no file
    // to read or it cannot be opened (shown with the system's error text); the
    // list then stays as it was.
    static bool ReadCityNames(const QString& valueName, std::unique_ptr<QStringList>& list);
    // The file of a word list: the machine-wide value, else the shipped list.
    static QString GetCityNamesFile(const QString& valueName);

    static bool SearchCityName(QString& text, const QStringList* list, int mode);

    // Pieces between "/" and "-" that begin with a capital letter, appended to words.
    static void SeparateCityNames(const QString& text, QStringList& words);

    // The place part of a club name; the candidate words met on the way are
    // appended to words when given.
    static QString DetCityName(const QString& name, QStringList* words = nullptr);

    // Whether two names are one name with small spelling differences.
    static bool AreStringsSimilar(const QString& a, const QString& b);

    // Forgets the five lists; the next use reads them again.
    static void DestroyCityNames();

    // Letters of the 8-bit code page (windows-1252): capitals A-Z and
    // 0xC0..0xDD, small letters a-z and 0xDF..0xFF.
    static bool IsCapital(QChar c);
    static bool IsSmall(QChar c);

private:
    static void loadLists();
};
