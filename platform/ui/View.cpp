#include "ui/View.h"

#include "docview/Document.h"

#include <QMetaObject>

namespace {
bool inheritsName(const QMetaObject* meta, const char* className)
{
    if (!className)
        return false;
    for (; meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}
}  // namespace

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

const char* CView::GetRuntimeClassName() const
{
    return metaObject()->className();
}

const char* CView::GetBaseClassName() const
{
    const QMetaObject* base = metaObject()->superClass();
    return base ? base->className() : "";
}

bool CView::IsKindOf(const char* className) const
{
    return inheritsName(metaObject(), className);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, CObject*)
{
    update();
}
