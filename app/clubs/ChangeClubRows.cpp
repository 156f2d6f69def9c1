/*
 * Gathers club changes from files into one list of rows, with each club text split into name and
 * federation. LoadFile can be called repeatedly: it appends to the rows and sorts the whole list
 * again, dropping duplicates. Compare defines both the order of each column and what counts as a
 * duplicate. CheckClubs then corrects names in place with the user's help, and Save writes the
 * rows out. Only a correction sets the modified flag; loading and sorting leave it alone.
 */
#include "clubs/ChangeClubRows.h"

#include "clubs/ListRowsSort.h"
#include "clubs/WrongClubRequest.h"

#include "foundation/lists/TTClubList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/util/Registry.h"
#include "port/DialogRequest.h"
#include "port/UiPort.h"
#include "strings/Collation.h"

#include <tuple>

namespace zor::clubs {

namespace {

int collateChange(const QString& a, const QString& b)
{
    return zor::CollateNoCase(a, b);
}

// Candidates like the name, then like its place; each once.
QStringList similarClubs(CTTClubList& clubs, const QString& name)
{
    QStringList candidates;
    for (const QString& probe : {name, CClubsSet::DetCityName(name)}) {
        // The place derived from a name can be empty, and an empty probe is not searched for.
        if (probe.isEmpty())
            continue;
        // Each probe starts its search at -1 and ends at the first empty result; a club found by
        // both probes is listed once, at its first position.
        int index = -1;
        for (QString e = clubs.FindSimilarClub(index, probe); !e.isEmpty(); e = clubs.FindSimilarClub(index, probe))
            if (!candidates.contains(e))
                candidates << e;
    }
    return candidates;
}

}  // namespace

QString CChangeClubRows::DefaultRuleSet()
{
    return CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"),
                                        QStringLiteral("DeZED"));
}

// The federation is the part between the bracket and the slash: "TTC Muster (ABC/Nord)" gives "TTC
// Muster" and "ABC". Without a slash, as in "TTC Muster (ABC)", the bracket's content is dropped
// and the rule set's name is used.
QPair<QString, QString> CChangeClubRows::ParseClubText(const QString& clubText) const
{
    const qsizetype open = clubText.indexOf(QLatin1Char('('));
    if (open < 0)
        return {TrimListBlanks(clubText), m_ruleSet};
    const QString name = TrimListBlanks(clubText.left(open));
    const qsizetype slash = clubText.indexOf(QLatin1Char('/'), open + 1);
    if (slash < 0)
        return {name, m_ruleSet};
    return {name, clubText.mid(open + 1, slash - open - 1)};
}

bool CChangeClubRows::LoadFile(const QString& path)
{
    zor::WaitCursor wait;
    CTTChangeClubList list;
    // Reading goes into a local list, so a failed read leaves the rows already loaded as they are.
    if (!list.Read(path))
        return false;
    m_rows.reserve(m_rows.size() + list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
        const ChangeParam read = list.GetParameters(i);
        if (read.newClub.isEmpty())
            continue;
        ChangeParam row;
        row.lastName = read.lastName;
        row.firstName = read.firstName;
        std::tie(row.oldClub, row.oldQualifier) = ParseClubText(read.oldClub);
        std::tie(row.newClub, row.newQualifier) = ParseClubText(read.newClub);
        m_rows << row;
    }
    Sort(ChangeColLast, true);
    return true;
}

// The first key that differs decides, and the remaining names and clubs break ties. Federations
// count only in their own two columns, so under the name order two rows that differ in nothing but
// the federation compare as 0 and are duplicates.
int CChangeClubRows::Compare(const ChangeParam& a, const ChangeParam& b, int column)
{
    int c = 0;
    switch (column) {
    case ChangeColFirst:
        if ((c = collateChange(a.firstName, b.firstName)) || (c = collateChange(a.lastName, b.lastName)) ||
            (c = collateChange(a.oldClub, b.oldClub)))
            return c;
        return collateChange(a.newClub, b.newClub);
    case ChangeColOldFed:
        if ((c = collateChange(a.oldQualifier, b.oldQualifier)))
            return c;
        // Within one federation the rows follow the order of the club column.
        [[fallthrough]];
    case ChangeColOldClub:
        if ((c = collateChange(a.oldClub, b.oldClub)) || (c = collateChange(a.lastName, b.lastName)) ||
            (c = collateChange(a.firstName, b.firstName)))
            return c;
        return collateChange(a.newClub, b.newClub);
    case ChangeColNewFed:
        if ((c = collateChange(a.newQualifier, b.newQualifier)))
            return c;
        [[fallthrough]];
    case ChangeColNewClub:
        if ((c = collateChange(a.newClub, b.newClub)) || (c = collateChange(a.lastName, b.lastName)) ||
            (c = collateChange(a.firstName, b.firstName)))
            return c;
        return collateChange(a.oldClub, b.oldClub);
    default:
        if ((c = collateChange(a.lastName, b.lastName)) || (c = collateChange(a.firstName, b.firstName)) ||
            (c = collateChange(a.oldClub, b.oldClub)))
            return c;
        return collateChange(a.newClub, b.newClub);
    }
}

void CChangeClubRows::Sort(int column, bool removeDuplicates)
{
    // Duplicates are equal under the name order, whichever column sorts.
    SortListRows(m_rows, column, removeDuplicates, ChangeColLast, &CChangeClubRows::Compare);
}

bool CChangeClubRows::CheckClubs(CTTClubList& clubs)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        for (const bool old : {true, false}) {
            const QString& federation = old ? m_rows[i].oldQualifier : m_rows[i].newQualifier;
            // A copy, not a reference: the loop below overwrites the row's club while still
            // comparing with the old name.
            const QString name = old ? m_rows[i].oldClub : m_rows[i].newClub;
            // Clubs of other federations are not looked up, as the club list is consulted only for
            // the rule set's own.
            if (federation != m_ruleSet || clubs.FindClub(name) >= 0)
                continue;
            WrongClubRequest ask;
            ask.entry = name;
            ask.candidates = similarClubs(clubs, name);
            const int answer = zor::AskDialog(ask);
            // Corrections made before the stop remain in the rows, and the modified flag stays set
            // for them.
            if (answer == WrongClubRequest::Stop)
                return false;
            // Without a valid choice the name is kept, and the question comes again at the next
            // row that has it.
            if (answer != IDOK || ask.chosen < 0 || ask.chosen >= ask.candidates.size())
                continue;
            // Only the part before the first semicolon is the name: "TTC Muster;Ort" gives "TTC
            // Muster".
            const QString corrected = ask.candidates[ask.chosen].section(QLatin1Char(';'), 0, 0);
            // Only exact matches: another spelling may be another club.
            for (qsizetype j = i; j < m_rows.size(); ++j) {
                if (m_rows[j].oldClub == name)
                    m_rows[j].oldClub = corrected;
                if (m_rows[j].newClub == name)
                    m_rows[j].newClub = corrected;
            }
            // The rows are not sorted again here, so a corrected row keeps its place until the
            // next Sort.
            m_bModified = true;
        }
    }
    return true;
}

bool CChangeClubRows::Save(const QString& path)
{
    CTTChangeClubList list;
    // The rows go out in their present order, with name and federation still in separate fields.
    for (const ChangeParam& row : m_rows)
        list.Insert(row);
    if (!list.Write(path))
        return false;
    m_bModified = false;
    return true;
}

}  // namespace zor::clubs
