/*
 * Sends the progress of a removal to the UI port, the whole state in each request. Until Open
 * succeeds, and after Close, the other calls send nothing.
 */
#include "UninstallProgress.h"

#include "InstallRequests.h"
#include "InstallTexts.h"

bool CUninstallProgress::Open(int editions)
{
    m_maximum = kStepsPerEdition * editions;
    m_position = 0;
    m_text.clear();
    m_open = Send(UninstallProgressRequest::Open) == IDOK;
    return m_open;
}

void CUninstallProgress::BeginEdition(int index, const QString& edition)
{
    if (!m_open)
        return;
    m_text = zorinstall::text::PleaseWait().arg(edition);
    // Set from the index: with two editions the maximum is 10 and edition 1 starts at 5, however
    // many steps the first took.
    m_position = kStepsPerEdition * index;
    Send(UninstallProgressRequest::Show);
}

void CUninstallProgress::Step()
{
    if (!m_open)
        return;
    ++m_position;
    Send(UninstallProgressRequest::Show);
}

void CUninstallProgress::Close(int delayMs)
{
    if (!m_open)
        return;
    // Cleared so that the destructor's Close(0) after an explicit Close sends nothing.
    m_open = false;
    Send(UninstallProgressRequest::Close, delayMs);
}

int CUninstallProgress::Send(int step, int delayMs) const
{
    UninstallProgressRequest request;
    request.step = step;
    request.edition = m_edition;
    request.text = m_text;
    request.position = m_position;
    request.maximum = m_maximum;
    request.closeDelay = delayMs;
    return zor::AskDialog(request);
}
