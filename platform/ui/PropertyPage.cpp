/*
 * Implements a page's side of the property sheet: controls are created late, data moves between
 * members and controls as the page is shown or left, and key presses that would end a dialog go to
 * the sheet. The sheet calls createIn before the first OnSetActive.
 */
#include "ui/PropertyPage.h"

#include "ui/PropertySheet.h"
#include "port/StringTable.h"

#include <QKeyEvent>

CPropertyPage::CPropertyPage(unsigned templateId, unsigned captionId)
    : CPropertyPage(QString::number(templateId), captionId)
{}

CPropertyPage::CPropertyPage(const QString& templateName, unsigned captionId)
    : CDialog(templateName, nullptr), m_captionId(captionId)
{}

QString CPropertyPage::GetCaption() const
{
    if (m_captionId)
        return zor::LoadString(m_captionId);
    const zor::DialogTemplate* t = Template();
    return t ? t->caption : QString();
}

bool CPropertyPage::createIn(QWidget* parent)
{
    if (m_created)
        return true;
    setParent(parent, Qt::Widget);
    if (!CreateControls())
        return false;
    // Lifts any size limits so that the sheet's stack can stretch the page.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_created = true;
    InitDialog();
    return true;
}

void CPropertyPage::SetModified(bool changed)
{
    m_modified = changed;
    if (m_sheet)
        m_sheet->pageModified();
}

bool CPropertyPage::OnSetActive()
{
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CPropertyPage::OnApply()
{
    OnOK();
    // Cleared after OnOK, so a SetModified call made in there leaves no mark.
    m_modified = false;
    return true;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

bool CPropertyPage::OnQueryCancel()
{
    return true;
}

int CPropertyPage::OnWizardBack()
{
    return 0;
}

int CPropertyPage::OnWizardNext()
{
    return 0;
}

bool CPropertyPage::OnWizardFinish()
{
    return true;
}

void CPropertyPage::reject()
{
    // The page must not end by itself inside the sheet; without a sheet nothing happens.
    if (m_sheet)
        m_sheet->PressButton(PSBTN_CANCEL);
}

void CPropertyPage::accept()
{
    if (m_sheet)
        m_sheet->PressButton(m_sheet->IsWizard() ? PSBTN_FINISH : PSBTN_OK);
}

void CPropertyPage::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape belong to the sheet's buttons.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    CDialog::keyPressEvent(event);
}
