#pragma once
#include "ui/UiOnly.h"
// The designer's zoom box above the page: the fit modes and percentages to
// choose, or a percentage typed (completed from the entries while typing and
// taken on Return).

#include "forms/FormZoom.h"

#include <functional>

class QComboBox;
class QWidget;

namespace zor::forms {

class CFormZoomBox
{
public:
    // chosen: an entry of the list (0, 1, 2 or a percentage); typed: a zoom confirmed by Return.
    CFormZoomBox(QWidget* parent, std::function<void(int)> chosen, std::function<void(const ZoomState&)> typed);

    QComboBox* Combo() const { return m_combo; }
    // The entry of the mode shown, else the mode as a percentage.
    void Show(int mode);

private:
    void onTextEdited(const QString& text);
    void onConfirmed();

    QComboBox* m_combo = nullptr;
    std::function<void(int)> m_chosen;
    std::function<void(const ZoomState&)> m_typed;
    int m_nTextLen = 0;
};

}  // namespace zor::forms
