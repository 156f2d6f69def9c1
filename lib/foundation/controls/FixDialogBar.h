#pragma once
#include "ui/UiOnly.h"
// The bar of a view: a dialog bar that stays where the frame put it, shows
// tooltips and status-bar prompts for its controls, and turns Enter in one of
// its combo boxes into the combo box's command.
//
// A text holds a status-bar prompt and, after a line feed, the tooltip; a text
// without a line feed is a prompt only.

#include "foundation/util/ItemList.h"
#include "ui/DialogBar.h"

class CFixDialogBar : public CDialogBar
{
    Q_OBJECT
public:
    explicit CFixDialogBar(QWidget* parent = nullptr);

    void AddTooltip(const QString& text, int controlId);
    // The prompt and the tooltip for a control (empty when none).
    QString PromptFor(int controlId) const;
    QString TooltipFor(int controlId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* control);
    CItemList m_tooltips;
    bool m_watching = false;
};
