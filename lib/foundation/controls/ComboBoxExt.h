#pragma once
#include "ui/UiOnly.h"
// An editable combo box that completes what is typed from its list: the
// first item beginning with the typed text (case ignored) fills the field,
// its added part selected. Deleting characters never completes.

#include <QComboBox>

class CComboBoxExt : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBoxExt(QWidget* parent = nullptr);

private:
    void complete(const QString& text);
    int m_length = 0;  // length of the typed text at the previous change
};
