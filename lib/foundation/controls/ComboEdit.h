#pragma once
#include "ui/UiOnly.h"
// The text control of a drop-down cell: Up and Down open the list, and typing
// completes the text from the list (the added part selected).

#include "foundation/controls/EditEx.h"

class CComboEdit : public CEditEx
{
    Q_OBJECT
public:
    explicit CComboEdit(CCtrlElem* owner);

protected:
    void OnUpDown(int key) override;

private:
    void complete(const QString& text);
    int m_length = 0;  // length of the typed text at the previous change
};
