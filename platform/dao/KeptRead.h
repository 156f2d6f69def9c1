#pragma once
// A read kept in memory (rows, texts, a sheet, a check's answer) and what it
// was read from, so that F5 and resizes read again only what may have changed:
// - the file's stamp (FileStamp: every commit of every connection, in any
//   journal mode, and this connection's writes and rollbacks),
// - the inputs the read declares: what the view or caller holds and the read
//   depends on (the chosen competition, filter and sort, sizes, options read
//   earlier), as a list of values,
// both taken before reading (ReadKey::Of), so a change made while it reads
// makes the next key differ; and
// - the settings the read consults, recorded while it reads (a Reading), so a
//   setting a loader starts to consult is compared without being declared.
// IsCurrent: a read was kept, for an equal key on a known file, and every
// setting it consulted holds what it held: reading again gives what is kept.

#include "dao/FileStamp.h"
#include "registry/SettingsReads.h"

#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <memory>

namespace zor::dao {

class ReadKey
{
public:
    ReadKey() = default;
    // The file's stamp now (unknown without an open file) and the declared inputs.
    template <typename... Inputs> static ReadKey Of(const CDaoDatabase* db, const Inputs&... inputs)
    {
        static_assert((std::equality_comparable<Inputs> && ...), "an input is compared by its value");
        return ReadKey(FileStamp::Of(db), {QVariant::fromValue(inputs)...});
    }
    template <typename... Inputs> static ReadKey Of(const Connection& conn, const Inputs&... inputs)
    {
        static_assert((std::equality_comparable<Inputs> && ...), "an input is compared by its value");
        return ReadKey(FileStamp::Of(conn), {QVariant::fromValue(inputs)...});
    }
    // Inside a transaction: the stamp of FileStamp::OfOthersInTransaction (the reader follows its own writes).
    template <typename... Inputs> static ReadKey OfOthersInTransaction(const Connection& conn, const Inputs&... inputs)
    {
        static_assert((std::equality_comparable<Inputs> && ...), "an input is compared by its value");
        return ReadKey(FileStamp::OfOthersInTransaction(conn), {QVariant::fromValue(inputs)...});
    }

    // The same inputs on the file as it is on conn now: a read kept under this key reads what it read.
    ReadKey Again(const Connection& conn) const { return ReadKey(FileStamp::Of(conn), m_inputs); }

    const FileStamp& File() const { return m_file; }
    const QVariantList& Inputs() const { return m_inputs; }
    bool operator==(const ReadKey&) const = default;

private:
    ReadKey(const FileStamp& file, QVariantList inputs) : m_file(file), m_inputs(std::move(inputs)) {}

    FileStamp m_file;
    QVariantList m_inputs;
};

class KeptRead
{
public:
    KeptRead();
    ~KeptRead();
    KeptRead(const KeptRead&) = delete;
    KeptRead& operator=(const KeptRead&) = delete;

    // A read was kept for a key equal to now, on a known file, and the settings it consulted hold what it found.
    bool IsCurrent(const ReadKey& now) const;
    bool Kept() const { return m_kept; }
    // What the kept read was read from (default when none is kept).
    const ReadKey& Key() const { return m_key; }
    void Forget();
    // What is read from now on stands for key (taken before): a read done at once, or one a part at a time
    // under Adding.
    void Keep(ReadKey key);
    // The read kept is known to be what a read under key gives (the file holds what it held: this connection's
    // writes since were rolled back, nobody else committed): it stands for key, with the settings it consulted.
    void StandsFor(ReadKey key);

    // A read under way: what was kept is forgotten at once; the settings consulted until Keep are recorded
    // and Keep makes the read stand for key. A read left without Keep (it failed, it threw) keeps nothing.
    class Reading
    {
    public:
        Reading(KeptRead& kept, ReadKey key);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        void Keep();

    private:
        KeptRead& m_kept;
        ReadKey m_key;
        std::unique_ptr<zor::SettingsReads> m_settings;
    };

    // A kept read read further (a part built on first use): the settings consulted meanwhile are recorded with it.
    class Adding
    {
    public:
        explicit Adding(KeptRead& kept);
        ~Adding();
        Adding(const Adding&) = delete;
        Adding& operator=(const Adding&) = delete;

    private:
        KeptRead& m_kept;
    };

private:
    bool m_kept = false;
    ReadKey m_key;
    std::unique_ptr<zor::SettingsReads> m_settings;  // what the read consulted
};

}  // namespace zor::dao
