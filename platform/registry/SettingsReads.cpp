/*
 * Records what settings queries return on a thread and later checks whether the store still
 * answers the same. Active recorders form a per-thread chain from t_current outwards through
 * m_outer, and Note walks it, so a value read under an inner recorder reaches the outer ones too.
 * StillAsRead repeats each noted query and compares result code and values. A recorder must be
 * stopped or destroyed on the thread where it is noting.
 */
#include "registry/SettingsReads.h"

namespace zor {

namespace {

// The innermost recorder of this thread.
thread_local SettingsReads* t_current = nullptr;

// Order counts: the same values listed in another order compare as different.
bool sameValues(const QList<RegValue>& a, const QList<RegValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const RegValue& x = a.at(i);
        const RegValue& y = b.at(i);
        if (x.name.compare(y.name, Qt::CaseInsensitive) != 0 || x.type != y.type || x.dword != y.dword ||
            x.text != y.text || x.strings != y.strings || x.binary != y.binary)
            return false;
    }
    return true;
}

bool sameRead(const SettingsReads::Read& a, const SettingsReads::Read& b)
{
    return a.hive == b.hive && a.wholeKey == b.wholeKey && a.path.compare(b.path, Qt::CaseInsensitive) == 0 &&
           a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}

}  // namespace

SettingsReads::SettingsReads() : m_outer(t_current)
{
    t_current = this;
}

SettingsReads::~SettingsReads()
{
    Stop();
}

void SettingsReads::Resume()
{
    // Linking twice would make m_outer point at this recorder itself, and Note's walk would never
    // end.
    if (m_noting)
        return;
    m_noting = true;
    m_outer = t_current;
    t_current = this;
}

void SettingsReads::Stop()
{
    if (!m_noting)
        return;
    m_noting = false;
    if (t_current == this) {
        t_current = m_outer;
        return;
    }
    // Stopped while inner ones still note: with C inside B inside A, stopping B links C straight
    // to A, so C keeps no pointer to B.
    for (SettingsReads* r = t_current; r; r = r->m_outer)
        if (r->m_outer == this) {
            r->m_outer = m_outer;
            break;
        }
}

void SettingsReads::Note(RegHive hive, const QString& path, const QString* name, long result,
                         const QList<RegValue>& values)
{
    if (!t_current)
        return;
    Read read;
    read.hive = hive;
    read.path = path;
    // Null means the whole key; an empty name is the unnamed entry.
    read.wholeKey = name == nullptr;
    if (name)
        read.name = *name;
    read.result = result;
    read.values = values;
    for (SettingsReads* r = t_current; r; r = r->m_outer)
        r->note(read);
}

void SettingsReads::note(const Read& read)
{
    // A value read again during the same read (a name per row) is noted once, as first found.
    for (const Read& r : m_reads)
        if (sameRead(r, read))
            return;
    m_reads << read;
}

bool SettingsReads::StillAsRead() const
{
    // Asked again without noting: the answers are compared, not recorded.
    SettingsReads* const current = t_current;
    t_current = nullptr;
    bool same = true;
    for (const Read& r : m_reads) {
        QList<RegValue> values;
        long result = 0;
        RegStore& store = RegStore::Hive(r.hive);
        if (r.wholeKey) {
            result = store.EnumValues(r.path, values);
        } else {
            RegValue v;
            result = store.QueryValue(r.path, r.name, v);
            if (result == 0)
                values << v;
        }
        if (result != r.result || !sameValues(values, r.values)) {
            same = false;
            break;
        }
    }
    // Reached after a mismatch too, hence the break above rather than a return.
    t_current = current;
    return same;
}

}  // namespace zor
