/*
 * Fills an editable combo box with zoom entries and reports what the user does with it. A picked
 * entry goes to m_chosen as its integer data, while text confirmed with Return goes to m_typed as
 * a ZoomState; typing in between only completes the text. Show goes the other way and puts a mode
 * into the box.
 */
#include "forms/ui/FormZoomBox.h"

#include "port/StringTable.h"
#include "stringids/forms.h"
#include "strings/StringUtil.h"

#include <QComboBox>
#include <QLineEdit>

namespace zor::forms {

namespace {

QStringList ZoomItems()
{
    return {LoadString(IDS_FORM_ZOOM_ACTUAL),
            LoadString(IDS_FORM_ZOOM_HEIGHT),
            LoadString(IDS_FORM_ZOOM_WIDTH),
            QStringLiteral("25%"),
            QStringLiteral("50%"),
            QStringLiteral("75%"),
            QStringLiteral("100%"),
            QStringLiteral("125%"),
            QStringLiteral("150%"),
            QStringLiteral("200%"),
            QStringLiteral("400%")};
}

QStringList itemTexts(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

}  // namespace

CFormZoomBox::CFormZoomBox(QWidget* parent, std::function<void(int)> chosen,
                           std::function<void(const ZoomState&)> typed)
    : m_chosen(std::move(chosen)), m_typed(std::move(typed))
{
    m_combo = new QComboBox(parent);
    m_combo->setEditable(true);
    // By default Return would add the typed text as a further entry, and the completion, which
    // reads all entries, would then offer it.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Only what follows the first line break is the tip: "a\nb" gives "b".
    m_combo->setToolTip(LoadString(IDS_FORM_ZOOM_TIP).section(QLatin1Char('\n'), 1));
    const QStringList items = ZoomItems();
    const QList<int> data = ZoomItemData(items);
    for (int i = 0; i < items.size(); ++i)
        m_combo->addItem(items[i], data[i]);
    m_combo->setMinimumContentsLength(18);
    // activated comes from the user's choice only, so setCurrentIndex in Show does not call
    // m_chosen.
    QObject::connect(m_combo, &QComboBox::activated, parent, [this](int index) {
        if (index >= 0)
            m_chosen(m_combo->itemData(index).toInt());
    });
    // textEdited is not sent for setText, so the completion does not trigger itself.
    QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, parent,
                     [this](const QString& text) { onTextEdited(text); });
    QObject::connect(m_combo->lineEdit(), &QLineEdit::returnPressed, parent, [this] { onConfirmed(); });
}

void CFormZoomBox::Show(int mode)
{
    for (int i = m_combo->count() - 1; i >= 0; --i) {
        if (m_combo->itemData(i).toInt() == mode) {
            m_combo->setCurrentIndex(i);
            return;
        }
    }
    // A mode without an entry, such as 110, shows as "110%".
    m_combo->setEditText(QString::number(mode) + QLatin1Char('%'));
}

void CFormZoomBox::onTextEdited(const QString& text)
{
    const ZoomTextEdit e = CompleteZoomText(text, m_nTextLen, itemTexts(*m_combo));
    if (!e.changed)
        return;
    m_nTextLen = e.lastLength;
    QLineEdit* edit = m_combo->lineEdit();
    edit->setText(e.text);
    // The selected completion is overwritten by the next key. setSelection wants a length: 1 to 4
    // gives 3.
    if (e.selEnd > e.selStart)
        edit->setSelection(e.selStart, e.selEnd - e.selStart);
    else
        edit->setCursorPosition(e.selEnd);
}

void CFormZoomBox::onConfirmed()
{
    const QString text = m_combo->lineEdit()->text();
    const std::optional<ZoomState> z = ConfirmedZoom(text, itemTexts(*m_combo));
    if (!z)
        return;
    m_typed(*z);
    if (zor::LeadingDigitsValue(text) > 0)
        m_combo->setEditText(QString::number(zor::LeadingDigitsValue(text)) + QLatin1Char('%'));
    else
        Show(z->mode);
}

}  // namespace zor::forms
