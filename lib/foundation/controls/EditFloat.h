#pragma once
#include "ui/UiOnly.h"
// An edit field for decimal numbers (sizes, positions, angles): characters
// that cannot make a decimal number are removed as they are typed.

#include <QLineEdit>

class CEditFloat : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditFloat(QWidget* parent = nullptr);

protected:
    // Whether a leading minus is allowed.
    virtual bool AllowsNegative() const { return true; }

private:
    void filter();
    bool m_filtering = false;
};
