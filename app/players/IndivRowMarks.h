#pragma once
// What each row of the individual players list is marked with, kept as the
// rows are made: the types the person plays, the waiting lists he is on and
// whether his doubles and mixed have a partner; and the two colours the
// profile gives the marks. The list's cells are coloured and the
// waiting-list commands enabled from it without reading the file.

#include "players/IndivColumns.h"

#include <QHash>

class CPersonsSet;

namespace players::indiv {

class CRowMarks
{
public:
    struct Row
    {
        WaitingMarks marks;
        bool partner[3] = {true, false, false};  // singles need none
    };

    // The marks of the set's current person (a row made or made anew).
    void Keep(const CPersonsSet& person);
    void Forget(long id) { m_rows.remove(id); }
    // A row's marks; null for a person no row was made for.
    const Row* Of(long id) const;
    // The background of a person's cell in a column as 0xBBGGRR (white: no mark, or no row made).
    unsigned Colour(long id, int column) const;

    // The colours of the profile's section.
    void ReadColours(const QString& section);
    unsigned PlayerColour() const { return m_playerColour; }
    unsigned TypeColour() const { return m_typeColour; }

private:
    QHash<long, Row> m_rows;
    unsigned m_playerColour = kDefaultPlayerColour;
    unsigned m_typeColour = kDefaultTypeColour;
};

}  // namespace players::indiv
