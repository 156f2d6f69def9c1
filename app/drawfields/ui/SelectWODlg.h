#pragma once
#include "ui/UiOnly.h"
// The rule-set bar ("Wettspielordnung:"): the federations' names in a
// drop-down list at the mouse position.

#include "competitions/view/ui/SelectComboboxDlg.h"

class CSelectWODlg : public CSelectComboboxDlg
{
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 250;

    explicit CSelectWODlg(const QStringList& federations, QWidget* parent = nullptr)
        : CSelectComboboxDlg(kTemplate, federations, parent)
    {
    }
};
