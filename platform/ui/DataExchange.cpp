#include "ui/DataExchange.h"

#include "ui/Dialog.h"
#include "ui/ListHelpers.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"
#include "stringids/common.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cmath>

namespace {

void failWith(CDataExchange* pDX, const QString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}
}  // namespace

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    // A missing control is reported by GetDlgItem (an error; a failure in tests).
    QWidget* w = m_pDlgWnd->GetDlgItem(id);
    m_pLastControl = w;
    m_bEditLastControl = false;
    return w;
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    QWidget* w = PrepareCtrl(id);
    m_bEditLastControl = true;
    return w;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_pLastControl) {
        m_pLastControl->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(m_pLastControl); e && m_bEditLastControl)
            e->selectAll();
    }
    throw DataExchangeFailure();
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    QWidget* w = pDX->PrepareEditCtrl(id);
    if (!w)
        return;
    if (pDX->m_bSaveAndValidate)
        value = zor::GetWindowText(w);
    else
        zor::SetWindowText(w, value);
}

namespace {
template <class T, class Parse> void exchangeNumber(CDataExchange* pDX, int id, T& value, Parse parse, unsigned errorId)
{
    QWidget* w = pDX->PrepareEditCtrl(id);
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        zor::SetWindowText(w, QString::number(value));
        return;
    }
    const QString text = zor::GetWindowText(w).trimmed();
    bool ok = false;
    const T v = parse(text, ok);
    if (!ok)
        failWith(pDX, zor::LoadString(errorId));
    value = v;
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    exchangeNumber(
        pDX, id, value, [](const QString& t, bool& ok) { return t.toInt(&ok); }, IDS_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int id, unsigned& value)
{
    exchangeNumber(
        pDX, id, value, [](const QString& t, bool& ok) { return t.toUInt(&ok); }, IDS_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int id, long& value)
{
    exchangeNumber(
        pDX, id, value,
        [](const QString& t, bool& ok) {
            const qlonglong v = t.toLongLong(&ok);
            ok = ok && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            return long(v);
        },
        IDS_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    QWidget* w = pDX->PrepareEditCtrl(id);
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        zor::SetWindowText(w, QString::number(value, 'g', 15));
        return;
    }
    bool ok = false;
    const double v = zor::GetWindowText(w).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        failWith(pDX, zor::LoadString(IDS_PARSE_REAL));
    value = v;
}

void DDX_Text(CDataExchange* pDX, int id, COleDateTime& value)
{
    QWidget* w = pDX->PrepareEditCtrl(id);
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        zor::SetWindowText(w, value.GetStatus() == COleDateTime::valid ? value.Format() : QString());
        return;
    }
    const QString text = zor::GetWindowText(w).trimmed();
    if (text.isEmpty()) {
        value.SetStatus(COleDateTime::null);
        return;
    }
    COleDateTime parsed;
    if (!parsed.ParseDateTime(text))
        failWith(pDX, zor::LoadString(IDS_PARSE_DATETIME));
    value = parsed;
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* b = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!b)
        return;
    auto* c = qobject_cast<QCheckBox*>(b);
    if (pDX->m_bSaveAndValidate) {
        value = c && c->checkState() == Qt::PartiallyChecked ? 2 : b->isChecked() ? 1 : 0;
    } else if (c && value == 2) {
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
    } else {
        b->setCheckable(true);
        b->setChecked(value != 0);
    }
}

void DDX_Check(CDataExchange* pDX, int id, bool& value)
{
    int v = value ? 1 : 0;
    DDX_Check(pDX, id, v);
    value = v != 0;
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    if (!pDX->PrepareCtrl(id))
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (QWidget* w : pDX->m_pDlgWnd->GetGroup(id)) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        const unsigned kind = zor::GetWindowStyle(w) & BS_TYPEMASK;
        if (!b || !(qobject_cast<QRadioButton*>(b) || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (b->isChecked())
                value = index;
        } else {
            b->setChecked(index == value);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& value)
{
    auto* c = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        value = c->currentIndex();
    else
        zor::SetCurSel(c, value);
}

void DDX_CBString(CDataExchange* pDX, int id, QString& value)
{
    auto* c = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = c->currentText();
    } else if (zor::SelectString(c, -1, value) < 0 && c->isEditable()) {
        c->setEditText(value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value)
{
    auto* c = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = c->currentText();
        return;
    }
    const int i = zor::FindStringExact(c, -1, value);
    if (i >= 0)
        c->setCurrentIndex(i);
    if (c->isEditable())
        c->setEditText(value);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& value)
{
    auto* l = qobject_cast<QListWidget*>(pDX->PrepareCtrl(id));
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate)
        value = zor::GetCurSel(l);
    else
        zor::SetCurSel(l, value);
}

void DDX_LBString(CDataExchange* pDX, int id, QString& value)
{
    auto* l = qobject_cast<QListWidget*>(pDX->PrepareCtrl(id));
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int i = zor::GetCurSel(l);
        value = i >= 0 ? l->item(i)->text() : QString();
    } else if (zor::SelectString(l, -1, value) < 0) {
        zor::SetCurSel(l, -1);
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int id, QString& value)
{
    auto* l = qobject_cast<QListWidget*>(pDX->PrepareCtrl(id));
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int i = zor::GetCurSel(l);
        value = i >= 0 ? l->item(i)->text() : QString();
    } else {
        zor::SetCurSel(l, zor::FindStringExact(l, -1, value));
    }
}

void DDX_Control(CDataExchange* pDX, int id, QWidget& control)
{
    if (control.parentWidget() == pDX->m_pDlgWnd && zor::GetDlgCtrlID(&control) == id)
        return;
    pDX->m_pDlgWnd->SubclassDlgItem(id, &control);  // a missing control is reported there
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max)
{
    if (pDX->m_bSaveAndValidate && (value < min || value > max))
        failWith(pDX, zor::FormatString(IDS_PARSE_INT_RANGE, min, max));
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned min, unsigned max)
{
    if (pDX->m_bSaveAndValidate && (value < min || value > max))
        failWith(pDX, zor::FormatString(IDS_PARSE_UINT_RANGE, min, max));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long min, long max)
{
    if (pDX->m_bSaveAndValidate && (value < min || value > max))
        failWith(pDX, zor::FormatString(IDS_PARSE_LONG_RANGE, min, max));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max)
{
    if (pDX->m_bSaveAndValidate && (value < min || value > max))
        failWith(pDX, zor::FormatString(IDS_PARSE_REAL_RANGE, min, max));
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (auto* e = qobject_cast<QLineEdit*>(pDX->m_pLastControl))
            e->setMaxLength(maxChars);
        return;
    }
    if (value.size() > maxChars)
        failWith(pDX, zor::FormatString(IDS_PARSE_STRING_SIZE, maxChars));
}
