#include "ui/BitmapButton.h"

#include "ui/Dialog.h"
#include "ui/ResourceScript.h"
#include "ui/WindowUtil.h"

#include <QPainter>

CBitmapButton::CBitmapButton(QWidget* parent) : QPushButton(parent)
{}

bool CBitmapButton::LoadBitmaps(const QString& up, const QString& down, const QString& focus, const QString& disabled)
{
    auto load = [](const QString& name) { return name.isEmpty() ? QPixmap() : zor::LoadBitmap(name); };
    SetBitmaps(load(up), load(down), load(focus), load(disabled));
    return !m_up.isNull();
}

void CBitmapButton::SetBitmaps(const QPixmap& up, const QPixmap& down, const QPixmap& focus, const QPixmap& disabled)
{
    m_up = up;
    m_down = down;
    m_focus = focus;
    m_disabled = disabled;
    update();
}

bool CBitmapButton::AutoLoad(int id, CDialog* dialog)
{
    QWidget* old = dialog->GetDlgItem(id);
    if (!old)
        return false;
    const QString name = zor::GetWindowText(old);
    if (!dialog->SubclassDlgItem(id, this))
        return false;
    const bool ok =
        LoadBitmaps(name + QLatin1Char('U'), name + QLatin1Char('D'), name + QLatin1Char('F'), name + QLatin1Char('X'));
    if (ok) {
        setText(QString());
        SizeToContent();
    }
    return ok;
}

void CBitmapButton::SizeToContent()
{
    if (!m_up.isNull())
        resize(m_up.size() / m_up.devicePixelRatio());
}

QSize CBitmapButton::sizeHint() const
{
    return m_up.isNull() ? QPushButton::sizeHint() : m_up.size() / m_up.devicePixelRatio();
}

void CBitmapButton::paintEvent(QPaintEvent* event)
{
    if (m_up.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    const QPixmap& pm = !isEnabled() && !m_disabled.isNull() ? m_disabled
                        : isDown() && !m_down.isNull()       ? m_down
                        : hasFocus() && !m_focus.isNull()    ? m_focus
                                                             : m_up;
    QPainter p(this);
    p.drawPixmap(rect(), pm);
}
