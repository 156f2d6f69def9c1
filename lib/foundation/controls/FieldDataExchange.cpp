/*
 * Moves a value between a combo box and a bound record set field, in the direction
 * m_bSaveAndValidate gives. The record set recognises the field by the address of the bound
 * variable, so value must be the member itself and not a copy. Without an open record set no field
 * counts as null or nullable, and marking one does nothing.
 */
#include "foundation/controls/FieldDataExchange.h"

#include "dao/DaoRecordset.h"
#include "ui/DataExchange.h"
#include "ui/ListHelpers.h"

#include <QComboBox>

namespace {

bool nullable(CDaoRecordset* rs, const void* member)
{
    return rs && rs->IsOpen() && rs->IsFieldNullable(member);
}

bool isNull(CDaoRecordset* rs, const void* member)
{
    return rs && rs->IsOpen() && rs->IsFieldNull(member);
}

void markNull(CDaoRecordset* rs, void* member, bool null)
{
    if (rs && rs->IsOpen())
        rs->SetFieldNull(member, null);
}

}  // namespace

void DDX_FieldCBShortIndex(CDataExchange* pDX, int id, short& value, CDaoRecordset* pRecordset)
{
    auto* box = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate) {
        const int index = box ? zor::FindStringExact(box, -1, box->currentText()) : -1;
        if (index < 0 && nullable(pRecordset, &value)) {
            // Only the null mark is set; value keeps its old number.
            markNull(pRecordset, &value, true);
        } else {
            // A null mark left from before has to go, as value now holds the content.
            markNull(pRecordset, &value, false);
            value = short(index);
        }
    } else {
        int index = isNull(pRecordset, &value) ? -1 : value;
        DDX_CBIndex(pDX, id, index);
    }
}

void DDX_FieldCBLongKey(CDataExchange* pDX, int id, long& value, CDaoRecordset* pRecordset)
{
    auto* box = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int index = zor::FindStringExact(box, -1, box->currentText());
        if (index >= 0) {
            markNull(pRecordset, &value, false);
            value = long(zor::GetItemData(box, index));
        } else if (nullable(pRecordset, &value)) {
            markNull(pRecordset, &value, true);
        } else {
            value = 0;
        }
        return;
    }
    // Clearing the selection first leaves no entry chosen for a null field or an identifier that
    // is not in the list.
    zor::SetCurSel(box, -1);
    if (isNull(pRecordset, &value))
        return;
    for (int i = 0; i < box->count(); ++i) {
        if (long(zor::GetItemData(box, i)) == value) {
            zor::SetCurSel(box, i);
            return;
        }
    }
}
