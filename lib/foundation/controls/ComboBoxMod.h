#pragma once
#include "ui/UiOnly.h"
// A combo box whose items and edit text are centred (texts up to 39 characters).

#include <QComboBox>

class CComboBoxMod : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBoxMod(QWidget* parent = nullptr);

    // Centres the text of the combo box's edit field.
    void ModifyEditCtrl();

protected:
    void paintEvent(QPaintEvent* event) override;
};
