/*
 * Sets the block's inclusive bounds: number 3 with size 1000 gives 3000 to 3999.
 */
#include "kit/RecordKeyBlock.h"

void CRecordKeyBlock::Begin(long computerNumber, long blockSize)
{
    m_next = computerNumber * blockSize;
    m_last = m_next + blockSize - 1;
}
