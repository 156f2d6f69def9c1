#pragma once
#include "ui/UiOnly.h"
// Dialog data exchange between combo boxes and bound fields of a record set.

class CDataExchange;
class CDaoRecordset;

// A 16-bit field holds the position of the combo box's text in its list.
// Reading: the position of the exact text; not found (or no control), a
// field that may be null becomes null, another one gets -1. Writing: a null
// field selects nothing, otherwise the field's position is selected.
void DDX_FieldCBShortIndex(CDataExchange* pDX, int id, short& value, CDaoRecordset* pRecordset);
// A 32-bit reference field holds the item data (a record identifier) of the
// combo box's entry. Reading: the item data of the entry with the exact text;
// not found, a field that may be null becomes null, another one gets 0.
// Writing: selects the first entry whose item data is the field's value, or
// nothing. Without the control nothing happens.
void DDX_FieldCBLongKey(CDataExchange* pDX, int id, long& value, CDaoRecordset* pRecordset);
