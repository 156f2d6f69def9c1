#pragma once
// Whether a person of the team players list may be deleted. A member of a
// team is not deleted (he is taken out of the team first). A person without
// a team loses his competition rows with him, after one question; when a
// game already names one of those rows the person is kept and the user is
// told, because deleting the row would lose the game's result.

#include <QString>
#include <QStringList>

class CForAllQuestion;
class CZorDoc;

class CTeamPlayerDeletion
{
public:
    explicit CTeamPlayerDeletion(CZorDoc* doc) : m_pDoc(doc) {}

    // Asked per selected row of a delete run: DeleteRow, KeepRow or StopRun
    // (listview::DeleteAnswer). The question state is the run's.
    int Query(long personID, CForAllQuestion& question, bool severalRows);
    // What Query's answer rests on: the person's team, competition rows and their games.
    QString Basis(long personID) const;
    // Inside the run's transaction, before the person goes: his competition rows.
    void DeleteEntries(long personID);
    // The criteria of the person's competition rows.
    static QString EntryCriteria(long personID);

private:
    QStringList entryIds(long personID) const;
    // The criteria of the games (not singles of a team match) naming one of the entries.
    static QString gamesOf(const QStringList& entries);

    CZorDoc* m_pDoc;
};
