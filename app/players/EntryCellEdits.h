#pragma once
// What the individual players list adds to editing a row in place, without
// widgets: the class cell's checks (an unknown class is refused, started or
// finished competitions of the old or new class and a partner who must go
// are asked about), the competition-type cells, the paid cell that makes a
// person present, and what follows once the row was stored: types and
// partners that no longer fit the class are given up on both partners'
// records, and a present person is put on or taken off the waiting lists.

#include "players/EntryChecks.h"

#include "kit/QuestionBasis.h"

#include <QList>
#include <QPair>
#include <QString>

class CZorDoc;

namespace players {

struct ClassCellEdit
{
    QString text;     // typed
    QString oldText;  // the class cell when the edit began
    // The class editor's entries (name, class ID); empty: not loaded yet, nothing is checked.
    QList<QPair<QString, long>> classes;
    bool storedPerson = false;  // the row is an existing person
    bool duplicating = false;   // the row is being made as a copy of another
    bool hasPartner = false;    // the person has a doubles or mixed partner
    QString participant;        // "Name, Vorname"
    long personID = 0;          // the row's person (0: a new row)
};

struct ClassCellResult
{
    int answer = 0;  // 0 accept, -1 refuse
    QString text;    // the class text to keep (the old one after a No)
    long classID = 0;
    bool offers[3] = {false, false, false};     // the type cells stay editable
    bool clearType[3] = {false, false, false};  // the type cells to uncheck
    // A question was answered and the class changes: what it rested on (the old
    // and the new class's competitions, the partners), read again at the row's write.
    bool asked = false;
    zor::kit::CQuestionBasis basis;
};

// What the store of a row led to.
struct RowStoreFollowUp
{
    QList<long> changed;          // persons written besides the row's (partners)
    bool partnerRemoved = false;  // the form is reloaded
    bool classesReset = false;
    bool coloursChanged = false;  // a waiting-list flag changed
    bool offerReceipt = false;    // the person has just paid
};

// The paid cell: a person who pays is present.
inline bool PaidMakesPresent(const QString& text)
{
    return text == QLatin1String("1");
}

}  // namespace players

class CEntryCellEdits
{
public:
    CEntryCellEdits(CZorDoc* doc, CEntryChecks& checks) : m_pDoc(doc), m_checks(checks) {}

    players::ClassCellResult CheckClassCell(const players::ClassCellEdit& edit);
    // A type cell changed to checked or not: 0 accept, -1 refuse. asked (when
    // given) gets what an answered started-competition question rested on.
    int CheckCompTypeCell(long classID, int compType, bool checked, bool present,
                          zor::kit::CQuestionBasis* asked = nullptr);

    // After the row of the person was stored; oldClass 0 for none, oldPaid
    // -1 when unknown (no receipt offer).
    players::RowStoreFollowUp AfterRowStored(long personID, long oldClass, int oldPaid);

private:
    CZorDoc* m_pDoc;
    CEntryChecks& m_checks;
};
