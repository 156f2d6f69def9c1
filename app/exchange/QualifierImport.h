#pragma once
// Import of a mini-championship qualifier list: the players placed at the
// lower level within the qualifying number, each with the town as a club
// record, the person, and the entry into the class's first-stage singles.
// Records are found by their names, so a second import only updates.
// Bad lines are reported with their line numbers (GetNotes) and passed over.

#include <QString>
#include <QStringList>

class CTTClubList;
class CZorDocument;
class IExchangeHost;

class CQualifierImport
{
public:
    // host answers whether a class has started and gives the entries' names.
    CQualifierImport(CZorDocument* doc, IExchangeHost& host);

    // The number of qualified players offered first: 1 from the federation
    // level on, else 4.
    static int DefaultQualifiedCount(const CZorDocument* doc);

    bool m_bShowNotes = true;

    // Imports the placed players 1 to qualified. clubList (may be null) gives
    // districts and club numbers; ruleSet goes into the clubs' federation.
    // 1 when the file was read (also when the user stopped at a question),
    // 0 when it cannot be opened (shown) or the database refused (shown).
    int Import(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet);
    // The same as one operation (CImportCommand, no backup): all or nothing,
    // the host's work after an import, one update hint, the notes at the end.
    int Run(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet);

    const QStringList& GetNotes() const { return m_notes; }

private:
    void note(int line, const QString& text);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QStringList m_notes;
};
