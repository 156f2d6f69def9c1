#pragma once
#include "ui/UiOnly.h"
// The header of a report list, with a tooltip for titles that do not fit.
// Tooltip style: 0 none, 2 only titles that do not fit, other values always.

#include <QHeaderView>

class CRepHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CRepHeaderCtrl(QWidget* parent = nullptr);

    void SetToolTipStyle(int style) { m_toolTipStyle = style; }
    int GetToolTipStyle() const { return m_toolTipStyle; }
    // The tip for the header item at a point (header coordinates); empty: none.
    QString ToolTipText(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;

private:
    int m_toolTipStyle = 2;
};
