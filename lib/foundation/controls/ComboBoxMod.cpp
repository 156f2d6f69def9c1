/*
 * Draws centred text in a combo box: a delegate paints the entries of the open list, and
 * paintEvent paints the closed field. An editable box shows its text in a line edit instead, which
 * ModifyEditCtrl centres.
 */
#include "foundation/controls/ComboBoxMod.h"

#include "ui/SysColors.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {
// Items centred in one line, on the highlight colour when selected.
class CentredItems : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The view's painter is shared between items, so the pen set here must not carry over to
        // the next one.
        p->save();
        p->fillRect(option.rect, selected ? GetSysColor(COLOR_HIGHLIGHT) : option.palette.color(QPalette::Base));
        p->setPen(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : option.palette.color(QPalette::Text));
        p->drawText(option.rect, int(Qt::AlignCenter | Qt::TextSingleLine), index.data().toString().left(39));
        p->restore();
    }
};
}  // namespace

CComboBoxMod::CComboBoxMod(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CentredItems(this));
}

void CComboBoxMod::ModifyEditCtrl()
{
    // lineEdit() is null until the box is editable, so call this after setEditable(true); earlier
    // it does nothing.
    if (lineEdit())
        lineEdit()->setAlignment(Qt::AlignCenter);
}

void CComboBoxMod::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    // The line edit paints its own text; drawing it here as well would double it.
    if (isEditable())
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(field, int(Qt::AlignCenter | Qt::TextSingleLine), currentText().left(39));
}
