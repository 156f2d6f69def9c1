#pragma once
// Driving the property dialogs as the user does: clicks on controls, keys
// typed into fields, list cells opened by clicks and committed with Enter.

#include "ui/Dialog.h"
#include "foundation/controls/RepListCtrl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace propstest {

inline void Click(CDialog& dlg, int id)
{
    QWidget* w = dlg.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2));
}

inline void TypeInto(CDialog& dlg, int id, const QString& text)
{
    auto* e = dlg.GetDlgItem<QLineEdit>(id);
    ASSERT_NE(e, nullptr) << id;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// The list handles Enter in a cell editor through a posted event.
inline void Commit(QLineEdit* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the editors of a list row by clicking its cell.
inline QLineEdit* OpenCell(CRepListCtrl& list, int row, int column)
{
    QRect cell;
    if (!list.Geometry().GetSubItemRect(row, column, LVIR_BOUNDS, &cell))
        return nullptr;
    // Direct editing: a click selects the row and opens it; a row selected before needs no more.
    // A wide column may reach past the list's right edge: click near its left end.
    const QPoint at(std::min(cell.center().x(), cell.left() + 10), cell.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (!list.IsEditing())
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return list.IsEditing() ? list.GetEditCtrl(column) : nullptr;
}

}  // namespace propstest
