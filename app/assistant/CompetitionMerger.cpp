/*
 * Folds competitions into a base one by rewriting the participants' records and then deleting what
 * was absorbed. Merge drives it: it resets the base, carries entries over for each absorbed
 * competition, and deletes that competition afterwards. Players are matched or copied into the
 * target class by absorbPersons and then cleared from the old class by dropEntries, while teams
 * change class through moveTeams. The order matters, since clearing or deleting first would lose
 * entries still to be read. Emptied classes are collected on the way and deleted at the end, and
 * team names parked by moveTeams are settled by RenameClubTeams.
 */
#include "assistant/CompetitionMerger.h"

#include "assistant/MergeRecords.h"
#include "competitions/view/CompDeleter.h"
#include "competitions/view/CompSetValues.h"

#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "stringids/compview.h"
#include "foundation/names/ClassNames.h"

#include <QSet>

#include <algorithm>

namespace assistant {

using compview::IdOf;
using compview::OpenWhere;

// The tourney kind is read once here, and m_team then decides in Merge whether teams are moved or
// persons are copied.
CCompetitionMerger::CCompetitionMerger(CZorDoc& doc, bool different, bool keepEmpty, const QString& mixedName)
    : m_doc(doc), m_team(doc.GetTourneyKind() == TOURNEY_KIND_TEAM), m_different(different), m_keepEmpty(keepEmpty),
      m_mixedName(mixedName)
{}

long CCompetitionMerger::FindNamesake(const CParticipantsSet& person, long classID)
{
    CPersonsSet set(&m_doc, m_doc.GetDatabase());
    OpenWhere(set, NamesakeFilter(person, classID));
    return set.IsEOF() ? 0 : set.m_ID;
}

// Returns 0 without writing when the source person is missing. The caller has to set the entry it
// wants, since the copy starts with none.
long CCompetitionMerger::CopyPerson(long personID, long classID)
{
    CPersonsSet source(&m_doc, m_doc.GetDatabase());
    OpenWhere(source, QStringLiteral("ID = %1").arg(personID));
    if (source.IsEOF())
        return 0;
    CPersonsSet copy(&m_doc, m_doc.GetDatabase());
    // Opened only to append to. Identifier 0 stands for "no person" in this class, so the filter
    // is not meant to load a row.
    OpenWhere(copy, QStringLiteral("ID = 0"));
    const long id = copy.GetNextKeyID();
    copy.AddNew();
    // The identifier and the class are written after this call, so that whatever it copied into
    // them is replaced by the new record's own values.
    CopyFieldsExcept(source, copy, PersonEntryFields());
    copy.SetFieldValue(QStringLiteral("ID"), COleVariant(id));
    copy.SetFieldValue(QStringLiteral("ClassID"), COleVariant(classID));
    for (const char* flag : {"PlaysSingle", "PlaysDouble", "PlaysMixed"})
        copy.SetFieldValue(QLatin1String(flag), COleVariant::Bool(false));
    copy.Update();
    m_hints |= hint::Participants;
    return id;
}

// Works in three steps: look for a namesake of the partner in the class, copy the partner if there
// is none, then write the link back to personID on the record found or made. The caller still has
// to store the returned identifier on the player's side.
long CCompetitionMerger::FindOrCopyPartner(long partnerID, long classID, long personID, bool mixed)
{
    if (partnerID <= 0 || classID <= 0)
        return 0;
    CPersonsSet partner(&m_doc, m_doc.GetDatabase());
    OpenWhere(partner, QStringLiteral("ID = %1").arg(partnerID));
    if (partner.IsEOF())
        return 0;
    // The inner scope ends the namesake set before the same record may be opened for editing
    // further down.
    long id = 0;
    {
        CPersonsSet namesake(&m_doc, m_doc.GetDatabase());
        OpenWhere(namesake, NamesakeFilter(partner, classID));
        if (!namesake.IsEOF()) {
            // A reference and not a copy, because IsFieldNull identifies the field by the address
            // of the set's member.
            const long& link = mixed ? namesake.m_MixedPartnerID : namesake.m_DoublePartnerID;
            // Example with personID 40: namesake 9 linked to 12 is taken, so the answer is 0. If
            // partnerID is itself 9, the partner already lives in this class, and its link to 12
            // may be redirected to 40.
            if (namesake.m_ID != partnerID && !namesake.IsFieldNull(&link) && link != personID)
                return 0;  // paired with somebody else already
            // The pair already stands from this side, so nothing needs to be written.
            if (!namesake.IsFieldNull(&link) && link == personID)
                return namesake.m_ID;
            // Without partner, or the partner itself still linked to the
            // player's record in the absorbed class: it pairs with the target.
            id = namesake.m_ID;
        }
    }
    if (!id)
        id = CopyPerson(partnerID, classID);
    if (!id)
        return 0;
    // The partner's side of the pair, so that the pair stands whether or not
    // the partner is processed as a player of an absorbed class later on.
    long personClass = 0;
    {
        // Needed for the mixed case, where the two partners may belong to different classes and
        // the partner's record names the player's class.
        CPersonsSet person(&m_doc, m_doc.GetDatabase());
        OpenWhere(person, QStringLiteral("ID = %1").arg(personID));
        personClass = person.IsEOF() ? 0 : IdOf(person, person.m_ClassID);
    }
    CPersonsSet copy(&m_doc, m_doc.GetDatabase());
    OpenWhere(copy, QStringLiteral("ID = %1").arg(id));
    if (copy.IsEOF())
        return 0;
    copy.Edit();
    // A mixed partner gets the class of the player, and keeps its old value if that class is
    // unknown. Doubles partners share one class, so classID serves there.
    if (mixed) {
        copy.SetValue(copy.m_PlaysMixed, 1);
        copy.SetValue(copy.m_MixedPartnerID, personID);
        if (personClass > 0)
            copy.SetValue(copy.m_MixedClassID, personClass);
    } else {
        copy.SetValue(copy.m_PlaysDouble, 1);
        copy.SetValue(copy.m_DoublePartnerID, personID);
        copy.SetValue(copy.m_DoubleClassID, classID);
    }
    copy.Update();
    m_hints |= hint::Participants;
    return id;
}

// Carries the entries of one type from the persons of fromClass to their counterparts in
// targetClass. The source records keep their entries, which dropEntries clears later. partnerClass
// is used for mixed only, as the class in which the partner's counterpart is sought.
void CCompetitionMerger::absorbPersons(long fromClass, long targetClass, long partnerClass, int type,
                                       bool alwaysSingles)
{
    for (long id : PersonIdsOfClass(m_doc, fromClass)) {
        CPersonsSet person(&m_doc, m_doc.GetDatabase());
        OpenWhere(person, QStringLiteral("ID = %1").arg(id));
        if (person.IsEOF())
            continue;
        const bool plays = type == COMP_TYPE_SINGLES   ? person.m_PlaysSingle != 0
                           : type == COMP_TYPE_DOUBLES ? person.m_PlaysDouble != 0
                                                       : person.m_PlaysMixed != 0;
        // The namesake is sought before looking at plays: somebody not entered is never copied,
        // but an existing namesake is still handled. If fromClass is also the target class, the
        // person can be found as its own namesake.
        long targetID = FindNamesake(person, targetClass);
        if (!targetID) {
            if (!plays)
                continue;
            targetID = CopyPerson(id, targetClass);
        }
        CPersonsSet target(&m_doc, m_doc.GetDatabase());
        OpenWhere(target, QStringLiteral("ID = %1").arg(targetID));
        if (target.IsEOF())
            continue;
        const long doublePartner = IdOf(person, person.m_DoublePartnerID);
        const long mixedPartner = IdOf(person, person.m_MixedPartnerID);
        switch (type) {
        case COMP_TYPE_SINGLES:
            // A target already playing singles is left alone unless alwaysSingles is set. Then the
            // source's flag is written in either case, as 1 or 0.
            if (!target.m_PlaysSingle || alwaysSingles) {
                target.Edit();
                target.SetValue(target.m_PlaysSingle, person.m_PlaysSingle ? 1 : 0);
                target.Update();
            }
            break;
        case COMP_TYPE_DOUBLES:
            // A target that already has a doubles partner keeps that pair.
            if (person.m_PlaysDouble && target.IsFieldNull(&target.m_DoublePartnerID)) {
                const long partner = FindOrCopyPartner(doublePartner, targetClass, targetID, false);
                // FindOrCopyPartner edits the same table, so the target is opened afresh before
                // its own edit.
                OpenWhere(target, QStringLiteral("ID = %1").arg(targetID));
                target.Edit();
                target.SetValue(target.m_PlaysDouble, 1);
                target.SetValue(target.m_DoubleClassID, targetClass);
                // With no partner available the player is still entered for doubles, just without
                // a link.
                if (partner > 0)
                    target.SetValue(target.m_DoublePartnerID, partner);
                target.Update();
            }
            break;
        case COMP_TYPE_MIXED:
            // The person already stands in the target class and only the partner has to change.
            // Example: classes 3 and 5 merge into 3 and 4. A player of class 3 finds itself, and
            // its partner from class 5 is replaced by the counterpart in class 4.
            if (targetID == id) {
                const long partner = FindOrCopyPartner(mixedPartner, partnerClass, targetID, true);
                if (partner > 0) {
                    OpenWhere(target, QStringLiteral("ID = %1").arg(targetID));
                    target.Edit();
                    target.SetValue(target.m_MixedPartnerID, partner);
                    target.Update();
                }
            } else if (person.m_PlaysMixed && target.IsFieldNull(&target.m_MixedPartnerID)) {
                // A partnerClass of 0 yields partner 0 at once. The player is then entered for
                // mixed with neither partner nor class written.
                const long partner = FindOrCopyPartner(mixedPartner, partnerClass, targetID, true);
                OpenWhere(target, QStringLiteral("ID = %1").arg(targetID));
                target.Edit();
                target.SetValue(target.m_PlaysMixed, 1);
                if (partnerClass > 0)
                    target.SetValue(target.m_MixedClassID, partnerClass);
                if (partner > 0)
                    target.SetValue(target.m_MixedPartnerID, partner);
                target.Update();
            }
            break;
        default: break;
        }
        m_hints |= hint::Participants;
    }
}

// Takes the entry of one type away from a whole class, after absorbPersons has carried it over.
// Persons for whom ClearEntry answers true are deleted, and the class loses its flag for the type.
void CCompetitionMerger::dropEntries(long classID, int type)
{
    // Players of other classes entered in this class's doubles: it is gone
    // (their pairs went on as copies in the target class).
    if (type == COMP_TYPE_DOUBLES && classID > 0) {
        CPersonsSet others(&m_doc, m_doc.GetDatabase());
        // arg replaces both occurrences of %1 with the same classID.
        OpenWhere(others, QStringLiteral("DoubleClassID = %1 And ClassID <> %1").arg(classID));
        // The identifiers are gathered first, because the loop below reopens the same set for
        // single records and would lose its place.
        QList<long> ids;
        for (; !others.IsEOF(); others.MoveNext())
            ids << others.m_ID;
        // These persons belong to other classes, so they lose only the doubles entry and are not
        // deleted here, whatever ClearEntry answers.
        for (long id : ids) {
            OpenWhere(others, QStringLiteral("ID = %1").arg(id));
            if (!others.IsEOF())
                compview::ClearEntry(others, COMP_TYPE_DOUBLES);
        }
        m_hints |= hint::Participants;
    }
    for (long id : PersonIdsOfClass(m_doc, classID)) {
        CPersonsSet person(&m_doc, m_doc.GetDatabase());
        OpenWhere(person, QStringLiteral("ID = %1").arg(id));
        if (person.IsEOF())
            continue;
        if (compview::ClearEntry(person, type))
            person.Delete();
        m_hints |= hint::Participants;
    }
    clearClassFlag(classID, type);
}

// Switches off the class's flag for the type and, unless empty classes are kept, notes a class
// with no flag left in m_emptied. The deletion waits for the end of Merge, when the competitions
// that used the class are gone.
void CCompetitionMerger::clearClassFlag(long classID, int type)
{
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    OpenWhere(cls, QStringLiteral("ID = %1").arg(classID));
    if (cls.IsEOF())
        return;
    cls.Edit();
    // A reference to the set's own member, so that the test of the three flags below sees the
    // cleared value.
    int& flag = type == COMP_TYPE_SINGLES   ? cls.m_SingleCompetition
                : type == COMP_TYPE_DOUBLES ? cls.m_DoubleCompetition
                                            : cls.m_MixedCompetition;
    cls.SetValue(flag, 0);
    cls.Update();
    m_hints |= hint::Classes;
    if (!m_keepEmpty && !cls.m_SingleCompetition && !cls.m_DoubleCompetition && !cls.m_MixedCompetition &&
        !m_emptied.contains(classID))
        m_emptied << classID;
}

void CCompetitionMerger::DeleteStages(long compID)
{
    if (compview::DeleteCompetitionStages(m_doc, compID, m_team) > 0)
        m_hints |= hint::Games;
}

// Must run after the participants were carried over. In team mode moveTeams has by then given the
// rows the base's CompID, so the filters on compID no longer reach them.
void CCompetitionMerger::deleteAbsorbed(long compID)
{
    DeleteStages(compID);
    // The rows go first: the deleter would otherwise take the persons' entries
    // that the merge has just carried over.
    CCompPlayersSet players(&m_doc, m_doc.GetDatabase());
    DeleteWhere(players, QStringLiteral("CompID = %1").arg(compID));
    CCompTeamsSet teams(&m_doc, m_doc.GetDatabase());
    if (m_team)
        DeleteWhere(teams, QStringLiteral("CompID = %1").arg(compID));
    compview::CCompDeleter deleter(m_doc, m_team);
    deleter.Delete(compID);
    m_hints |= deleter.Hints() | hint::CompParticipants;
}

// Teams are moved, not copied: their competition rows go to the base without group, position or
// registration, then teams and persons change class. If the absorbed competition has no class or
// shares the base's, only the rows move.
void CCompetitionMerger::moveTeams(long compID, long baseID, long absorbedClass, long baseClass)
{
    auto moveRows = [&](CCompParticipantsSet& rows) {
        OpenWhere(rows, QStringLiteral("CompID = %1").arg(compID));
        // Collected up front, since the loop reopens the same set and each changed CompID takes a
        // row out of the original filter.
        QList<long> ids;
        for (; !rows.IsEOF(); rows.MoveNext())
            ids << rows.m_ID;
        for (long id : ids) {
            OpenWhere(rows, QStringLiteral("ID = %1").arg(id));
            rows.Edit();
            rows.SetValue(rows.m_CompID, baseID);
            rows.SetNull(rows.m_SubCompID);
            rows.SetNull(rows.m_Position);
            rows.SetValue(rows.m_Registered, 0);
            rows.Update();
        }
    };
    CCompTeamsSet teamRows(&m_doc, m_doc.GetDatabase());
    moveRows(teamRows);
    CCompPlayersSet playerRows(&m_doc, m_doc.GetDatabase());
    moveRows(playerRows);
    if (absorbedClass <= 0 || absorbedClass == baseClass)
        return;
    CTeamsSet teams(&m_doc, m_doc.GetDatabase());
    // A team whose name the class holds would be a namesake there until the club's teams are
    // re-lettered (the file refuses a second name in a class): it moves under a passing name.
    if (baseClass > 0) {
        // Held in lower case, so that names differing only in case count as the same.
        QSet<QString> taken;
        OpenWhere(teams, QStringLiteral("ClassID = %1").arg(baseClass));
        for (; !teams.IsEOF(); teams.MoveNext())
            taken.insert(teams.m_Name.toLower());
        OpenWhere(teams, QStringLiteral("ClassID = %1").arg(absorbedClass));
        // Own names are kept here because setTeamName reopens the set, which ends any walk through
        // it. They then go into m_passing, from which RenameClubTeams restores or re-letters them.
        QList<QPair<long, QString>> clashing;
        for (; !teams.IsEOF(); teams.MoveNext())
            if (taken.contains(teams.m_Name.toLower()))
                clashing.append({teams.m_ID, teams.m_Name});
        for (const auto& [id, name] : clashing)
            setTeamName(teams, id, passingName(id));
        for (const auto& [id, name] : clashing)
            m_passing.insert(id, name);
    }
    // Only after the clashing names were parked, or the class would briefly hold a name twice.
    MoveClass(teams, absorbedClass, baseClass);
    CPersonsSet persons(&m_doc, m_doc.GetDatabase());
    MoveClass(persons, absorbedClass, baseClass);
    m_hints |= hint::Teams | hint::Participants | hint::CompParticipants;
    // The class's flags are not looked at here; whether it really goes is left to
    // DeleteClassWhenUnused in Merge.
    if (!m_keepEmpty && !m_emptied.contains(absorbedClass))
        m_emptied << absorbedClass;
}

bool CCompetitionMerger::Merge(long baseID, const QList<long>& targets, const QList<long>& absorbed,
                               const QString& name)
{
    CCompetitionsSet base(&m_doc, m_doc.GetDatabase());
    OpenWhere(base, QStringLiteral("ID = %1").arg(baseID));
    if (base.IsEOF())
        return false;
    // Read before the edit, because a merge across sexes overwrites the base's ClassID while the
    // old classes are still needed to carry over the base's own players.
    const long baseClasses[2] = {IdOf(base, base.m_ClassID), IdOf(base, base.m_ClassID2)};
    // A competition without a type counts as singles.
    const int type = base.IsFieldNull(&base.m_CompType) ? COMP_TYPE_SINGLES : base.m_CompType;

    base.Edit();
    base.SetValue(base.m_Name, name);
    base.SetValue(base.m_CommonName, CClassNames::GetCommonCompName(name));
    base.SetValue(base.m_ParticipCnt, short(0));
    base.SetNull(base.m_GroupCnt);
    if (m_different) {
        // The base is pointed at the target class here; its own players follow near the end of
        // this method.
        if (!targets.isEmpty())
            base.SetValue(base.m_ClassID, targets.first());
        base.SetValue(base.m_AgeGroup, m_mixedName);
        base.SetValue(base.m_Sex, zor::LoadString(IDS_COMPVIEW_SEX_MIXED));
    }
    base.Update();
    m_hints |= hint::Competitions;

    DeleteStages(baseID);
    ResetRows(m_doc, m_team, baseID);
    m_hints |= hint::CompParticipants;
    // With no target class the work ends after the reset, and the absorbed list is not touched.
    // Code below may therefore call targets.first().
    if (targets.isEmpty())
        return true;

    for (long absorbedID : absorbed) {
        // The base may appear in the list and is skipped, or it would be deleted with the others.
        if (absorbedID == baseID)
            continue;
        CCompetitionsSet comp(&m_doc, m_doc.GetDatabase());
        OpenWhere(comp, QStringLiteral("ID = %1").arg(absorbedID));
        if (comp.IsEOF())
            continue;
        const long absorbedClasses[2] = {IdOf(comp, comp.m_ClassID), IdOf(comp, comp.m_ClassID2)};
        if (m_team) {
            moveTeams(absorbedID, baseID, absorbedClasses[0], baseClasses[0]);
        } else {
            // Pairs the classes by position: the first absorbed class goes to the first target,
            // with partners sought in the base's second class, and the other way round for k = 1.
            // With one target only the first class is carried over.
            for (int k = 0; k < int(std::min<qsizetype>(targets.size(), 2)); ++k)
                if (absorbedClasses[k] > 0)
                    absorbPersons(absorbedClasses[k], targets[k], baseClasses[1 - k], type, false);
            // A loop of its own, because absorbing one class still reads the partners' records in
            // the other, which dropEntries may delete. A class shared with the base keeps its
            // entries.
            for (int k = 0; k < 2; ++k)
                if (absorbedClasses[k] > 0 && absorbedClasses[k] != baseClasses[k])
                    dropEntries(absorbedClasses[k], type);
        }
        deleteAbsorbed(absorbedID);
    }

    // In a merge across sexes the base's own players move to the target class too, after the
    // absorbed ones, and its old classes are then cleared.
    if (m_different && !m_team && baseClasses[0] != targets.first()) {
        if (baseClasses[0] > 0)
            absorbPersons(baseClasses[0], targets.first(), baseClasses[1], type, true);
        for (long cls : baseClasses)
            if (cls > 0)
                dropEntries(cls, type);
    }
    // Emptied classes go once their competitions are gone.
    for (long cls : std::as_const(m_emptied))
        if (DeleteClassWhenUnused(m_doc, cls))
            m_hints |= hint::Classes;
    // Emptied so that a further Merge on the same object starts without old classes.
    m_emptied.clear();
    // Runs after every absorbed competition, so that all teams of the class are lettered together
    // and no passing name from moveTeams is left.
    if (m_team && baseClasses[0] > 0)
        RenameClubTeams(baseClasses[0]);
    m_doc.UpdateMultiStartFlags(0);
    return true;
}

// Unique within the file because the identifier is. Team 57 becomes the control character U+0001
// followed by 57, which no ordinary name looks like.
QString CCompetitionMerger::passingName(long teamID)
{
    return QStringLiteral("\u0001%1").arg(teamID);
}

// Reopens the set it is given, so a caller must not be walking through it. A missing team is
// skipped, and without a letter the stored one stays.
void CCompetitionMerger::setTeamName(CTeamsSet& teams, long teamID, const QString& name, const QString* letter)
{
    OpenWhere(teams, QStringLiteral("ID = %1").arg(teamID));
    if (teams.IsEOF())
        return;
    teams.Edit();
    teams.SetValue(teams.m_Name, name);
    if (letter)
        teams.SetValue(teams.m_TeamLetter, *letter);
    teams.Update();
}

// Reads all teams of the class, letters each run with the same two clubs, and only then writes the
// names. It also settles the passing names that moveTeams left in m_passing.
void CCompetitionMerger::RenameClubTeams(long classID)
{
    struct TeamRow
    {
        long id;
        long club;
        long club2;
        QString name;  // its own, also under a passing name
        QString letter;
    };
    CTeamsSet teams(&m_doc, m_doc.GetDatabase());
    // Brings teams with the same clubs next to each other, strongest first, which the run
    // detection and the lettering below rely on.
    teams.m_strSort = QStringLiteral("ClubID, ClubID2, TTRValue Desc");
    OpenWhere(teams, QStringLiteral("ClassID = %1").arg(classID));
    QList<TeamRow> rows;
    // Differs from the row's name for a team under a passing name: the row has its own name, this
    // has the passing one.
    QHash<long, QString> held;  // what the file holds now
    for (; !teams.IsEOF(); teams.MoveNext()) {
        rows.append({teams.m_ID, IdOf(teams, teams.m_ClubID), IdOf(teams, teams.m_ClubID2),
                     m_passing.value(teams.m_ID, teams.m_Name),
                     teams.IsFieldNull(&teams.m_TeamLetter) ? QString() : teams.m_TeamLetter});
        held.insert(teams.m_ID, teams.m_Name);
    }
    // Cleared so that the later openings of this set for single teams carry no sort order.
    teams.m_strSort.clear();
    // The name and letter each re-lettered team gets.
    struct Lettered
    {
        long id;
        QString name;
        QString letter;
    };
    QList<Lettered> lettered;
    CClubsSet clubs(&m_doc, m_doc.GetDatabase());
    for (qsizetype first = 0; first < rows.size();) {
        // Finds the end of the run. Clubs (3,0), (3,0), (3,5) give a run of two, lettered A and B,
        // and a single team that stays as it is.
        qsizetype end = first + 1;
        while (end < rows.size() && rows[end].club == rows[first].club && rows[end].club2 == rows[first].club2)
            ++end;
        // A team without club, or alone with its clubs, keeps name and letter.
        if (rows[first].club > 0 && end - first > 1) {
            const QString clubName = clubs.FindName(rows[first].club);
            for (qsizetype i = first; i < end; ++i) {
                // The position in the run gives the letter, 0 for A and 1 for B; the cap at 25
                // keeps it from running past Z.
                const QString letter(QLatin1Char(char('A' + std::min<qsizetype>(i - first, 25))));
                const QString& oldLetter = rows[i].letter;
                QString name = rows[i].name;
                // Only a name built on the club's name changes. "Club B" with old letter B, now
                // strongest, is cut to "Club" and becomes "Club A". Any other name stays, though
                // the team still gets the new letter.
                if (!clubName.isEmpty() && name.contains(clubName)) {
                    if (oldLetter.size() == 1 && name.endsWith(QLatin1Char(' ') + oldLetter))
                        name.chop(2);
                    name = name + QLatin1Char(' ') + letter;
                }
                lettered.append({rows[i].id, name, letter});
            }
        }
        first = end;
    }
    // Names change in two steps, so that no two teams of the class share one on the way
    // (A becoming C while C becomes A): first a passing name, then the new one.
    for (const Lettered& t : std::as_const(lettered))
        if (held.value(t.id) != t.name && !m_passing.contains(t.id))
            setTeamName(teams, t.id, passingName(t.id));
    CCompTeamsSet entries(&m_doc, m_doc.GetDatabase());
    for (const Lettered& t : std::as_const(lettered)) {
        setTeamName(teams, t.id, t.name, &t.letter);
        // Compared with the team's own name, not the passing one, because passing names were never
        // written to the competition rows. This needs the m_passing entry, so it is removed only
        // afterwards.
        if (t.name != m_passing.value(t.id, held.value(t.id))) {
            OpenWhere(entries, QStringLiteral("PartID1 = %1").arg(t.id));
            if (!entries.IsEOF()) {
                entries.Edit();
                entries.SetValue(entries.m_Name, t.name);
                entries.Update();
            }
        }
        m_passing.remove(t.id);
        m_hints |= hint::Teams;
    }
    // A team moved under a passing name and not re-lettered gets its own back.
    for (const TeamRow& r : std::as_const(rows))
        if (m_passing.contains(r.id)) {
            // The row's name was taken from m_passing when the teams were read, so it is the
            // team's own.
            setTeamName(teams, r.id, r.name);
            m_passing.remove(r.id);
        }
}

}  // namespace assistant
