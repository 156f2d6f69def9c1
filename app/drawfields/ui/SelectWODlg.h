#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The rule-set bar ("Wettspielordnung:"): the federations' names in a
// drop-down list at the mouse position.

#include "competitions/view/ui/SelectComboboxDlg.h"

class CSelectWODlg : public CSelectComboboxDlg
{
    Q_OBJECT
public:
    explicit CSelectWODlg(const QStringList& federations, QWidget* parent = nullptr)
        : CSelectComboboxDlg(IDD_SELECT_RULE_SET, federations, parent)
    {}
};
