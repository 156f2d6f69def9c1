/*
 * Wraps a function that makes an icon in an icon engine, which calls it at the first paint, size
 * or pixmap request and passes such requests on to the result. The function and its result sit in
 * a holder that cloned engines share, so whichever copy is used first makes the icon for the
 * others.
 */
#include "ui/LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>

namespace zor {

namespace {

class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : m_made(std::make_shared<Made>())
    {
        m_made->make = std::move(make);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // This call brings no scale, so the pixmap is asked for at a ratio of 1.0.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Asking must not make it: a command's look is set again for every view's menus.
    bool isNull() override { return m_made->icon && m_made->icon->isNull(); }
    QString key() const override { return QStringLiteral("zor-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    struct Made
    {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    LazyIconEngine(const LazyIconEngine& other) : QIconEngine(other), m_made(other.m_made) {}

    const QIcon& icon()
    {
        // An icon that was made but is null still fills the optional, so make is not called again
        // for it.
        if (!m_made->icon)
            m_made->icon = m_made->make();
        return *m_made->icon;
    }

    // Shared by copies: the icon is made once however often it was copied.
    std::shared_ptr<Made> m_made;
};

}  // namespace

QIcon LazyIcon(std::function<QIcon()> make)
{
    return QIcon(new LazyIconEngine(std::move(make)));
}

QIcon LazyFileIcon(const QString& path)
{
    // The path is captured by value because the icon is made after this call has returned.
    return LazyIcon([path] { return QIcon(path); });
}

}  // namespace zor
