#include "drawfields/GroupField.h"

#include "foundation/document/Kinds.h"
#include "foundation/util/NotBuilt.h"

CGroupField::CGroupField(CZorDoc* doc) : CCompField(doc)
{
    m_fieldKind = PLAY_MODE_GROUPS;
}

bool CGroupField::OpenForQualifiers(const QList<GroupData>&)
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Öffnen für Qualifikanten"));
    return false;
}

bool CGroupField::Open(long, IDrawList*)
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Öffnen"));
    return false;
}

void CGroupField::CreatePositions(int)
{
    m_positions = CGroupPositions::Layout(m_groups, IsSwiss());
    if (!m_pPosList)
        return;
    m_pPosList->RemoveAllItems();
    const int groupColumn = m_pColumns ? m_pColumns->GetColumnIndex(zor::draw::COL_GROUP, zor::draw::kPositionsList) : -1;
    const int posColumn = m_pColumns ? m_pColumns->GetColumnIndex(zor::draw::COL_POSITION, zor::draw::kPositionsList) : -1;
    for (int i = 0; i < m_positions.size(); ++i) {
        const FieldElem& e = m_positions.at(i);
        const int row = m_pPosList->InsertItem(i, QString());
        if (groupColumn >= 0 && e.position == 1)
            m_pPosList->SetItemText(row, groupColumn, QString::number(e.group));
        if (posColumn >= 0)
            m_pPosList->SetItemText(row, posColumn, QString::number(e.position));
        m_pPosList->SetItemID(row, 0);
    }
}

void CGroupField::LoadPositions()
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Positionen laden"));
}

void CGroupField::SavePositions()
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Positionen speichern"));
}

bool CGroupField::WriteSubCompetitions()
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Gruppen schreiben"));
    return false;
}

bool CGroupField::CreateMatches()
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Gruppenspiele erzeugen"));
    return false;
}

bool CGroupField::FillFromPreviousStage()
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: Übernahme aus der Vorrunde"));
    return false;
}

bool CGroupField::ReserveArea(long, long, const QString&, int&, int, int)
{
    zor::ServiceNotBuilt(QStringLiteral("Gruppenfeld: getrennte Auslosung"));
    return false;
}

void CGroupField::GetGroupRange(int k, int& first, int& end) const
{
    CGroupPositions::GetGroupRange(m_groups, IsSwiss(), k, first, end);
}

void CGroupField::GetGroupPositions(int k, QList<FieldElem>& positions) const
{
    int first = 0, end = 0;
    GetGroupRange(k, first, end);
    positions = m_positions.mid(first, end - first);
}

void CGroupField::SetGroupPositions(int k, const QList<FieldElem>& positions)
{
    int first = 0, end = 0;
    GetGroupRange(k, first, end);
    for (int i = 0; i < positions.size() && first + i < end; ++i) {
        m_positions[first + i] = positions.at(i);
        m_positions[first + i].group = k;
    }
}

bool CGroupField::CheckPrevGroupsKeptTogether() const
{
    if (m_groups.size() <= 1)
        return true;
    for (int i = 1; i < m_positions.size(); ++i) {
        const FieldElem& a = m_positions.at(i - 1);
        const FieldElem& b = m_positions.at(i);
        if (a.prevGroup > 0 && a.prevGroup == b.prevGroup && a.group != b.group)
            return false;
    }
    return true;
}

bool CGroupField::CopyPrevGroupInfo(bool takeOverMode, const QList<FieldElem>& positions)
{
    m_prevTakesOverResults = takeOverMode;
    m_positionsFromTimeplan = true;
    if (positions.size() != m_positions.size())
        return false;
    for (int i = 0; i < positions.size(); ++i) {
        if (m_positions.at(i).prevGroup == 0) {
            m_positions[i].prevRank = positions.at(i).prevRank;
            m_positions[i].prevGroup = positions.at(i).prevGroup;
        }
    }
    return true;
}

QList<CGroupPositions::Unplaced> CGroupField::ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                                 const QList<FieldElem>& oldPositions,
                                                                 const QList<int>& prevGrpSizes)
{
    CreatePositions(0);
    return CGroupPositions::ApplyGroupDivision(oldPositions, oldGroups, prevGrpSizes, m_positions);
}
