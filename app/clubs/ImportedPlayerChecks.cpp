/*
 * Compares the TTR value and birth date of the document's persons with the limits of the classes
 * they are entered in, and shows what does not fit in a dialog. Both collectors use one walk,
 * which splits a person into entries and hands each entry with its class limits to a judge
 * callback; a false from the judge ends the walk and becomes the collector's result. The two treat
 * a class that is gone differently: the TTR collector remembers the entry and clears it after the
 * walk, while the birth collector gives up at once.
 */
#include "clubs/ImportedPlayerChecks.h"

#include "clubs/InconsPlayersRequest.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "players/ClassLimits.h"
#include "players/PlayersSettings.h"
#include "port/StringTable.h"
#include "port/DialogRequest.h"
#include "port/UiPort.h"
#include "stringids/placings.h"

#include <QHash>

#include <functional>

namespace zor::clubs {

namespace {

// One entry of a person. A classID of 0 stands for no entry, and typeText does double duty: it is
// the string id of the word shown and the key by which ClearEntries picks the fields to empty.
struct Entry
{
    long classID;
    unsigned typeText;
};

// The classes a person is entered in, with the word of the entry type; a
// null field reads as the pseudo-null value, so nulls are asked for.
QList<Entry> EntriesOf(CZorDocument* doc, CPersonsSet& p)
{
    auto id = [&p](long& field) { return p.IsFieldNull(&field) ? 0 : field; };
    // Outside individual tournaments only m_ClassID counts; the double and mixed fields are not
    // looked at.
    if (doc->GetTourneyKind() != TOURNEY_KIND_INDIVIDUAL)
        return {{id(p.m_ClassID), IDS_PL_TYPE_TEAM}};
    QList<Entry> e{{id(p.m_ClassID), IDS_PL_TYPE_SINGLES}, {id(p.m_DoubleClassID), IDS_PL_TYPE_DOUBLES}};
    // The limits for a mixed entry come from the class MixedPartnerClass returns, not from the
    // stored one. Its null id is turned into 0, so Walk passes over the entry instead of taking it
    // for a class that is gone.
    if (const long mixed = id(p.m_MixedClassID); mixed > 0) {
        const long partnerClass = CCompEntries::MixedPartnerClass(doc, mixed);
        e.append({partnerClass == CCompEntries::kNullID ? 0 : partnerClass, IDS_PL_TYPE_MIXED});
    }
    return e;
}

// Gives "Name, PreName (club)". The bracket is left out when the person has no club or the club's
// record is not found.
QString PersonText(CZorDocument* doc, CPersonsSet& p)
{
    QString text = p.m_Name + QStringLiteral(", ") + p.m_PreName;
    if (!p.IsFieldNull(&p.m_ClubID) && p.m_ClubID > 0) {
        CClubsSet clubs(doc, doc->GetDatabase());
        clubs.m_strFilter = QStringLiteral("ID = %1").arg(p.m_ClubID);
        clubs.Open();
        if (!clubs.IsEOF())
            text += QStringLiteral(" (") + clubs.m_Name + QStringLiteral(")");
    }
    return text;
}

// Walks the persons with the field (TTR value or birth date) and their
// entries; judge adds a row and returns false to end the walk.
using Judge = std::function<bool(CPersonsSet& p, const Entry& entry, const players::ClassLimits& limits,
                                 const QString& classText)>;

// True when every entry was judged, also when no person matches the filter; false as soon as judge
// returns false, and the remaining persons are then not visited.
bool Walk(CZorDocument* doc, const QString& filter, const Judge& judge)
{
    // Limits are read once per class and walk. A class that was not found is kept here too, so it
    // is not looked up again for the next person.
    QHash<long, players::ClassLimits> classes;
    CPersonsSet p(doc, doc->GetDatabase());
    p.m_strFilter = filter;
    p.Open();
    for (; !p.IsEOF(); p.MoveNext()) {
        for (const Entry& e : EntriesOf(doc, p)) {
            if (e.classID <= 0)
                continue;
            auto it = classes.find(e.classID);
            if (it == classes.end())
                it = classes.insert(e.classID, players::ReadClassLimits(doc, e.classID));
            const QString classText = it->name + QLatin1Char(' ') + zor::LoadString(e.typeText);
            if (!judge(p, e, *it, classText))
                return false;
        }
    }
    return true;
}

// Each person's entry (by its type word) whose class is gone: the class, and the partner with it.
void ClearEntries(CZorDocument* doc, const QList<QPair<long, unsigned>>& gone)
{
    // All entries go in one transaction. A person can be in the list twice, say with a double and
    // a mixed entry, and each pass then empties only the fields of its own type. The partner's
    // record is not touched here.
    CDaoTransaction trans(doc->GetDatabase());
    CPersonsSet p(doc, doc->GetDatabase());
    for (const auto& [person, type] : gone) {
        p.m_strFilter = QStringLiteral("ID = %1").arg(person);
        if (p.IsOpen())
            p.Requery();
        else
            p.Open();
        if (p.IsEOF())
            continue;
        p.Edit();
        switch (type) {
        case IDS_PL_TYPE_DOUBLES:
            p.SetNull(p.m_DoubleClassID);
            p.SetNull(p.m_DoublePartnerID);
            break;
        case IDS_PL_TYPE_MIXED:
            p.SetNull(p.m_MixedClassID);
            p.SetNull(p.m_MixedPartnerID);
            break;
        // Singles and team entries both live in m_ClassID.
        default: p.SetNull(p.m_ClassID); break;
        }
        p.Update();
    }
    trans.Commit();
}

// A missing limit gives an empty cell in the row.
QString DateText(const std::optional<COleDateTime>& d)
{
    return d ? d->Format(QStringLiteral("%d.%m.%Y")) : QString();
}

// Without rows no dialog appears and the import may go on; otherwise every answer but IDCANCEL
// lets it go on.
bool Ask(int kind, const QList<players::PersonInfo>& rows)
{
    if (rows.isEmpty())
        return true;
    InconsPlayersRequest r;
    r.kind = kind;
    for (const players::PersonInfo& row : rows)
        r.Add(row);
    return zor::AskDialog(r) != IDCANCEL;
}

}  // namespace

// The judge here never ends the walk, so the result is true even when classes were gone; those
// entries are cleared instead of reported.
bool CollectTTRConflicts(CZorDocument* doc, QList<players::PersonInfo>& rows)
{
    // The entries whose class is gone, cleared in their persons after the walk.
    QList<QPair<long, unsigned>> gone;
    // The walk only notes the entries to clear, because clearing edits the same persons the walk
    // is still reading.
    const bool done =
        Walk(doc, QStringLiteral("TTRValue IS NOT NULL"),
             [&](CPersonsSet& p, const Entry& e, const players::ClassLimits& l, const QString& classText) {
                 if (!l.found) {
                     gone.append({p.m_ID, e.typeText});
                     return true;
                 }
                 // Only the upper limit makes a conflict, and the limit itself still fits: with a
                 // ttrMax of 1400, 1400 passes and 1401 gives a row. The ttrMin is merely shown,
                 // as 0 when there is none.
                 if (!l.ttrMax || p.m_TTRValue <= *l.ttrMax)
                     return true;
                 players::PersonInfo row;
                 row.texts[0] = PersonText(doc, p);
                 row.texts[1] = QString::number(p.m_TTRValue);
                 row.texts[2] = classText;
                 row.texts[3] = QString::number(l.ttrMin.value_or(0));
                 row.texts[4] = QString::number(*l.ttrMax);
                 rows.append(row);
                 return true;
             });
    if (!gone.isEmpty())
        ClearEntries(doc, gone);
    return done;
}

bool CollectBirthConflicts(CZorDocument* doc, bool allowYouth, QList<players::PersonInfo>& rows)
{
    return Walk(doc, QStringLiteral("BirthDate IS NOT NULL"),
                [&](CPersonsSet& p, const Entry&, const players::ClassLimits& l, const QString& classText) {
                    if (!l.found)
                        return false;
                    const COleDateTime& birth = p.m_BirthDate;
                    const bool oldEnough = !l.lowerDate || birth >= *l.lowerDate;
                    bool report = !oldEnough;
                    // The youth option lifts only the upperDate test, and only for groups that
                    // YouthAllowedIn accepts; a birth before lowerDate is reported regardless.
                    if (!(allowYouth && players::YouthAllowedIn(l.groupCode)) && l.upperDate && birth >= *l.upperDate)
                        report = true;
                    if (!report)
                        return true;
                    players::PersonInfo row;
                    row.texts[0] = PersonText(doc, p);
                    row.texts[1] = birth.Format(QStringLiteral("%Y"));
                    row.texts[2] = classText;
                    row.texts[3] = DateText(l.lowerDate);
                    row.texts[4] = DateText(l.upperDate);
                    rows.append(row);
                    return true;
                });
}

bool CheckImportedTTRValues(CZorDocument* doc)
{
    if (!players::ReadCheckOptions(false).checkTTR)
        return true;
    QList<players::PersonInfo> rows;
    // The result is not needed: entries without a class have been cleared, so the rows alone
    // decide.
    CollectTTRConflicts(doc, rows);
    return Ask(InconsPlayersRequest::TTR, rows);
}

bool CheckImportedBirthDates(CZorDocument* doc)
{
    const players::CheckOptions o = players::ReadCheckOptions(false);
    if (!o.checkBirth)
        return true;
    QList<players::PersonInfo> rows;
    // A class that is gone stops the import before the dialog, and rows collected up to then are
    // not shown.
    if (!CollectBirthConflicts(doc, o.allowYouth, rows))
        return false;
    return Ask(InconsPlayersRequest::Age, rows);
}

}  // namespace zor::clubs
