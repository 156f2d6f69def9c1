/*
 * Takes class names from Qt's meta-object and answers document changes with a queued repaint, so
 * several changes can share one.
 */
#include "ui/View.h"

#include <QMetaObject>

CView::CView(QWidget* parent) : QWidget(parent)
{}

const char* CView::GetRuntimeClassName() const
{
    return metaObject()->className();
}

const char* CView::GetBaseClassName() const
{
    const QMetaObject* base = metaObject()->superClass();
    return base ? base->className() : "";
}

void CView::OnUpdate(CViewBase*, long, CObject*)
{
    update();
}
