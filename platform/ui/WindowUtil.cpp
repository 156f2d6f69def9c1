/*
 * Stores the identifier and style words of a control as dynamic properties, so a plain Qt widget
 * can carry them without a subclass. Window text goes to whatever each kind of widget shows, and
 * labels also keep the text as it was given. SetWindowText reads a label's style and buddy when it
 * is called, so both have to be set before the text. The identifier and style setters need a
 * widget, whereas their getters take null and return 0.
 */
#include "ui/WindowUtil.h"

#include "ui/WindowStyles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace zor {

namespace {
const char* const kIdProperty = "zorCtrlId";
const char* const kStyleProperty = "zorStyle";
const char* const kExStyleProperty = "zorExStyle";
const char* const kTextProperty = "zorText";
}  // namespace

void SetDlgCtrlID(QWidget* widget, int id)
{
    widget->setProperty(kIdProperty, id);
}

int GetDlgCtrlID(const QWidget* widget)
{
    // A property that was not set converts to 0, so this cannot tell a missing identifier from a
    // stored 0.
    return widget ? widget->property(kIdProperty).toInt() : 0;
}

QWidget* FindDlgItem(const QWidget* parent, int id)
{
    if (!parent)
        return nullptr;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The isValid() test keeps widgets without an identifier from matching a search for 0.
        if (w && w->property(kIdProperty).isValid() && w->property(kIdProperty).toInt() == id)
            return w;
    }
    return nullptr;
}

unsigned GetWindowStyle(const QWidget* widget)
{
    return widget ? widget->property(kStyleProperty).toUInt() : 0;
}

void SetWindowStyle(QWidget* widget, unsigned style)
{
    widget->setProperty(kStyleProperty, style);
}

void ModifyStyle(QWidget* widget, unsigned remove, unsigned add)
{
    // Bits are removed before others are added, so a bit given in both ends up set.
    SetWindowStyle(widget, (GetWindowStyle(widget) & ~remove) | add);
}

unsigned GetWindowExStyle(const QWidget* widget)
{
    return widget ? widget->property(kExStyleProperty).toUInt() : 0;
}

void SetWindowExStyle(QWidget* widget, unsigned exStyle)
{
    widget->setProperty(kExStyleProperty, exStyle);
}

QString StripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // Skips the mark and copies the next character unread, which turns "&&" into "&"; an "&"
        // at the very end stays.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

QString GetWindowText(const QWidget* widget)
{
    if (!widget)
        return QString();
    if (auto* e = qobject_cast<const QLineEdit*>(widget))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(widget))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(widget))
        return e->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(widget))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(widget)) {
        // The shown text may have lost its "&", so the text kept by SetWindowText comes first.
        const QVariant t = l->property(kTextProperty);
        return t.isValid() ? t.toString() : l->text();
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(widget))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(widget))
        return g->title();
    if (widget->isWindow())
        return widget->windowTitle();
    const QVariant v = widget->property("text");
    return v.isValid() ? v.toString() : QString();
}

void SetWindowText(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        e->setText(text);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(widget)) {
        e->setPlainText(text);
    } else if (auto* e = qobject_cast<QTextEdit*>(widget)) {
        e->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        // The text of a combo box that is not editable stays as it is; no matching item is
        // selected.
        if (c->isEditable())
            c->setEditText(text);
    } else if (auto* l = qobject_cast<QLabel*>(widget)) {
        // A label shows "&" only as the mark of its buddy's key; without a
        // buddy the mark is dropped, as the user never sees it either.
        l->setProperty(kTextProperty, text);
        // Without a buddy, "R&D" shows as "RD", but with SS_NOPREFIX it stays "R&D".
        l->setText(l->buddy() || (GetWindowStyle(l) & SS_NOPREFIX) ? text : StripMnemonic(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
        g->setTitle(text);
    } else if (widget->isWindow()) {
        widget->setWindowTitle(text);
    } else {
        widget->setProperty("text", text);
    }
}

}  // namespace zor
