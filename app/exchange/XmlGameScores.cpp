/*
 * Adds a finished game's result to a match line as attributes, from the match down to the balls.
 * The set scores are written and summed in the same loop, so the totals agree with them. The sets
 * won and lost are read without a null test, so the caller must make sure they are present.
 */
#include "exchange/XmlGameScores.h"

#include "exchange/XmlLineBuilder.h"

#include "foundation/sets/GamesSet.h"

#include <QByteArray>

namespace zor {

void AddGameScores(CXmlLineBuilder& line, const CGamesSet& game)
{
    const int won = game.m_ResultWon;
    const int lost = game.m_ResultLost;
    // A 3:1 gives 1 and 0; equal numbers give 0 on both sides.
    line.Add("matches-a", QString::number(won > lost ? 1 : 0)).Add("matches-b", QString::number(won < lost ? 1 : 0));
    line.Add("sets-a", QString::number(won)).Add("sets-b", QString::number(lost));
    // Pointers into game itself, because IsFieldNull needs the member's address.
    const short* sets[7][2] = {{&game.m_Set1Won, &game.m_Set1Lost}, {&game.m_Set2Won, &game.m_Set2Lost},
                               {&game.m_Set3Won, &game.m_Set3Lost}, {&game.m_Set4Won, &game.m_Set4Lost},
                               {&game.m_Set5Won, &game.m_Set5Lost}, {&game.m_Set6Won, &game.m_Set6Lost},
                               {&game.m_Set7Won, &game.m_Set7Lost}};
    int ballsA = 0;
    int ballsB = 0;
    for (int i = 0; i < 7; ++i) {
        const int a = game.IsFieldNull(sets[i][0]) ? 0 : *sets[i][0];
        const int b = game.IsFieldNull(sets[i][1]) ? 0 : *sets[i][1];
        ballsA += a;
        ballsB += b;
        line.Add(QByteArray("set-a-" + QByteArray::number(i + 1)).constData(), QString::number(a));
        line.Add(QByteArray("set-b-" + QByteArray::number(i + 1)).constData(), QString::number(b));
    }
    // 11:9, 11:7 and 11:5 give 33 and 21.
    line.Add("games-a", QString::number(ballsA)).Add("games-b", QString::number(ballsB));
}

}  // namespace zor
