/*
 * Tracks one label edit from Begin to Committed or Cancel, with flags that outlast a refused
 * store.
 */
#include "kit/ListEditSession.h"

#include <utility>

bool CListEditSession::Begin()
{
    m_labelEditing = true;
    if (!m_resume)
        return true;
    // Used up here, so one KeepTyping resumes one edit; false tells the caller that typing
    // continues.
    m_resume = false;
    m_cellModified = true;
    return false;
}

void CListEditSession::CellChanged(unsigned columnBit)
{
    m_cellModified = true;
    m_changedColumns |= columnBit;
}

void CListEditSession::Committed()
{
    m_unstored = false;
    m_cellModified = false;
    m_labelEditing = false;
}

void CListEditSession::KeepTyping()
{
    m_lastStore = CListRecordWriter::Result::Kept;
    m_resume = true;
    m_unstored = true;
}

CListEditSession::Ending CListEditSession::Cancel()
{
    m_resume = false;
    m_changedColumns = 0;
    m_cellModified = false;
    m_labelEditing = false;
    // The exchange stands first so that the flag is cleared on each cancel. A refill takes
    // precedence over dropping a duplicate.
    if (std::exchange(m_unstored, false) || m_refillAfterEdit) {
        m_refillAfterEdit = false;
        m_duplicating = false;
        return Ending::Refill;
    }
    if (m_duplicating) {
        m_duplicating = false;
        return Ending::DropDuplicate;
    }
    return Ending::Nothing;
}
