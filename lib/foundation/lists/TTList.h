#pragma once
// Base of the reference lists: ";"-separated text files whose first line (the
// headline) names the columns. Records stay whole lines and are cut into fields
// when asked for, so a file loads in one pass without parsing.
//
// File form: windows-1252, CR LF written after every line, LF or CR LF read.
// Fields have no quoting; trailing white space of a field is dropped on reading.

#include "foundation/names/ClubNameRules.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <memory>

class CTTList
{
public:
    // Longest line a list file may have; a longer one marks the file as damaged.
    // Largest list file that is read at all.
    static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

    CTTList();
    virtual ~CTTList();
    CTTList(const CTTList&) = delete;
    CTTList& operator=(const CTTList&) = delete;

    // Reads the file; false when it cannot be opened (shown through
    // DisplayLastError, records untouched) or is damaged (a German message;
    // the records read before the damage stay).
    bool Read(const QString& path);
    // Writes headline and records; false (and a message) when the file cannot be written.
    bool Write(const QString& path);

    int GetCount() const { return int(m_entries.size()); }
    QString GetEntry(int index) const;
    void AddEntry(const QString& line);
    void RemoveEntry(int index);  // out of range: ignored
    void Destroy();               // removes the records; headline and columns stay
    const QString& GetHeadline() const { return m_headline; }

    // Field index of the line (0 = first); empty when there is no such field.
    static QString GetParam(QStringView line, int index);
    // The same without copying; the view points into line.
    static QStringView ParamView(QStringView line, int index);

    // The record in the list kind's own column order; empty when out of range.
    virtual QString GetModEntry(int index) const;

    // The file named by the machine-wide value (e.g. "FederationList"); for the
    // federation and paper-size lists the shipped list when the value is not set.
    static QString GetListFile(const QString& valueName);

    // Number as the C library's atol reads it: leading white space, a sign,
    // the leading digits; 0 when there are none. Beyond 32 bits it stops at
    // 2147483647 or -2147483648.
    static long ParseLong(QStringView text);

    // The rules places and names of clubs are compared by: the library's own
    // unless the list's owner hands others (not owned; they outlive the list).
    const CClubNameRules& NameRules() const { return *m_nameRules; }
    void SetNameRules(const CClubNameRules& rules) { m_nameRules = &rules; }

protected:
    // Called for each column name of the headline with its position.
    virtual void SaveColumnIndex(const QString& name, int column) = 0;
    // Sets every column index of the kind back to -1 (before a new headline counts).
    virtual void ResetColumnIndexes() {}
    // Names of the columns the kind cannot do without; each inner list holds
    // alternatives. A headline without one of them makes the file unusable.
    virtual QList<QStringList> RequiredColumns() const { return {}; }
    virtual bool ReadHeadline();
    virtual void ReadContent();
    // The written form of headline and records: each line followed by CR LF.
    QByteArray WriteContent() const;

    // Next line of the file being read; false at its end.
    bool ReadLine(QString& line);
    // Replaces the headline and derives the column indexes from it.
    void SetHeadlineColumns(const QString& headline);
    // The missing required column ("" when none) of the current headline.
    QString MissingColumn() const;

    // Reading helpers shared with the list kinds that build themselves from files.
    // The file's bytes; 0 or the system error code (8 for a file above the limit).
    static unsigned long LoadFileBytes(const QString& path, QByteArray& bytes);
    static void ShowLoadError(const QString& path, unsigned long cause);
    // The lines of a list file's bytes, one by one: windows-1252 (or UTF-8
    // after a byte-order mark), ended by LF or CR LF, of any length.
    class LineReader
    {
    public:
        explicit LineReader(const QByteArray& bytes);
        bool Next(QString& line);
        qsizetype LinesLeftEstimate() const;

    private:
        QByteArray m_bytes;
        qsizetype m_pos = 0;
        int m_lineNumber = 0;
        bool m_codePage = false;     // bytes 0x80..0x9F present: the full windows-1252 table
        qsizetype m_newlines = 0;    // in the whole text, counted with the code-page check
        QStringList m_unicodeLines;  // after a byte-order mark
        bool m_unicode = false;
    };
    // Reads headline and records from already loaded bytes (the plain form).
    bool ReadFromBytes(const QString& path, const QByteArray& bytes);
    static bool WriteFileBytes(const QString& path, const QByteArray& bytes);

    // Every change of the records counts; sorted lists remember the count at
    // which they were last in order.
    void Touch() { ++m_changes; }
    quint64 ChangeCount() const { return m_changes; }
    void ThrowIfBadIndex(int index) const;

    // Halving search over all records; keyVsRecord(record) is <0, 0 or >0 as the
    // key sorts before, with or after the record. The index of an equal record,
    // or -1 and, through insertPos, the place where the key would stand.
    template <class Cmp> int HalvingSearch(Cmp keyVsRecord, int* insertPos = nullptr) const
    {
        int low = 0;
        int high = int(m_entries.size());
        while (low < high) {
            const int mid = (low + high) / 2;
            const int c = keyVsRecord(m_entries[mid]);
            if (c == 0)
                return mid;
            if (c < 0)
                high = mid;
            else
                low = mid + 1;
        }
        if (insertPos)
            *insertPos = low;
        return -1;
    }
    // Whether compare(a, b) finds every record not greater than the next one.
    template <class Cmp> bool InOrder(Cmp compare) const
    {
        for (qsizetype i = 1; i < m_entries.size(); ++i)
            if (compare(m_entries[i - 1], m_entries[i]) > 0)
                return false;
        return true;
    }
    // Stable sort of the records by compare(a, b); equal records keep their order.
    template <class Cmp> void StableSort(Cmp compare)
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [&](const QString& a, const QString& b) { return compare(a, b) < 0; });
        Touch();
    }

    int m_nGrowBy = 10;
    QString m_headline;
    QStringList m_entries;

private:
    std::unique_ptr<LineReader> m_file;
    quint64 m_changes = 0;
    const CClubNameRules* m_nameRules = &CClubNameRules::Own();
};
