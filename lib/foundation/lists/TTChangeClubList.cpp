/*
 * Keeps club changes as text records and converts between those records and ChangeParam. Insert
 * writes a fixed layout that GetParameters takes apart by its first comma and the semicolons after
 * it, so the two must be changed together. GetModEntry instead goes by the column positions that
 * SaveColumnIndex notes from the headline.
 */
#include "foundation/lists/TTChangeClubList.h"

CTTChangeClubList::CTTChangeClubList()
{
    m_nGrowBy = 1000;
}

void CTTChangeClubList::SaveColumnIndex(const QString& name, int column)
{
    if (name.compare(QLatin1String("Name, Vorname"), Qt::CaseInsensitive) == 0)
        m_nName = column;
    else if (name.compare(QLatin1String("Altverein"), Qt::CaseInsensitive) == 0)
        m_nOldClub = column;
    else if (name.compare(QLatin1String("Verein"), Qt::CaseInsensitive) == 0)
        m_nNewClub = column;
}

void CTTChangeClubList::ResetColumnIndexes()
{
    m_nName = m_nOldClub = m_nNewClub = -1;
}

QString CTTChangeClubList::GetModEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const QString& e = m_entries[index];
    return GetParam(e, m_nName) + u';' + GetParam(e, m_nOldClub) + u';' + GetParam(e, m_nNewClub);
}

ChangeParam CTTChangeClubList::GetParameters(int index) const
{
    ThrowIfBadIndex(index);
    const QString& e = m_entries[index];
    ChangeParam p;
    const qsizetype comma = e.indexOf(u',');
    // With no comma the whole record, semicolons included, becomes the last name and the other
    // fields stay empty.
    if (comma < 0) {
        p.lastName = e;
        return p;
    }
    p.lastName = e.left(comma);
    const QStringView rest = QStringView(e).sliced(comma + 1);
    const qsizetype sep = rest.indexOf(u';');
    p.firstName = (sep < 0 ? rest : rest.first(sep)).trimmed().toString();
    if (sep < 0)
        return p;
    // The two clubs are the next two fields, taken untrimmed.
    const QStringView clubs = rest.sliced(sep + 1);
    const qsizetype sep2 = clubs.indexOf(u';');
    p.oldClub = (sep2 < 0 ? clubs : clubs.first(sep2)).toString();
    if (sep2 >= 0) {
        const QStringView tail = clubs.sliced(sep2 + 1);
        const qsizetype sep3 = tail.indexOf(u';');
        p.newClub = (sep3 < 0 ? tail : tail.first(sep3)).toString();
    }
    return p;
}

void CTTChangeClubList::Insert(const ChangeParam& change)
{
    if (m_headline.isEmpty())
        SetHeadlineColumns(QStringLiteral("Name, Vorname;Altverein;Verein;"));
    // The qualifier is stored inside the club field: club "TTC A" with qualifier "X" becomes "TTC
    // A (X/)". GetParameters returns that text as the club and leaves both qualifier fields empty.
    AddEntry(change.lastName + QStringLiteral(", ") + change.firstName + u';' + change.oldClub + QStringLiteral(" (") +
             change.oldQualifier + QStringLiteral("/);") + change.newClub + QStringLiteral(" (") + change.newQualifier +
             QStringLiteral("/);"));
}
