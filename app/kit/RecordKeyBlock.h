#pragma once
// The block of record IDs a computer hands out to the records it adds (its
// computer number's block) and the next one free in it, raised past every
// record of the block a list reads.

class CRecordKeyBlock
{
public:
    // The block of the computer with that number, its first ID next.
    void Begin(long computerNumber, long blockSize);
    long Next() const { return m_next; }
    // A record read: the next ID goes past it when it lies in the block.
    void Seen(long id)
    {
        if (id >= m_next && id < m_last)
            m_next = id + 1;
    }
    // A record was added with that ID.
    void Taken(long id) { m_next = id + 1; }

private:
    long m_next = 0;
    long m_last = 99999;
};
