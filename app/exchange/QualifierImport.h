#pragma once
// Import of a mini-championship qualifier list: the players placed at the
// lower level within the qualifying number, each with the town as a club
// record, the person, and the entry into the class's first-stage singles.
// Records are found by their names, so a second import only updates.
// Bad lines are reported with their line numbers (GetNotes) and passed over.

#include <QString>
#include <QStringList>

#include <functional>

class CTTClubList;
class CZorDocument;

class CQualifierImport
{
public:
    explicit CQualifierImport(CZorDocument* doc);

    // The number of qualified players offered first: 1 from the federation
    // level on, else 4.
    static int DefaultQualifiedCount(const CZorDocument* doc);

    // Whether a competition of the class and type has started (non-zero);
    // unset: never.
    std::function<int(long classId, int compType)> m_classStatus;
    // The entry's display name of a person; unset: "Name, PreName (club)".
    std::function<QString(long personId)> m_playerName;
    bool m_bShowNotes = true;

    // Imports the placed players 1 to qualified. clubList (may be null) gives
    // districts and club numbers; ruleSet goes into the clubs' federation.
    // 1 when the file was read (also when the user stopped at a question),
    // 0 when it cannot be opened (shown) or the database refused (shown).
    int Import(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet);

    const QStringList& GetNotes() const { return m_notes; }

private:
    void note(int line, const QString& text);

    CZorDocument* m_pDoc;
    QStringList m_notes;
};
