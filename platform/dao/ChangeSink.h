#pragma once
// Who hears what the committed transactions of one database changed. The
// layer knows nothing of views: the owner of the database (the tournament
// document) installs a sink with CDaoDatabase::SetChangeSink and turns the
// words into view updates and network messages.

namespace zor::dao {

class IChangeSink
{
public:
    virtual ~IChangeSink() = default;
    // The outermost transaction committed (or a write outside any transaction
    // announced): the hint words announced in it, once.
    virtual void ChangesCommitted(long hint) = 0;
    // The outermost transaction rolled back: what was announced in it is void.
    virtual void ChangesDropped() = 0;
    // A write was refused because what it rested on had changed meanwhile
    // (nothing written): whoever shows this file reads it again; no one else
    // hears of it. Once the outermost transaction has ended.
    virtual void WriteRefused() {}
};

}  // namespace zor::dao
