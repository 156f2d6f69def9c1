/*
 * Brings the TTR values of selected persons up to date from a QTTR list and, where the user
 * agrees, their names and clubs too. LoadList must have succeeded before Run, which otherwise
 * returns an empty result. Run first reads clubs and persons, then asks its questions and collects
 * a plan per person without writing anything. Only then does it open a transaction, check that the
 * rows read still hold, and write clubs, persons and dependent changes in that order. The club map
 * is shared by all questions of a run, so later persons see clubs planned for earlier ones.
 */
#include "players/QttrUpdate.h"

#include "players/PersonChanges.h"
#include "players/PlayerDataRequests.h"

#include "dao/DaoTransaction.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/lists/QTTRList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/playerdata.h"

#include <QSet>

using namespace players;

namespace {

// LoadList offers another file for these two errors only; any other error ends it.
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorPathNotFound = 3;

// "last;first;club;value" of the list's records in the range GetTTRValue left.
QStringList rangeEntries(const CQTTRList& list)
{
    QStringList entries;
    int index = 0;
    QString e = list.GetStartEntry(index);
    while (!e.isEmpty()) {
        entries << e;
        e = list.GetNextEntry(index);
    }
    return entries;
}

// Fields count from 0: in "Meier;Jan;TTC Nord;1500" field 2 is the club and 3 the value. A missing
// field gives an empty string.
QString entryField(const QString& entry, int field)
{
    return entry.section(QLatin1Char(';'), field, field);
}

// Returns -1 for a missing, non-numeric or negative value, which Run takes as no value found.
int entryValue(const QString& entry)
{
    bool ok = false;
    const int v = entryField(entry, 3).trimmed().toInt(&ok);
    return ok && v >= 0 ? v : -1;
}

}  // namespace

CQttrUpdate::CQttrUpdate(CZorDoc* doc) : m_pDoc(doc)
{}

CQttrUpdate::~CQttrUpdate() = default;

// Returns false when no file was chosen or the copy step did not succeed. A path that cannot be
// stored in the document only brings a message, and the chosen list is still read.
bool CQttrUpdate::chooseList(QString& path)
{
    if (SelectListFile(path, QStringLiteral("qttr"), true) != IDOK || path.isEmpty()) {
        AfxMessageBox(IDS_PD_NO_QTTR_LIST, MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_pDoc->CopyFileToTourneyFolder(path, IDS_QTTR_COPY_TO_FOLDER))
        return false;
    if (!m_pDoc->Files().SetQTTRListName(path))
        m_pDoc->ShowFieldMessage(QStringLiteral("QTTRListFile"), IDS_QTTR_PATH_TOO_LONG);
    return true;
}

// Repeats until a list is read, the user gives up, or an error comes up that another file choice
// is not offered for. m_pList is set only after a successful read.
bool CQttrUpdate::LoadList()
{
    QString path = m_pDoc->Files().GetQTTRListName();
    if (path.isEmpty() && !chooseList(path))
        return false;
    for (;;) {
        m_ownList = std::make_unique<CQTTRList>();
        long error = 0;
        if (m_ownList->ReadEncrypted(path, &error)) {
            m_pList = m_ownList.get();
            return true;
        }
        if (error != kErrorFileNotFound && error != kErrorPathNotFound)
            return false;  // the list said why
        if (AfxMessageBox(zor::LoadString(IDS_PD_QTTR_NOT_FOUND).arg(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        path.clear();
        if (!chooseList(path))
            return false;
    }
}

// Exact, case-sensitive comparison; 0 means no such club. The map also holds clubs planned in this
// run, so the result can be a negative placeholder ID.
long CQttrUpdate::clubByName(const QString& name) const
{
    for (auto it = m_clubs.cbegin(); it != m_clubs.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return 0;
}

QString CQttrUpdate::clubName(long id) const
{
    return m_clubs.value(id);
}

// Offers the entries of the range the last GetTTRValue call left in the list, so that call must
// come directly before. OK without a valid row counts as cancel.
int CQttrUpdate::askClub(const Person& person, const QString& club, Plan& plan)
{
    ClubNotInListRequest ask;
    ask.entry = QStringList{person.name, person.preName, club, QString()}.join(QLatin1Char(';'));
    ask.proposals = rangeEntries(*m_pList);
    const int answer = zor::AskDialog(ask);
    if (answer != IDOK || ask.chosen < 0 || ask.chosen >= ask.proposals.size())
        return answer == IDOK ? IDCANCEL : answer;
    const QString chosen = ask.proposals[ask.chosen];
    const QString listClub = entryField(chosen, 2);
    // The value comes from the chosen row whatever is decided about the club below.
    plan.value = entryValue(chosen);
    switch (ask.choice) {
    case ClubNotInListRequest::NewClub: {
        long id = clubByName(listClub);
        if (!id) {
            // Similar tournament clubs first; a new club only when none is taken.
            CItemList similar;
            CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
            clubs.FillSimItemList(&similar, listClub);
            if (similar.GetCount() > 0) {
                SimilarClubRequest sim;
                sim.typed = listClub;
                for (int i = 0; i < similar.GetCount(); ++i)
                    sim.names << similar.GetText(i);
                if (zor::AskDialog(sim) != IDOK) {
                    // Takes the value back, so that Run deselects the person.
                    plan.value = -1;
                    return IDCANCEL;
                }
                if (sim.useChosen)
                    id = clubByName(sim.chosen);
            }
        }
        if (!id) {
            // A new club gets a negative placeholder ID until writeClubs creates its row. Being in
            // the map, it is found by name for the next person with the same club, so both share
            // one row.
            id = m_nextNewClub--;
            m_clubs.insert(id, listClub);
        }
        // A person who is already in that club gets no club change.
        if (id != person.clubID)
            plan.clubID = id;
        break;
    }
    case ClubNotInListRequest::AdaptClubName: {
        // Renaming to a name that is already taken would leave two clubs with the same name, so
        // the person is offered a move to the existing club instead. After a No only the value is
        // taken.
        const long existing = clubByName(listClub);
        if (existing) {
            const QString q = zor::LoadString(IDS_PD_CLUB_EXISTS).arg(listClub);
            if (AfxMessageBox(q, MB_YESNO | MB_ICONQUESTION) == IDYES && existing != person.clubID)
                plan.clubID = existing;
        } else if (person.clubID) {
            // The rename is written later, but the map changes at once, so further members of this
            // club are looked up in the list under the new name.
            m_renamedClubs.insert(person.clubID, listClub);
            m_clubs.insert(person.clubID, listClub);
        } else {
            // Nothing to rename: the person gets a club of that name.
            const long id = m_nextNewClub--;
            m_clubs.insert(id, listClub);
            plan.clubID = id;
        }
        break;
    }
    default: break;  // the club is correct: the list's value only
    }
    return IDOK;
}

// The result lists the persons changed and those to deselect because no value was found. Ending
// the questions early does not discard the plans made so far; they are still written.
DataRun CQttrUpdate::Run(const QList<long>& persons)
{
    DataRun run;
    if (!m_pList || persons.isEmpty())
        return run;

    // The questions and the plan rest on the clubs and the persons as read here.
    const zor::kit::CQuestionBasis basis([this, &persons] { return rowsBasis(persons); });
    const QHash<long, Person> rows = readRows(persons);

    // The questions: a plan per person.
    QList<Plan> plans;
    {
        zor::WaitCursor wait;
        for (long id : persons) {
            const auto it = rows.constFind(id);
            // A selected person without a row ends the questions and marks the run as stopped.
            if (it == rows.cend()) {
                run.stopped = true;
                break;
            }
            Plan plan;
            plan.id = id;
            const int answer = askPerson(*it, plan);
            // Deselecting and planning do not exclude each other: a person renamed but left
            // without a value goes through both.
            if (plan.value < 0)
                run.deselect << id;
            if (plan.value >= 0 || plan.renamed || plan.clubID)
                plans << plan;
            if (answer == NameNotInListRequest::Stop)
                break;
        }
    }
    // A club rename can stand without a plan, when the chosen row had no value and the person
    // keeps name and club.
    if (plans.isEmpty() && m_renamedClubs.isEmpty())
        return run;

    // The plan, as one operation.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // The questions may have been open for a long time, so the basis is checked again inside the
    // transaction. If it no longer holds, the answers are void: nothing is written and the
    // deselections are dropped.
    if (!zor::kit::HoldsInTransaction(trans, basis, run.basis)) {
        run.deselect.clear();
        return run;
    }
    // Clubs go first, because writePersons needs the real IDs of the new ones.
    const QHash<long, long> newClubIDs = writeClubs(plans, run);
    CPersonChanges changes(m_pDoc);
    QList<QPair<long, unsigned>> follow = writePersons(plans, newClubIDs, run);
    // Renamed clubs rename the competition rows of their members too.
    if (!m_renamedClubs.isEmpty()) {
        // This pass runs after writePersons and so sees the new club IDs: someone just moved out
        // of a renamed club is not included.
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        p.Open();
        for (; !p.IsEOF(); p.MoveNext())
            if (!p.IsFieldNull(&p.m_ClubID) && m_renamedClubs.contains(p.m_ClubID))
                follow << qMakePair(p.m_ID, CPersonChanges::kClubChanged);
    }
    for (const auto& [id, bits] : follow)
        changes.FollowChange(id, bits);
    // clubsChanged is also set when a person merely moves to another club, not only when a club
    // row was written.
    m_pDoc->AnnounceChange(run.clubsChanged ? hint::Participants | hint::Clubs : hint::Participants);
    trans.Commit();
    return run;
}

// Covers the columns the questions depend on: every club's name, and the name, first name and club
// of the selected persons. A changed TTR value alone does not upset it. The list of persons must
// not be empty, or the In clause would have no entries; Run returns before that.
QString CQttrUpdate::rowsBasis(const QList<long>& persons) const
{
    QStringList ids;
    for (long id : persons)
        ids << QString::number(id);
    CDaoDatabase* db = m_pDoc->GetDatabase();
    return zor::rows::RowsBasis(db, QStringLiteral("Clubs"), QStringLiteral("ID > 0"),
                                {QStringLiteral("ID"), QStringLiteral("Name")}) +
           u'\n' +
           zor::rows::RowsBasis(
               db, QStringLiteral("Persons"), QStringLiteral("ID In (%1)").arg(ids.join(u',')),
               {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("PreName"), QStringLiteral("ClubID")});
}

// Refills the club map, which drops placeholders of an earlier run. A person who is not found
// simply has no entry in the result, and a null club becomes 0, for which clubName returns an
// empty name.
QHash<long, CQttrUpdate::Person> CQttrUpdate::readRows(const QList<long>& persons)
{
    // Plain rows of the tournament: clubs and the selected persons.
    m_clubs.clear();
    {
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        clubs.Open();
        for (; !clubs.IsEOF(); clubs.MoveNext())
            m_clubs.insert(clubs.m_ID, clubs.m_Name);
    }
    QHash<long, Person> rows;
    const QSet<long> wanted(persons.cbegin(), persons.cend());
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    p.Open();
    for (; !p.IsEOF(); p.MoveNext())
        if (wanted.contains(p.m_ID))
            rows.insert(p.m_ID, Person{p.m_ID, p.m_Name, p.IsFieldNull(&p.m_PreName) ? QString() : p.m_PreName,
                                       p.IsFieldNull(&p.m_ClubID) ? 0 : p.m_ClubID});
    return rows;
}

// Looks the person up with name and club. A value from 0 up is taken without a question, -1 leads
// to the name dialog, and -2 or -3 goes straight to the club question. An answer other than OK is
// handed back to Run, which stops on Stop and otherwise goes on with the next person.
int CQttrUpdate::askPerson(const Person& person, Plan& plan)
{
    const QString club = clubName(person.clubID);
    int value = m_pList->GetTTRValue(person.name, person.preName, club);
    int answer = IDOK;
    if (value == -1) {
        NameNotInListRequest ask;
        ask.entry = QStringList{person.name, person.preName, club, QString()}.join(QLatin1Char(';'));
        // Must come before the loop, which fetches one similar name after another until an empty
        // one; index is the running position and also selects the entry to show.
        m_pList->PrepareFindSimilarName(person.name, person.preName);
        int index = -1;
        while (!m_pList->FindSimilarName(index).isEmpty())
            ask.proposals << m_pList->GetModEntry(index);
        answer = zor::AskDialog(ask);
        if (answer == IDOK && ask.chosen >= 0 && ask.chosen < ask.proposals.size()) {
            plan.name = entryField(ask.proposals[ask.chosen], 0);
            plan.preName = entryField(ask.proposals[ask.chosen], 1);
            plan.renamed = plan.name != person.name || plan.preName != person.preName;
            // The chosen name is tried with the person's own club first; if that fits, no club
            // question is needed.
            value = m_pList->GetTTRValue(plan.name, plan.preName, club);
            if (value == -1)  // the chosen entry's range: its clubs
                m_pList->GetTTRValue(plan.name, plan.preName, QString());
        }
    }
    if (answer == IDOK && value >= 0) {
        plan.value = value;
    } else if (answer == IDOK && (value == -2 || value == -3 || plan.renamed)) {
        // The club question shows the newly chosen name, while the caller's row stays unchanged.
        Person named = person;
        if (plan.renamed) {
            named.name = plan.name;
            named.preName = plan.preName;
        }
        answer = askClub(named, club, plan);
    }
    return answer;
}

// Writes the planned clubs and returns the real ID for each placeholder: if -2 was stored as club
// 41, the result maps -2 to 41. Placeholders that no plan refers to get no row.
QHash<long, long> CQttrUpdate::writeClubs(const QList<Plan>& plans, DataRun& run)
{
    QHash<long, long> newClubIDs;
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    clubs.Open();
    for (auto it = m_clubs.cbegin(); it != m_clubs.cend(); ++it) {
        if (it.key() >= 0)
            continue;
        bool used = false;
        for (const Plan& plan : plans)
            used = used || plan.clubID == it.key();
        if (!used)
            continue;
        const long id = clubs.GetNextKeyID();
        clubs.AddNew();
        clubs.SetValue(clubs.m_ID, id);
        clubs.SetValue(clubs.m_Name, it.value());
        clubs.SetCityName();
        clubs.Update();
        newClubIDs.insert(it.key(), id);
        run.clubsChanged = true;
    }
    for (auto it = m_renamedClubs.cbegin(); it != m_renamedClubs.cend(); ++it) {
        // A renamed club that cannot be found is skipped without a message.
        if (!clubs.FindFirst(QStringLiteral("ID = %1").arg(it.key())))
            continue;
        clubs.Edit();
        clubs.SetValue(clubs.m_Name, it.value());
        clubs.SetCityName();
        clubs.Update();
        run.clubsChanged = true;
    }
    return newClubIDs;
}

// Every planned person found is added to run.changed, but only a new name or club is returned for
// following up; a new value alone is not.
QList<QPair<long, unsigned>> CQttrUpdate::writePersons(const QList<Plan>& plans, const QHash<long, long>& newClubIDs,
                                                       DataRun& run)
{
    // The pointers refer into plans, which must outlive this map. If a person was selected twice,
    // the later plan counts.
    QHash<long, const Plan*> byPerson;
    for (const Plan& plan : plans)
        byPerson.insert(plan.id, &plan);
    QList<QPair<long, unsigned>> follow;
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    p.Open();
    for (; !p.IsEOF(); p.MoveNext()) {
        const Plan* plan = byPerson.value(p.m_ID);
        if (!plan)
            continue;
        p.Edit();
        unsigned changed = 0;
        if (plan->renamed) {
            p.SetValue(p.m_Name, plan->name);
            p.SetValue(p.m_PreName, plan->preName);
            changed |= CPersonChanges::kNameChanged | CPersonChanges::kPreNameChanged;
        }
        if (plan->clubID) {
            // A negative ID is a placeholder and is replaced by the ID writeClubs gave the new
            // row.
            p.SetValue(p.m_ClubID, plan->clubID < 0 ? newClubIDs.value(plan->clubID) : plan->clubID);
            changed |= CPersonChanges::kClubChanged;
            run.clubsChanged = true;
        }
        // Without a value from the list the person keeps the old one.
        if (plan->value >= 0)
            p.SetValue(p.m_TTRValue, short(plan->value));
        p.Update();
        run.changed << p.m_ID;
        if (changed)
            follow << qMakePair(p.m_ID, changed);
    }
    return follow;
}
