#include "players/ui/AssignPartnersDlg.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QListWidget>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {
constexpr unsigned kDoublesTemplate = 242;
constexpr unsigned kMixedTemplate = 245;
constexpr int kFreeLabel = 1309;
constexpr int kFree2Label = 1312;

QList<int> selectedIdsOf(QListWidget* list)
{
    QList<int> ids;
    if (!list)
        return ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}
}  // namespace

CAssignPartnersDlg::CAssignPartnersDlg(const AssignPartnersRequest& request, QWidget* parent)
    : CDialog(request.compType == 2 ? kMixedTemplate : kDoublesTemplate, parent), m_request(request)
{
    for (int i = 0; i < qMin(request.firstIds.size(), request.firstNames.size()); ++i)
        m_names.insert(request.firstIds[i], request.firstNames[i]);
    for (int i = 0; i < qMin(request.secondIds.size(), request.secondNames.size()); ++i)
        m_names.insert(request.secondIds[i], request.secondNames[i]);
    MapCommand(kPair, [this] { OnPair(); });
    MapCommand(kUnpair, [this] { OnUnpair(); });
}

bool CAssignPartnersDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(mixed() ? IDS_PT_ASSIGN_MIXED : IDS_PT_ASSIGN_DOUBLES));
    SetDlgItemText(kFreeLabel, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(0)));
    if (mixed())
        SetDlgItemText(kFree2Label, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(1)));
    fillLists();
    return focus;
}

void CAssignPartnersDlg::fillLists()
{
    QSet<int> paired;
    for (int id : m_request.pairFirst)
        paired << id;
    for (int id : m_request.pairSecond)
        paired << id;
    auto fillFree = [&](int listId, const QList<int>& ids) {
        auto* list = GetDlgItem<QListWidget>(listId);
        if (!list)
            return;
        list->clear();
        for (int id : ids) {
            if (paired.contains(id))
                continue;
            auto* item = new QListWidgetItem(m_names.value(id), list);
            item->setData(Qt::UserRole, id);
        }
    };
    fillFree(kFree, m_request.firstIds);
    if (mixed())
        fillFree(kFree2, m_request.secondIds);
    if (auto* pairs = GetDlgItem<QListWidget>(kPairs)) {
        pairs->clear();
        for (int i = 0; i < m_request.pairFirst.size(); ++i) {
            auto* item = new QListWidgetItem(
                QStringList{m_names.value(m_request.pairFirst[i]), m_names.value(m_request.pairSecond[i])}.join(
                    QStringLiteral(" / ")),
                pairs);
            item->setData(Qt::UserRole, i);
        }
    }
}

void CAssignPartnersDlg::OnPair()
{
    QList<int> chosen = selectedIdsOf(GetDlgItem<QListWidget>(kFree));
    if (mixed()) {
        const QList<int> second = selectedIdsOf(GetDlgItem<QListWidget>(kFree2));
        if (chosen.size() != 1 || second.size() != 1)
            return;
        chosen << second.first();
    }
    if (chosen.size() != 2)
        return;
    m_request.pairFirst << chosen[0];
    m_request.pairSecond << chosen[1];
    fillLists();
}

void CAssignPartnersDlg::OnUnpair()
{
    QList<int> rows = selectedIdsOf(GetDlgItem<QListWidget>(kPairs));
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        m_request.pairFirst.removeAt(row);
        m_request.pairSecond.removeAt(row);
    }
    fillLists();
}

void CAssignPartnersDlg::OnOK()
{
    EndDialog(IDOK);
}

void RegisterAssignPartnersDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<AssignPartnersRequest>([](AssignPartnersRequest& r) {
        CAssignPartnersDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
