#pragma once
// The settings a read consulted: while one of these lives on a thread, every
// value the settings store hands out there (a value by its name, or all the
// values of a key) is noted with what it held, in it and in the ones it was
// made inside. StillAsRead asks the store again: a read whose settings all
// hold what it found would find the same. A kept read records its settings so,
// and no setting its loader consults can be left out of what it compares.

#include "registry/RegStore.h"

#include <QList>
#include <QString>

namespace zor {

class SettingsReads
{
public:
    SettingsReads();
    ~SettingsReads();
    SettingsReads(const SettingsReads&) = delete;
    SettingsReads& operator=(const SettingsReads&) = delete;

    // Notes nothing more (the read is done); the values noted stay.
    void Stop();
    // Notes again, as the innermost (the read goes on), until Stop.
    void Resume();
    // Every value noted holds what it held when it was first read.
    bool StillAsRead() const;
    qsizetype Count() const { return m_reads.size(); }

    // For the settings store: a value (name), or a key's values (no name), as it was handed out.
    static void Note(RegHive hive, const QString& path, const QString* name, long result,
                     const QList<RegValue>& values);

    struct Read
    {
        RegHive hive = RegHive::CurrentUser;
        QString path;  // normalised
        QString name;
        bool wholeKey = false;
        long result = 0;
        QList<RegValue> values;
    };
    const QList<Read>& Reads() const { return m_reads; }

private:
    void note(const Read& read);

    QList<Read> m_reads;
    SettingsReads* m_outer = nullptr;
    bool m_noting = true;
};

}  // namespace zor
