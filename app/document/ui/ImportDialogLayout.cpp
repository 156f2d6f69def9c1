/*
 * Moves and stretches a dialog's controls with its size and restores its last placement. Start
 * records the template size as the base, Keep records each control's template rectangle with its
 * anchors, and Follow computes the current rectangles from both. SavePlacement writes what the
 * next Start reads.
 */
#include "document/ui/ImportDialogLayout.h"

#include "foundation/util/Registry.h"
#include "ui/Dialog.h"

#include <QGuiApplication>
#include <QScreen>

void CImportDialogLayout::Start(CDialog* dlg, const QString& section, QSize minimum)
{
    m_dlg = dlg;
    m_section = section;
    // Taken before the resize below, because the controls still stand where the template put them
    // for this size.
    m_base = dlg->size();
    dlg->setMinimumSize(m_base.expandedTo(minimum));
    if (dlg->size() != dlg->minimumSize())
        dlg->resize(dlg->minimumSize());
    if (section.isEmpty())
        return;
    CRegistry reg;
    const QRect stored(QPoint(int(reg.GetProfileInt(section, QStringLiteral("PosLeft"), 0)),
                              int(reg.GetProfileInt(section, QStringLiteral("PosTop"), 0))),
                       QPoint(int(reg.GetProfileInt(section, QStringLiteral("PosRight"), 0)) - 1,
                              int(reg.GetProfileInt(section, QStringLiteral("PosBottom"), 0)) - 1));
    // Without stored values the four zeros give a width and height of 0, and the dialog stays
    // where it is.
    if (stored.width() <= 1 || stored.height() <= 1)
        return;
    QRect r(stored.topLeft(), stored.size().expandedTo(dlg->minimumSize()));
    // Back onto a screen when the stored place lies off every screen.
    QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && !screen->availableGeometry().intersects(r))
        r.moveTopLeft(screen->availableGeometry().topLeft());
    dlg->setGeometry(r);
}

void CImportDialogLayout::Keep(int id, int anchors)
{
    if (!m_dlg || !m_dlg->HasDlgItem(id))
        return;
    // The rectangle must still be the template's, so a control is registered once, before Follow
    // has moved it. Follow then brings it to the dialog's current size at once.
    m_controls.insert(id, {m_dlg->GetDlgItem(id)->geometry(), anchors});
    Follow(m_dlg->size());
}

void CImportDialogLayout::Follow(QSize size)
{
    if (!m_dlg || m_base.isEmpty())
        return;
    // Differences are taken from the base, not from the last size, so repeated resizing adds up no
    // error. With a base width of 400 and a new width of 500, MoveX shifts by 100 and GrowX widens
    // by 100.
    const int dx = size.width() - m_base.width();
    const int dy = size.height() - m_base.height();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        QRect r = it.value().first;
        const int a = it.value().second;
        if (a & MoveX)
            r.translate(dx, 0);
        if (a & MoveY)
            r.translate(0, dy);
        if (a & GrowX)
            r.setWidth(qMax(0, r.width() + dx));
        if (a & GrowY)
            r.setHeight(qMax(0, r.height() + dy));
        if (QWidget* w = m_dlg->GetDlgItem(it.key()))
            w->setGeometry(r);
    }
}

void CImportDialogLayout::SavePlacement() const
{
    if (!m_dlg || m_section.isEmpty())
        return;
    const QRect r = m_dlg->isMaximized() ? m_dlg->normalGeometry() : m_dlg->geometry();
    CRegistry reg;
    reg.WriteProfileInt(m_section, QStringLiteral("PosLeft"), r.left());
    // Right and bottom are stored one past the last pixel: left 100 and width 700 give 800, from
    // which Start subtracts 1 for QRect's inclusive corner.
    reg.WriteProfileInt(m_section, QStringLiteral("PosRight"), r.left() + r.width());
    reg.WriteProfileInt(m_section, QStringLiteral("PosTop"), r.top());
    reg.WriteProfileInt(m_section, QStringLiteral("PosBottom"), r.top() + r.height());
}
