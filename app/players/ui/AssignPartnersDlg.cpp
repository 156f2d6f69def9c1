#include "players/ui/AssignPartnersDlg.h"
#include "ResourceIds.h"

#include "players/PartnerDraw.h"
#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/partners.h"

#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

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
    : CDialog(request.compType == 2 ? IDD_ASSIGN_MIXED : IDD_ASSIGN_DOUBLES, parent), m_request(request),
      m_opened(request)
{
    for (int i = 0; i < qMin(request.firstIds.size(), request.firstNames.size()); ++i)
        m_names.insert(request.firstIds[i], request.firstNames[i]);
    for (int i = 0; i < qMin(request.secondIds.size(), request.secondNames.size()); ++i)
        m_names.insert(request.secondIds[i], request.secondNames[i]);
    MapCommand(IDC_AP_PAIR, [this] { OnPair(); });
    MapCommand(IDC_AP_UNPAIR, [this] { OnUnpair(); });
    MapCommand(IDC_AP_DRAW, [this] { OnDraw(); });
    MapCommand(IDC_AP_UNDO, [this] { OnUndo(); });
}

bool CAssignPartnersDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(mixed() ? IDS_PT_ASSIGN_MIXED : IDS_PT_ASSIGN_DOUBLES));
    SetDlgItemText(IDC_AP_FREE_LABEL, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(0)));
    if (mixed())
        SetDlgItemText(IDC_AP_FREE2_LABEL, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(1)));
    fillLists();
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    return focus;
}

void CAssignPartnersDlg::changed()
{
    GetDlgItem(IDOK)->setEnabled(true);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(true);
}

void CAssignPartnersDlg::OnDraw()
{
    QSet<int> paired;
    for (int id : m_request.pairFirst)
        paired << id;
    for (int id : m_request.pairSecond)
        paired << id;
    auto freeOf = [&](const QList<int>& ids) {
        QList<int> free;
        for (int id : ids)
            if (!paired.contains(id))
                free << id;
        return free;
    };
    QList<int> free = freeOf(m_request.firstIds);
    QList<int> free2 = freeOf(m_request.secondIds);
    QRandomGenerator random(m_request.seed ? quint32(m_request.seed) : QRandomGenerator::global()->generate());
    for (const auto& [a, b] : players::DrawPairs(free, mixed() ? &free2 : nullptr, random)) {
        m_request.pairFirst << a;
        m_request.pairSecond << b;
    }
    fillLists();
    // One draw; another only after "Rückgängig".
    GetDlgItem(IDC_AP_DRAW)->setEnabled(false);
    changed();
    GetDlgItem(IDCANCEL)->setFocus();
}

void CAssignPartnersDlg::OnUndo()
{
    m_request.pairFirst = m_opened.pairFirst;
    m_request.pairSecond = m_opened.pairSecond;
    fillLists();
    GetDlgItem(IDC_AP_DRAW)->setEnabled(true);
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    GetDlgItem(IDC_AP_DRAW)->setFocus();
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
    fillFree(IDC_AP_FREE, m_request.firstIds);
    if (mixed())
        fillFree(IDC_AP_FREE2, m_request.secondIds);
    if (auto* pairs = GetDlgItem<QListWidget>(IDC_AP_PAIRS)) {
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
    QList<int> chosen = selectedIdsOf(GetDlgItem<QListWidget>(IDC_AP_FREE));
    if (mixed()) {
        const QList<int> second = selectedIdsOf(GetDlgItem<QListWidget>(IDC_AP_FREE2));
        if (chosen.size() != 1 || second.size() != 1)
            return;
        chosen << second.first();
    }
    if (chosen.size() != 2)
        return;
    m_request.pairFirst << chosen[0];
    m_request.pairSecond << chosen[1];
    fillLists();
    changed();
}

void CAssignPartnersDlg::OnUnpair()
{
    QList<int> rows = selectedIdsOf(GetDlgItem<QListWidget>(IDC_AP_PAIRS));
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        m_request.pairFirst.removeAt(row);
        m_request.pairSecond.removeAt(row);
    }
    fillLists();
    if (!rows.isEmpty())
        changed();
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
