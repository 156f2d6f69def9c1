#pragma once
// The texts a draw sheet shows, read from the records while a sheet is
// loaded (names, clubs, results, table and start marks), and the lookups of
// a game by its pair or by a round, so that drawing needs no database.

#include <QList>
#include <QString>

#include <memory>

class CCompParticipantsSet;
class CMatchesSet;
class CZorDoc;

namespace zor {
class CEntryNames;
}

namespace zor::drawsheets {

class CSheetTexts
{
public:
    // planType: the plan type of the sheet, which decides the start-time form.
    CSheetTexts(CZorDoc* doc, int planType);
    ~CSheetTexts();
    CSheetTexts(const CSheetTexts&) = delete;
    CSheetTexts& operator=(const CSheetTexts&) = delete;

    bool IsTeamTournament() const;

    // Display name of the entry, with " [n]" for a seeding number.
    QString GetEntryName(CCompParticipantsSet& entry);
    // Reads the persons of the entries to be named at once (a sheet of many entries).
    void ReadEntryPersons(const QList<long>& personIDs);
    // The club part of the entry's stored name: what stands in its first " (...)".
    static QString GetEntryClub(const CCompParticipantsSet& entry);

    // Game texts of the current row of a games set.
    static QString GetTablesText(const CMatchesSet& game);
    QString GetStartTimeText(const CMatchesSet& game);
    static QString GetGameResultText(const CMatchesSet& game, bool swapped);
    static QString SwapResultText(const QString& text);
    // The round's result seen from the entry, with set scores (individual)
    // or sets and set points (team); empty when there is none.
    QString GetRoundResultText(int round, long entryID, CMatchesSet& games);
    // The same of the current row of a games set, the entry on its second side or not.
    QString RoundResultText(const CMatchesSet& game, bool secondSide) const;
    static QString GetSetPointsText(const CMatchesSet& game, bool secondSide);

    // Positions games on the game of the pair, either side order; swapped:
    // id1 is the game's second side.
    static bool FindGameOfPair(long id1, long id2, CMatchesSet& games, bool& swapped);
    // Positions games on the entry's game of the round; opponentPosition is
    // the opponent's Position in entries, 0 when it is no entry of them.
    static bool FindGameOfRound(long entryID, int round, CMatchesSet& games, bool& secondSide,
                                CCompParticipantsSet& entries, int& opponentPosition);

private:
    zor::CEntryNames& names();

    CZorDoc* m_pDoc;
    int m_planType;
    std::unique_ptr<zor::CEntryNames> m_names;
    int m_nameForm = 0;  // the first names' form of entry names
};

}  // namespace zor::drawsheets
