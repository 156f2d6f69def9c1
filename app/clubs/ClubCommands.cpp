/*
 * Runs the batch commands of the clubs view on a list of record IDs. One record set per command is
 * positioned on each club by CClubRecords::Find, and each write commits on its own, so clubs
 * already done stay changed when a run ends early. The outcome is gathered in a ClubRun for the
 * caller to act on. CheckNames and FullNames send a new name through rename, which refuses
 * duplicates and brings the stored entry names along; the other commands edit the fields directly.
 * List lookups go through clubList, which may give null, so its callers test for that.
 */
#include "clubs/ClubCommands.h"
#include "kit/QuestionBasis.h"
#include "ResourceIds.h"

#include "clubs/ClubRecords.h"
#include "clubs/CorrectClubRequest.h"
#include "competitions/view/SelectComboboxRequest.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/SharedName.h"
#include "foundation/util/Registry.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/clubs.h"

namespace zor::clubs {

namespace {

bool isBlank(const CClubsSet& set, const QString& member)
{
    // The field is identified by its address, so member has to be a reference to the field inside
    // set; a copy of the text would not do.
    return set.IsFieldNull(&member) || member.isEmpty();
}

void setText(CClubsSet& set, QString& member, const QString& text)
{
    // Empty text is stored as NULL, so a field emptied here ends up in the same state as one
    // emptied by Clear.
    if (text.isEmpty())
        set.SetNull(member);
    else
        set.SetValue(member, text);
}

}  // namespace

QString CClubCommands::ClubListName(const CClubsSet& club)
{
    CRegistry reg;
    // The setting is read on each call and goes before the club's own data: with 1 even a club
    // without federation uses the own list.
    if (reg.GetProfileInt(QStringLiteral("ViewClubs"), QStringLiteral("GetClubList"), 0) == 1)
        return QStringLiteral("OwnList");
    // A club without federation has no list (a null name would mean the default one).
    return club.IsFieldNull(&club.m_Federation) ? QStringLiteral("") : club.m_Federation;
}

// Null means that the club has no list to look in. The list comes from the document and is not
// deleted by the callers here.
CTTClubList* CClubCommands::clubList(const CClubsSet& club)
{
    const QString name = ClubListName(club);
    return name.isEmpty() ? nullptr : m_doc.GetClubList(name);
}

// Writes the name, the place derived from it and, where given, region and district in one
// transaction. A null pointer leaves that field alone, while a pointer to empty text sets it to
// NULL. The set must already stand on the club. False means that the name was taken and nothing
// was committed.
bool CClubCommands::rename(CClubsSet& club, const QString& name, const QString* region, const QString* district)
{
    CClubRecords records(m_doc);
    // The club itself is excepted, so changing only the letter case, say "Nord" to "NORD", is no
    // clash with its own record.
    if (records.FindOtherByName(name, club.m_ID) != 0) {
        AfxMessageBox(zor::FormatString(m_bMini ? IDS_CV_TOWN_EXISTS : IDS_CV_CLUB_EXISTS, name),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Has to be decided before the edit, while m_Name still holds the old name. The comparison
    // respects letter case, so "Nord" to "NORD" counts as a rename and the entry names follow.
    const bool renamed = name != club.m_Name;
    CDaoTransaction trans(m_doc.GetDatabase());
    club.Edit();
    club.SetValue(club.m_Name, name);
    // Takes no argument and works from the record, so the new name must be set first.
    club.SetCityName();
    if (region)
        setText(club, club.m_Region, *region);
    if (district)
        setText(club, club.m_District, *district);
    club.Update();
    if (renamed) {
        // Another club that took the name meanwhile refuses it inside the write.
        const QString taken = zor::SharedName(*m_doc.GetDatabase(), QStringLiteral("Clubs"), club.m_ID);
        if (!taken.isEmpty()) {
            zor::kit::RefuseWrite(trans, zor::FormatString(m_bMini ? IDS_CV_TOWN_EXISTS : IDS_CV_CLUB_EXISTS, taken),
                                  MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // Placed between Update and Commit so that the club and the entry names showing it are
        // committed together. Skipped when only region or district changed.
        records.RewriteEntryNames(club.m_ID);
    }
    trans.Commit();
    return true;
}

// A club found in its list gets the list's region and district; an unknown one goes to the dialog
// and is either renamed or deselected. An ID without a record is passed over and appears in
// neither list.
ClubRun CClubCommands::CheckNames(const QList<long>& ids)
{
    ClubRun run;
    {
        // The enclosing block ends before the closing message, so the wait cursor does not last
        // while that box is open.
        zor::WaitCursor wait;
        CClubsSet club(&m_doc, m_doc.GetDatabase());
        for (long id : ids) {
            if (!CClubRecords::Find(club, id))
                continue;
            const QString name = club.GetName();
            CTTClubList* list = clubList(club);
            // Without a list the index is -1 as well, so such a club also reaches the dialog, only
            // with no candidates.
            const int index = list ? list->FindClub(name) : -1;
            if (index >= 0) {
                const QString region = list->GetRegion(index), district = list->GetDistrict(index);
                // Only a real difference is written, so a club that already agrees with its list
                // is not reported as changed.
                if (region != club.m_Region || district != club.m_District) {
                    CDaoTransaction trans(m_doc.GetDatabase());
                    club.Edit();
                    setText(club, club.m_Region, region);
                    setText(club, club.m_District, district);
                    club.Update();
                    trans.Commit();
                    run.changed << id;
                }
                continue;
            }
            // A single miss withholds the closing message, even if the user corrects the name
            // right afterwards.
            run.allFound = false;
            CorrectClubRequest ask;
            // Empty parts keep their separator: name "A", place "B", region "C" and no district
            // give "A;B;C;".
            ask.entry = QStringList{name, CClubsSet::DetCityName(name), club.m_Region, club.m_District}.join(u';');
            // The list's clubs like the name, then those of its place.
            for (const QString& probe : {name, CClubsSet::DetCityName(name)}) {
                // Carries the search position from call to call, so it starts again at -1 for each
                // probe. An empty result ends the search, and a club met by both probes is offered
                // once.
                int similar = -1;
                for (QString e = list && !probe.isEmpty() ? list->FindSimilarClub(similar, probe) : QString();
                     !e.isEmpty(); e = list->FindSimilarClub(similar, probe))
                    if (!ask.candidates.contains(e))
                        ask.candidates << e;
            }
            const int answer = zor::AskDialog(ask);
            // This club and those after it enter neither list; the run still reaches the publish
            // step below.
            if (answer == CorrectClubRequest::Stop) {
                run.stopped = true;
                break;
            }
            // A refusal, or an index outside the candidates such as the initial -1, leaves the
            // record as it is. The range test also guards the access below when there are no
            // candidates.
            if (answer != IDOK || ask.chosen < 0 || ask.chosen >= ask.candidates.size()) {
                run.deselected << id;
                continue;
            }
            const QStringList fields = ask.candidates[ask.chosen].split(u';');
            // Part 1, the place, is left out because rename derives it from the name. A part that
            // is absent reads as empty text, which rename stores as NULL.
            const QString chosen = fields.value(0), region = fields.value(2), district = fields.value(3);
            if (rename(club, chosen, &region, &district))
                run.changed << id;
            else
                run.deselected << id;
        }
    }
    run.publish = true;
    if (run.allFound)
        AfxMessageBox(IDS_CV_CHECK_OK, MB_OK | MB_ICONINFORMATION);
    return run;
}

// Recomputes the place from the name already in the record. Each club found is written and
// reported as changed, even if the place comes out the same.
ClubRun CClubCommands::UpdateCityNames(const QList<long>& ids)
{
    ClubRun run;
    CClubsSet club(&m_doc, m_doc.GetDatabase());
    for (long id : ids) {
        if (!CClubRecords::Find(club, id))
            continue;
        CDaoTransaction trans(m_doc.GetDatabase());
        club.Edit();
        club.SetCityName();
        club.Update();
        trans.Commit();
        run.changed << id;
    }
    return run;
}

// Clubs without a record, a list or an entry in it are deselected unwritten. For the others the
// list wins, so an empty value there empties the field.
ClubRun CClubCommands::UpdateFromList(const QList<long>& ids, ListFields fields)
{
    ClubRun run;
    zor::WaitCursor wait;
    CClubsSet club(&m_doc, m_doc.GetDatabase());
    for (long id : ids) {
        if (!CClubRecords::Find(club, id)) {
            run.deselected << id;
            continue;
        }
        CTTClubList* list = clubList(club);
        if (!list) {
            run.deselected << id;
            continue;
        }
        int index = -1;
        // In mini mode the name is searched as a place, and the short name is tried as a club only
        // if that fails.
        if (m_bMini) {
            index = list->FindCity(club.GetName());
            if (index < 0 && !isBlank(club, club.m_ShortName))
                index = list->FindClub(club.m_ShortName);
        } else {
            index = list->FindClub(club.GetName());
        }
        if (index < 0) {
            run.deselected << id;
            continue;
        }
        CDaoTransaction trans(m_doc.GetDatabase());
        club.Edit();
        if (fields == ListFields::ClubNumber) {
            setText(club, club.m_ClubNum, list->GetClubNumStr(index));
        } else {
            setText(club, club.m_Region, list->GetRegion(index));
            setText(club, club.m_District, list->GetDistrict(index));
        }
        club.Update();
        trans.Commit();
        run.changed << id;
    }
    run.publish = true;
    return run;
}

ClubRun CClubCommands::FullNames(const QList<long>& ids)
{
    ClubRun run;
    zor::WaitCursor wait;
    CClubsSet club(&m_doc, m_doc.GetDatabase());
    for (long id : ids) {
        if (!CClubRecords::Find(club, id)) {
            run.deselected << id;
            continue;
        }
        // The lookup needs number and region together; if either is blank, list stays null and the
        // row is deselected.
        CTTClubList* list = isBlank(club, club.m_ClubNum) || isBlank(club, club.m_Region) ? nullptr : clubList(club);
        bool ok = false;
        // ok stays false without a list and for text that is no number: " 123 " gives 123, "12a"
        // fails. The next line therefore touches list only when it exists.
        const long number = list ? club.m_ClubNum.trimmed().toLong(&ok) : 0;
        const int index = ok ? list->FindClub(number, club.m_Region) : -1;
        // The list's name goes through the same duplicate check and entry
        // names as a typed one.
        if (index >= 0 && rename(club, list->GetClubName(index), nullptr, nullptr))
            run.changed << id;
        else
            run.deselected << id;
    }
    run.publish = true;
    return run;
}

// Works without asking or comparing, so a club whose fields were already NULL is reported as
// changed too.
ClubRun CClubCommands::Clear(const QList<long>& ids, ClubLevel level)
{
    ClubRun run;
    CClubsSet club(&m_doc, m_doc.GetDatabase());
    for (long id : ids) {
        if (!CClubRecords::Find(club, id))
            continue;
        CDaoTransaction trans(m_doc.GetDatabase());
        club.Edit();
        club.SetNull(club.m_ClubNum);
        // The tests widen step by step: District empties number and district, Region also the
        // region, Federation all four fields.
        if (level != ClubLevel::ClubNumber)
            club.SetNull(club.m_District);
        if (level == ClubLevel::Region || level == ClubLevel::Federation)
            club.SetNull(club.m_Region);
        if (level == ClubLevel::Federation)
            club.SetNull(club.m_Federation);
        club.Update();
        trans.Commit();
        run.changed << id;
    }
    run.publish = true;
    return run;
}

// Asks once and applies that answer to all the clubs in scope. With no IDs, with the level
// ClubNumber or after a cancelled dialog, the run comes back empty and nothing is written.
ClubRun CClubCommands::Set(const QList<long>& ids, ClubLevel level, const SetScope& scope)
{
    ClubRun run;
    if (ids.isEmpty() || level == ClubLevel::ClubNumber)
        return run;
    SelectComboboxRequest ask;
    ask.templateId = int(level == ClubLevel::Federation ? IDD_PICK_FEDERATION
                         : level == ClubLevel::Region   ? IDD_PICK_REGION
                                                        : IDD_PICK_DISTRICT);
    ask.items = scope.items;
    ask.text = scope.preset;
    if (zor::AskDialog(ask) != IDOK)
        return run;
    const QString chosen = ask.text;
    CClubsSet club(&m_doc, m_doc.GetDatabase());
    for (long id : ids) {
        // A missing record ends this command instead of being passed over; clubs written before it
        // stay in changed.
        if (!CClubRecords::Find(club, id)) {
            run.stopped = true;
            break;
        }
        // The offered regions belong to one rule set and the districts to one region. With
        // scope.region "North", a club in "South" is deselected and keeps its district.
        if ((level == ClubLevel::Region && club.m_Federation != scope.ruleSet) ||
            (level == ClubLevel::District && club.m_Region != scope.region)) {
            run.deselected << id;
            continue;
        }
        CDaoTransaction trans(m_doc.GetDatabase());
        club.Edit();
        if (level == ClubLevel::Federation) {
            // The record holds the short name, so the chosen text is translated when a federation
            // list is given and taken as it stands otherwise.
            const QString shortName = scope.federations ? scope.federations->FindNickname(chosen) : chosen;
            // Region and district belong to the old federation and go when it changes; choosing
            // the same one again keeps them. The test must come before setText overwrites the old
            // value.
            if (shortName != club.m_Federation) {
                club.SetNull(club.m_Region);
                club.SetNull(club.m_District);
            }
            setText(club, club.m_Federation, shortName);
        } else if (level == ClubLevel::Region) {
            if (chosen != club.m_Region)
                club.SetNull(club.m_District);
            setText(club, club.m_Region, chosen);
        } else {
            setText(club, club.m_District, chosen);
        }
        club.Update();
        trans.Commit();
        run.changed << id;
    }
    return run;
}

}  // namespace zor::clubs
