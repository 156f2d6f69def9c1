#pragma once
// Import of a mini-championship qualifier list: the players placed at the
// lower level within the qualifying number, each with the town as a club
// record, the person, and the entry into the class's first-stage singles.
// Records are found by their names, so a second import only updates.
// Bad lines are reported with their line numbers (GetNotes) and passed over;
// a line of an age class the tournament lacks and a new player of a class
// already started are asked about line by line (OK passes the line over,
// "Abbrechen" ends the reading and keeps the lines before).
// The list is read, matched with the tournament and its questions asked
// without a transaction; only the writes run in one, so that other computers
// store results meanwhile.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class CTTClubList;
class CZorSet;
// What reading a qualifier list found, the sets it reads and one line (QualifierImport.cpp).
struct QualifierPlan;
struct QualifierReading;
struct QualifierLine;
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
    // The list is read again under the lock when another instance committed
    // after it was read.
    int Run(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet);

    const QStringList& GetNotes() const { return m_notes; }

private:
    void note(int line, const QString& text);
    // A question about a line, asked once per import: a list read again
    // (after another instance wrote) takes the answer given before.
    int ask(int line, const QString& text);
    // Text cut to the field's size, with a note.
    QString fit(CZorSet& set, const char* field, const QString& text, int line);
    // Reads the list and the tournament and asks (no transaction); null when
    // the list cannot be read or the database refused (shown).
    std::shared_ptr<QualifierPlan> plan(const QString& path, int qualified, CTTClubList* clubList,
                                        const QString& ruleSet);
    // One line of the list into the plan; false when the user stopped at a question.
    bool planLine(QualifierReading& r, const QString& line, int lineNo, int qualified, CTTClubList* clubList,
                  const QString& ruleSet);
    // The line's club: stored, else added by an earlier line, else new; its values.
    void planClub(QualifierReading& r, QualifierLine& l, const QString& ruleSet);
    // The line's person's sex, birth date, address and organizer.
    void planPersonValues(QualifierReading& r, QualifierLine& l);
    // Writes the plan in one transaction (nested in the caller's); 1 when
    // written, 0 after a database error (shown).
    int write(const QualifierPlan& plan);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QStringList m_notes;
    QHash<int, int> m_answers;  // by line
};
