#pragma once
// The time plan list's first fill: the rows in sight and as many again go in
// at once, the rest follows from the event loop in portions. What is left is
// named by its first game and that game's index in the rows read; a refill of
// the whole list walks every row and drops what was left.

#include <cstddef>

namespace zor::timeplan {

class CDeferredRows
{
public:
    // A first fill begins: after atOnce rows put in (0: no limit), the rest is left for later.
    void Begin(int atOnce)
    {
        m_atOnce = atOnce;
        m_inserted = 0;
        m_next = 0;
        m_nextAt = 0;
    }
    // The first fill's pass is over: a row put in later (a refill) goes in at once.
    void EndPass() { m_atOnce = 0; }
    // A row was put into the list.
    void Inserted() { ++m_inserted; }
    // Whether the row of game, at index at of the rows read, is left for later: the pass has put in its share.
    // The first row left is where the rest begins.
    bool LeftForLater(long game, std::size_t at)
    {
        if (m_atOnce <= 0 || m_inserted < m_atOnce)
            return false;
        if (!m_next) {
            m_next = game;
            m_nextAt = at;
        }
        return true;
    }

    // Rows still to come.
    bool Pending() const { return m_next != 0; }
    // The first game still to come (0: none) and its index in the rows read.
    long Next() const { return m_next; }
    std::size_t NextAt() const { return m_nextAt; }
    // The rest begins at index at of the rows read, with game there (0: nothing is left).
    void ContinueAt(std::size_t at, long game)
    {
        m_next = game;
        m_nextAt = at;
    }
    // Nothing is left for later (the whole list is made, or made again).
    void Drop() { m_next = 0; }

private:
    int m_atOnce = 0;          // rows put in before the rest is left for later; 0 none
    int m_inserted = 0;        // rows the first fill put in
    long m_next = 0;           // the game whose row comes next from the event loop; 0 none
    std::size_t m_nextAt = 0;  // its index in the rows read
};

}  // namespace zor::timeplan
