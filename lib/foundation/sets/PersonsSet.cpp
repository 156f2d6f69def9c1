/*
 * Lists persons with their clubs and deletes a person without leaving partner links to it.
 * Deletion first opens separate sets on the partners, clears the links that point back, and then
 * removes the record, through a set over the table when this one cannot write. The list methods
 * walk this set from record to record and look up each club in the set the caller passes, so they
 * move the position of both sets.
 */
#include "foundation/sets/PersonsSet.h"

#include "dao/DaoException.h"

CPersonsSet::CPersonsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 33;
}

QString CPersonsSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[Persons]"), QStringLiteral("Name, PreName"));
}

QString CPersonsSet::GetName()
{
    // The comma is added even when the first name is empty.
    return WithoutCtrlChars(m_Name + QStringLiteral(", ") + m_PreName);
}

namespace {
// Opens the set when closed, else re-queries it.
void refresh(CDaoRecordset& rs)
{
    // A changed m_strFilter takes effect only when the query runs again, so an open set is
    // re-queried.
    if (rs.IsOpen())
        rs.Requery();
    else
        rs.Open();
}
}  // namespace

void CPersonsSet::Delete()
{
    if (!IsOpen() || IsEOF() || IsBOF() || IsDeleted() || IsEditing()) {
        CParticipantsSet::Delete();  // raises what the base raises without a current record
        return;
    }
    // The key and both partner IDs are copied while the record is current; null links are kept
    // apart from the ID values.
    const long id = m_ID;
    const bool hasDouble = !IsFieldNull(&m_DoublePartnerID);
    const long doublePartner = m_DoublePartnerID;
    const bool hasMixed = !IsFieldNull(&m_MixedPartnerID);
    const long mixedPartner = m_MixedPartnerID;
    // Links go first, while m_ID still names the person that clearPartnerLink compares with.
    if (hasDouble)
        clearPartnerLink(doublePartner, false);
    if (hasMixed)
        clearPartnerLink(mixedPartner, true);
    if (CanUpdate()) {
        CParticipantsSet::Delete();
        return;
    }
    // A set over a query reads joined rows and cannot write them.
    CPersonsSet table(m_pDocument, SharedDatabase());
    table.m_strFilter = QStringLiteral("ID = %1").arg(id);
    table.Open();
    if (table.IsEOF())
        zor::dao::ThrowEngineError(zor::dao::errRecordDeleted);
    // This runs the same method on the table's set; the partner links are null by now, so
    // clearPartnerLink returns early.
    table.Delete();
}

void CPersonsSet::clearPartnerLink(long partnerID, bool mixed)
{
    CPersonsSet partner(m_pDocument, SharedDatabase());
    partner.m_strFilter = QStringLiteral("ID = %1").arg(partnerID);
    partner.Open();
    if (partner.IsEOF())
        return;  // the partner is gone already
    // The references pick the pair to clear and must refer to the partner's own members, because
    // the null test and SetNull find a field by its bound variable. When person 7 is deleted and
    // partner 12 holds 7 as its double link, that pair becomes null; if 12 holds 9, it stays.
    long& link = mixed ? partner.m_MixedPartnerID : partner.m_DoublePartnerID;
    long& linkClass = mixed ? partner.m_MixedClassID : partner.m_DoubleClassID;
    // A partner that names someone else keeps its own pair.
    if (partner.IsFieldNull(&link) || link != m_ID)
        return;
    partner.Edit();
    if (!partner.IsEditing()) {
        if (partner.IsDeleted())
            return;
        partner.Edit();  // changed by another instance: the set shows the new values now
        // The link is tested again because the values just loaded may name another partner;
        // CancelUpdate then leaves edit mode without writing.
        if (partner.IsEditing() && (partner.IsFieldNull(&link) || link != m_ID)) {
            partner.CancelUpdate();
            return;
        }
    }
    partner.SetNull(link);
    partner.SetNull(linkClass);
    partner.Update();
}

QString CPersonsSet::NameAndClub(CClubsSet* clubs)
{
    const QString name = GetName();
    // The search moves the clubs set, which must be open already; both list methods see to that.
    if (IsFieldNull(&m_ClubID) || !clubs->FindFirst(QStringLiteral("ID = %1").arg(m_ClubID)))
        return name;
    return name + QStringLiteral(" (") + clubs->GetName() + u')';
}

int CPersonsSet::FillSimItemList(CItemList* list, const QString& lastName, const QString& firstName, CClubsSet* clubs,
                                 CCompetitionsSet* competition)
{
    if (!list || !clubs || !competition)
        return -1;
    list->ResetContent();
    QString filter = competition->IsFieldNull(&competition->m_ClassID)
                         ? QStringLiteral("ClassID Is Null")
                         : QStringLiteral("ClassID = %1").arg(competition->m_ClassID);
    // Kind 1 in class 5 gives "ClassID = 5 And PlaysDouble = Yes"; any other kind than 0 to 2
    // filters by class alone.
    switch (competition->m_CompType) {
    case 0: filter += QStringLiteral(" And PlaysSingle = Yes"); break;
    case 1: filter += QStringLiteral(" And PlaysDouble = Yes"); break;
    case 2: filter += QStringLiteral(" And PlaysMixed = Yes"); break;
    default: break;
    }
    m_strFilter = filter;
    refresh(*this);
    if (!clubs->IsOpen())
        clubs->Open();
    const QString firstTwo = firstName.left(2);
    for (; !IsEOF(); MoveNext()) {
        if (!CClubsSet::AreStringsSimilar(lastName, m_Name))
            continue;
        // The last name must be similar, but the first name is judged loosely: a missing stored
        // one passes, and so do equal first two letters, as in "Peter" and "Petra".
        if (m_PreName.isEmpty() || firstTwo == m_PreName.left(2) ||
            CClubsSet::AreStringsSimilar(firstName, m_PreName)) {
            const int index = list->AddString(NameAndClub(clubs));
            list->SetItemData(index, (unsigned long)m_ID);
        }
    }
    // The set is left open and unfiltered; a filter the caller had set before is not restored.
    m_strFilter.clear();
    Requery();
    return list->GetCount();
}

int CPersonsSet::FillItemsWithNameAndClub(CItemList* list, CClubsSet* clubs)
{
    if (!list || !clubs)
        return 0;
    list->ResetContent();
    if (IsOpen()) {
        // An empty open set returns before MoveFirst, which needs a record; the list is already
        // emptied and the result is still 1.
        if (GetRecordCount() == 0)
            return 1;
        MoveFirst();
    } else {
        Open();
    }
    if (!clubs->IsOpen())
        clubs->Open();
    for (; !IsEOF(); MoveNext()) {
        const int index = list->AddString(NameAndClub(clubs));
        list->SetItemData(index, (unsigned long)m_ID);
    }
    return 1;
}
