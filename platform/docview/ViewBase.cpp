/*
 * Takes a destroyed view off its document's list and supplies the default updates.
 */
#include "docview/ViewBase.h"

#include "docview/Document.h"

CViewBase::~CViewBase()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CViewBase::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CViewBase::OnUpdate(CViewBase*, long, CObject*)
{}
