/*
 * Resolves a typed club or place name to a club record of the tournament, creating the record when
 * the name is new. The name is looked up among the tournament's clubs first, then in the club
 * lists; similar names are offered, and a new one has to be confirmed. Whatever was found or
 * entered goes to createClub, which writes in a transaction, and finish then reads the stored
 * record back into the ClubEntry. A refused question returns -1 before anything is written. Both
 * public methods may open dialogs, so other computers can change the data while they run.
 */
#include "players/ClubByName.h"

#include "players/PlayerDataRequests.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/playerdata.h"

#include <algorithm>

using namespace players;

namespace {

// Serves both as a list name for GetClubList and as the mark by which SetClubByName tells the
// user's own list from a federation's.
const QString kOwnClubList = QStringLiteral("OwnList");
const QString kDefaultFederation = QStringLiteral("DeZED");

QString clubListField(const QString& modEntry, int field)
{
    return modEntry.section(QLatin1Char(';'), field, field);
}

// Keeps the order in which names are found, so the tournament's own clubs stay ahead of those from
// the lists. Names that differ only in case count as different.
void addOnce(QStringList& names, const QString& name)
{
    if (!name.isEmpty() && !names.contains(name))
        names << name;
}

// The list's clubs similar to the name (their club names).
void fillSimilarClubsOfList(const QString& name, CTTClubList& list, QStringList& names)
{
    // The index starts before the first entry and is carried from call to call, so each search
    // goes on from the last find. An empty entry ends the loop.
    int index = -1;
    for (QString e = list.FindSimilarClub(index, name); !e.isEmpty(); e = list.FindSimilarClub(index, name))
        addOnce(names, clubListField(e, 0));
}

}  // namespace

namespace players {

QStringList ClubListsToSearch()
{
    CRegistry reg;
    if (reg.GetProfileInt(QStringLiteral("ViewClubs"), QStringLiteral("GetClubList"), 0) != 0)
        return {kOwnClubList};
    const QString first = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
    QStringList others;
    if (reg.OpenAppKey(false, QStringLiteral("WO"), HKEY_LOCAL_MACHINE) == ERROR_SUCCESS) {
        QStringList keys;
        reg.RegGetSubKeys(keys);
        for (const QString& key : std::as_const(keys)) {
            // The default rule set is put in front below; skipping it here keeps its list from
            // being searched twice.
            if (key.compare(first, Qt::CaseInsensitive) == 0)
                continue;
            CRegistry sub;
            if (sub.OpenAppKey(false, QStringLiteral("WO\\") + key, HKEY_LOCAL_MACHINE) == ERROR_SUCCESS &&
                !sub.RegGetString(QStringLiteral("ClubList"), QString()).isEmpty())
                others << key;
        }
    }
    std::sort(others.begin(), others.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList lists;
    // The default is added without checking that it has a club list. searchLists passes over a
    // name for which no list can be loaded.
    if (!first.isEmpty())
        lists << first;
    return lists + others;
}

}  // namespace players

// Gives the ID of the first record whose name matches in case too. The district and region are
// written only on a match, so a caller's strings stay as they were when the result is 0.
long CClubByName::tournamentClub(const QString& name, QString* district, QString* region)
{
    if (name.isEmpty())
        return 0;
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    // The name goes into the criteria quoted: an apostrophe or a quote stays part of it.
    clubs.m_strFilter = QStringLiteral("Name = \"%1\"").arg(zor::dao::CriteriaText(name, QLatin1Char('"')));
    clubs.Open();
    for (; !clubs.IsEOF(); clubs.MoveNext()) {
        if (clubs.m_Name != name)
            continue;  // the comparison of the criteria ignores case; the name must be exact
        if (district)
            *district = clubs.m_District;
        if (region)
            *region = clubs.m_Region;
        return clubs.m_ID;
    }
    return 0;
}

// Stops at the first exact match, so similar may already hold names from earlier lists even though
// a hit is returned. Callers therefore have to test the hit before they use the similar names. The
// list pointer in the hit is borrowed from the document and is not freed here.
CClubByName::ListHit CClubByName::searchLists(const QString& name, QStringList* similar)
{
    for (const QString& listName : ClubListsToSearch()) {
        CTTClubList* list = m_pDoc->GetClubList(listName);
        if (!list)
            continue;  // a list that cannot be loaded is skipped
        const int index = list->FindClub(name);
        // FindClub's answer is checked against the full name; an entry that differs, even in case,
        // is no hit, and the list is then searched for similar names.
        if (index >= 0 && list->GetClubName(index) == name)
            return ListHit{listName, index, list};
        if (similar)
            fillSimilarClubsOfList(name, *list, *similar);
    }
    return {};
}

long CClubByName::createClub(const QString& name, const QString& federation, const QString& region,
                             const QString& district, const QString& clubNum, bool& created)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // Looked up under the write lock: a namesake would be refused at every commit of the name.
    created = false;
    // Returns without a commit, as nothing has been written yet, and leaves created false so that
    // the caller can tell an existing club from a new one.
    if (const long known = tournamentClub(name))
        return known;
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    clubs.Open();
    // The key is taken inside the transaction that also adds the record, so the write lock covers
    // both steps.
    const long id = clubs.GetNextKeyID();
    clubs.AddNew();
    clubs.SetValue(clubs.m_ID, id);
    clubs.SetValue(clubs.m_Name, name);
    clubs.SetCityName();
    // Empty values are not set at all, so the new record keeps its defaults in these fields.
    if (!federation.isEmpty())
        clubs.SetValue(clubs.m_Federation, federation);
    if (!region.isEmpty())
        clubs.SetValue(clubs.m_Region, region);
    if (!district.isEmpty())
        clubs.SetValue(clubs.m_District, district);
    if (!clubNum.isEmpty())
        clubs.SetValue(clubs.m_ClubNum, clubNum);
    clubs.Update();
    m_pDoc->AnnounceChange(hint::Clubs, nullptr, m_sender);
    trans.Commit();
    created = true;
    return id;
}

// Looks the name up once more instead of trusting an ID from earlier. That also gives the district
// and region actually stored when createClub met a club made elsewhere in the meantime.
void CClubByName::finish(ClubEntry& entry)
{
    entry.clubID = tournamentClub(entry.text, &entry.district, &entry.region);
}

// Order matters: a club of the tournament is taken without any question, an exact list entry comes
// next, then the similar names, and last the question about a new club. A text changed by a chosen
// proposal goes through the tournament and the lists again.
ClubEntry CClubByName::SetClubByName(const QString& typed)
{
    ClubEntry entry;
    entry.text = typed.trimmed();
    if (entry.text.isEmpty())
        return entry;
    if (m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP) {
        entry = SetCityByName(entry.text);
        // For places 1 means created or proposed, but callers of this method expect only 0 or -1.
        // A refusal passes through unchanged.
        if (entry.result > 0)
            entry.result = 0;
        return entry;
    }
    if (tournamentClub(entry.text)) {
        finish(entry);
        return entry;
    }
    QStringList similar;
    {
        CItemList items;
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        clubs.FillSimItemList(&items, entry.text);
        for (int i = 0; i < items.GetCount(); ++i)
            addOnce(similar, items.GetText(i));
    }
    ListHit hit = searchLists(entry.text, &similar);
    if (!hit.clubs && !similar.isEmpty()) {
        SimilarClubRequest ask;
        ask.typed = entry.text;
        ask.names = similar;
        if (zor::AskDialog(ask) != IDOK) {
            entry.result = -1;
            return entry;
        }
        // OK without a choice keeps the typed name; hit is still empty then, and the parameters
        // are asked for below as for any new club.
        if (ask.useChosen && !ask.chosen.isEmpty()) {
            entry.text = ask.chosen;
            if (tournamentClub(entry.text)) {
                finish(entry);
                return entry;
            }
            // No similar names are collected this time, since the user has already chosen and is
            // not asked again.
            hit = searchLists(entry.text, nullptr);
        }
    } else if (!hit.clubs) {
        if (AfxMessageBox(zor::LoadString(IDS_PD_NEW_CLUB).arg(entry.text), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            entry.result = -1;
            return entry;
        }
    }
    QString federation, region, district, clubNum;
    // A federation's list supplies everything itself, its name being the federation. The own list
    // names no federation, so the dialog is shown with the region and district filled in from the
    // entry.
    if (!hit.clubs || hit.list == kOwnClubList) {
        ClubParamRequest ask;
        ask.name = entry.text;
        if (hit.clubs) {
            ask.region = hit.clubs->GetRegion(hit.index);
            ask.district = hit.clubs->GetDistrict(hit.index);
            clubNum = hit.clubs->GetClubNumStr(hit.index);
            region = ask.region;
            district = ask.district;
        }
        ask.federations = ClubListsToSearch();
        ask.federations.removeAll(kOwnClubList);
        // Cancelling this dialog does not refuse the club. It is still created, with the region,
        // district and number of the own list if there was a hit, and without a federation.
        if (zor::AskDialog(ask) == IDOK) {
            federation = ask.federation;
            region = ask.region;
            district = ask.district;
        }
    } else {
        federation = hit.list;
        region = hit.clubs->GetRegion(hit.index);
        district = hit.clubs->GetDistrict(hit.index);
        clubNum = hit.clubs->GetClubNumStr(hit.index);
    }
    createClub(entry.text, federation, region, district, clubNum, entry.created);
    finish(entry);
    return entry;
}

// Works like SetClubByName but searches the places of one club list only. The result is 1 once a
// proposal was taken or the code reached createClub, and 0 for a place the tournament already has
// under the typed name.
ClubEntry CClubByName::SetCityByName(const QString& typed)
{
    ClubEntry entry;
    entry.text = typed.trimmed();
    if (entry.text.isEmpty())
        return entry;
    if (tournamentClub(entry.text)) {
        finish(entry);
        return entry;
    }
    CTTClubList* list = m_pDoc->GetClubList();
    // Without a list the index stays -1, no similar places are found, and the user is asked
    // directly whether the place is new.
    int index = list ? list->FindCity(entry.text) : -1;
    if (index < 0) {
        QStringList similar;
        if (list) {
            int i = -1;
            for (QString e = list->FindSimilarCity(i, entry.text); !e.isEmpty();
                 e = list->FindSimilarCity(i, entry.text))
                addOnce(similar, list->GetCityName(i));
        }
        if (!similar.isEmpty()) {
            SimilarClubRequest ask;
            ask.typed = entry.text;
            ask.names = similar;
            ask.cities = true;
            if (zor::AskDialog(ask) != IDOK) {
                entry.result = -1;
                return entry;
            }
            if (ask.useChosen && !ask.chosen.isEmpty()) {
                entry.text = ask.chosen;
                // Set before the lookup, because the text now differs from what was typed even if
                // the tournament already has that place.
                entry.result = 1;
                if (tournamentClub(entry.text)) {
                    finish(entry);
                    return entry;
                }
                // The list cannot be null here, since the proposals came from it.
                index = list->FindCity(entry.text);
            }
        } else if (AfxMessageBox(zor::LoadString(IDS_PD_NEW_CITY).arg(entry.text), MB_YESNO | MB_ICONQUESTION) !=
                   IDYES) {
            entry.result = -1;
            return entry;
        }
    }
    QString federation, region, district;
    if (index < 0) {
        ClubParamRequest ask;
        ask.name = entry.text;
        ask.federations = ClubListsToSearch();
        ask.federations.removeAll(kOwnClubList);
        if (zor::AskDialog(ask) == IDOK) {
            federation = ask.federation;
            region = ask.region;
            district = ask.district;
        }
    } else {
        // An index of 0 or more implies a loaded list. The federation comes from the settings,
        // with a fixed fallback when none is stored, and only region and district come from the
        // entry.
        CRegistry reg;
        federation = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), kDefaultFederation);
        region = list->GetRegion(index);
        district = list->GetDistrict(index);
    }
    createClub(entry.text, federation, region, district, QString(), entry.created);
    entry.result = 1;
    finish(entry);
    return entry;
}
