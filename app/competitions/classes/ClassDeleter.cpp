/*
 * Decides whether a class may be deleted and removes what hangs on it. Query only reads and asks,
 * and answers with a listview verdict for the row. Basis reads competitions, teams and persons
 * through the same conditions as Query, so what it returns changes when the rows behind the answer
 * do. DeleteDependants then writes without asking again and leaves the class record itself to the
 * caller. It gathers its hint words in m_hints, so Hints has something to report only after
 * DeleteDependants ran on the same object.
 */
#include "competitions/classes/ClassDeleter.h"

#include "kit/ListViewTypes.h"
#include "kit/RecordRows.h"

#include "stringids/classes.h"
#include "dao/DaoRecordset.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QStringList>

namespace classview {

namespace {
// A freshly opened recordset stands at its end exactly when no row matches, so nothing has to be
// counted or walked.
bool anyRow(CDaoDatabase* db, const QString& table, const QString& filter)
{
    CDaoRecordset rs(db);
    rs.m_strFilter = filter;
    rs.Open(dbOpenDynaset, table);
    return !rs.IsEOF();
}

// In a team tournament only ClassID ties a person to the class. Otherwise one of three entries is
// enough: class 7 gives "ClassID = 7 Or DoubleClassID = 7 Or MixedClassID = 7", as the single arg
// fills each %1.
QString personsOfClass(long classId, bool team)
{
    if (team)
        return QStringLiteral("ClassID = %1").arg(classId);
    return QStringLiteral("ClassID = %1 Or DoubleClassID = %1 Or MixedClassID = %1").arg(classId);
}
}  // namespace

CClassDeleter::CClassDeleter(CZorDoc& doc, bool team) : m_doc(doc), m_team(team)
{}

int CClassDeleter::Query(long classId, const QString& name, bool severalRows)
{
    if (classId <= 0)
        return listview::KeepRow;
    CDaoDatabase* db = m_doc.GetDatabase();
    // ClassID2 finds the competitions in which this class is the second one, as the partner class
    // of a mixed competition is.
    const QString comps = m_team ? QStringLiteral("ClassID = %1").arg(classId)
                                 : QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(classId);
    if (anyRow(db, QStringLiteral("[Competitions]"), comps)) {
        const int answer = AfxMessageBox(zor::FormatString(IDS_CLS_DELETE_HAS_COMPS, name),
                                         MB_ICONEXCLAMATION | (severalRows ? MB_OKCANCEL : MB_OK));
        // Both buttons keep the class; Cancel, offered only for several rows, also ends the run
        // over the remaining ones.
        return answer == IDCANCEL ? listview::StopRun : listview::KeepRow;
    }
    const unsigned buttons = MB_ICONQUESTION | (severalRows ? MB_YESNOCANCEL : MB_YESNO);
    if (m_team && anyRow(db, QStringLiteral("[Teams]"), QStringLiteral("ClassID = %1").arg(classId))) {
        const int answer = AfxMessageBox(zor::FormatString(IDS_CLS_DELETE_TEAMS, name), buttons);
        if (answer != IDYES)
            return answer == IDCANCEL ? listview::StopRun : listview::KeepRow;
    }
    // Asked separately from the teams: a team class with both teams and persons goes only after
    // two Yes answers.
    if (anyRow(db, QStringLiteral("[Persons]"), personsOfClass(classId, m_team))) {
        const int answer = AfxMessageBox(zor::FormatString(IDS_CLS_DELETE_PERSONS, name, name), buttons);
        if (answer != IDYES)
            return answer == IDCANCEL ? listview::StopRun : listview::KeepRow;
    }
    return listview::DeleteRow;
}

QString CClassDeleter::Basis(long classId) const
{
    CDaoDatabase* db = m_doc.GetDatabase();
    const QString comps = m_team ? QStringLiteral("ClassID = %1").arg(classId)
                                 : QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(classId);
    // Only the IDs are read: the basis is about which rows exist, not about what they contain.
    QString basis = zor::rows::RowsBasis(db, QStringLiteral("Competitions"), comps, {QStringLiteral("ID")});
    if (m_team)
        basis += zor::rows::RowsBasis(db, QStringLiteral("Teams"), QStringLiteral("ClassID = %1").arg(classId),
                                      {QStringLiteral("ID")});
    return basis +
           zor::rows::RowsBasis(db, QStringLiteral("Persons"), personsOfClass(classId, m_team), {QStringLiteral("ID")});
}

void CClassDeleter::DeleteDependants(long classId)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    if (m_team) {
        CDaoRecordset teams(db);
        teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classId);
        teams.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        // The line-ups are found through the team's ID, so they go before the team. Delete leaves
        // the recordset on the deleted row, and MoveNext is what leads on to the next one.
        for (; !teams.IsEOF(); teams.MoveNext()) {
            const long teamId = teams.GetFieldValue(QStringLiteral("ID")).ToLong();
            CDaoRecordset lineUps(db);
            lineUps.m_strFilter = QStringLiteral("TeamID = %1").arg(teamId);
            lineUps.Open(dbOpenDynaset, QStringLiteral("[TeamSelections]"));
            for (; !lineUps.IsEOF(); lineUps.MoveNext())
                lineUps.Delete();
            teams.Delete();
            m_hints |= hint::Teams;
        }
        CDaoRecordset persons(db);
        persons.m_strFilter = personsOfClass(classId, true);
        persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !persons.IsEOF(); persons.MoveNext()) {
            persons.Delete();
            m_hints |= hint::Participants;
        }
        // The doubles and mixed clean-up below is for individual tournaments only.
        return;
    }
    QStringList doublesGone, mixedGone;
    CParticipantsSet persons(&m_doc, db);
    persons.m_strFilter = personsOfClass(classId, false);
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        persons.Edit();
        // The three tests are independent, as one person can hold this class in several entries.
        // The null test comes first so that an empty field is not compared by its value.
        if (!persons.IsFieldNull(&persons.m_ClassID) && persons.m_ClassID == classId)
            persons.SetNull(persons.m_ClassID);
        if (!persons.IsFieldNull(&persons.m_DoubleClassID) && persons.m_DoubleClassID == classId) {
            persons.SetNull(persons.m_DoubleClassID);
            persons.SetNull(persons.m_DoublePartnerID);
            doublesGone << QString::number(persons.m_ID);
        }
        // The mixed entry goes with its partner just as the doubles entry does.
        if (!persons.IsFieldNull(&persons.m_MixedClassID) && persons.m_MixedClassID == classId) {
            persons.SetNull(persons.m_MixedClassID);
            persons.SetNull(persons.m_MixedPartnerID);
            mixedGone << QString::number(persons.m_ID);
        }
        persons.Update();
        m_hints |= hint::Participants;
        // Tested after the update: a person with singles and doubles in class 7 and mixed in class
        // 9 stays when class 7 goes, while one with class 7 only is deleted.
        if (persons.IsFieldNull(&persons.m_ClassID) && persons.IsFieldNull(&persons.m_DoubleClassID) &&
            persons.IsFieldNull(&persons.m_MixedClassID))
            persons.Delete();
    }
    // A partner entered in another class (the mixed partner is in the class of
    // the other sex) loses the link to the entry that went.
    auto unlink = [&](const QStringList& ids, long CParticipantsSet::*partner) {
        // An empty list would give the condition "In ()", which is not valid SQL.
        if (ids.isEmpty())
            return;
        CParticipantsSet others(&m_doc, db);
        // The member pointer picks the column name here and the field to empty below, so both stay
        // the same field. IDs 12 and 15 give "DoublePartnerID In (12,15)".
        others.m_strFilter =
            QStringLiteral("%1 In (%2)")
                .arg(partner == &CParticipantsSet::m_MixedPartnerID ? QStringLiteral("MixedPartnerID")
                                                                    : QStringLiteral("DoublePartnerID"),
                     ids.join(u','));
        others.Open();
        for (; !others.IsEOF(); others.MoveNext()) {
            others.Edit();
            // Only the link is emptied; the partner's own class entry stays.
            others.SetNull(others.*partner);
            others.Update();
        }
    };
    // Runs after the loop, when both lists are complete; they also hold the IDs of persons deleted
    // there.
    unlink(doublesGone, &CParticipantsSet::m_DoublePartnerID);
    unlink(mixedGone, &CParticipantsSet::m_MixedPartnerID);
}

}  // namespace classview
