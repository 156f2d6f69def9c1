/*
 * Carries one answer across a run: Begin resets it, then Ask and Stopped are called in turn for
 * the records.
 */
#include "kit/ForAllQuestion.h"

#include "kit/MsgBoxRequest.h"

#include "port/DialogRequest.h"
#include "port/UiPort.h"

void CForAllQuestion::Begin(int selectedRows)
{
    // The second button is the default, so pressing Enter straight away answers No.
    m_type = MB_ICONQUESTION | MB_DEFBUTTON2 | (selectedRows == 1 ? MB_YESNO : MB_YESNOCANCEL);
    m_answer = IDOK;
    m_forAll = false;
    m_asked = 0;
}

bool CForAllQuestion::Ask(const QString& text)
{
    if (!m_forAll) {
        MsgBoxRequest request{text, m_type, m_forAll};
        m_answer = zor::AskDialog(request);
        // The box's check box counts only with Yes, No or OK.
        m_forAll = m_answer != IDCANCEL && request.forAll;
        ++m_asked;
    }
    return m_answer == IDYES;
}

bool CForAllQuestion::Stopped() const
{
    return m_answer == IDCANCEL || m_answer < 0 || (m_forAll && m_answer != IDYES);
}
