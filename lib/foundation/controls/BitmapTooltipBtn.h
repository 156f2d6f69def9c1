#pragma once
#include "ui/UiOnly.h"
// A bitmap button with a tooltip; an empty text shows none.

#include "ui/BitmapButton.h"

class CBitmapTooltipBtn : public CBitmapButton
{
    Q_OBJECT
public:
    explicit CBitmapTooltipBtn(QWidget* parent = nullptr) : CBitmapButton(parent) {}

    // At most 79 characters are shown.
    void SetTooltipText(const QString& text) { setToolTip(text.left(79)); }
    QString GetTooltipText() const { return toolTip(); }
};
