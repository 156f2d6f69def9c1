#pragma once
#include "ui/UiOnly.h"
// The recently opened tournament files, kept in the user's section
// "Recent File List" of the product key as File1, File2, ...

#include "ui/RecentFileList.h"

class CRecentZorFileList : public CRecentFileList
{
public:
    CRecentZorFileList(unsigned startIndex, const QString& section, const QString& entryFormat, int size,
                       int maxDisplayLength = 30);
    CRecentZorFileList(const CRecentZorFileList&) = delete;
    CRecentZorFileList& operator=(const CRecentZorFileList&) = delete;

    void ReadList() override;
    void WriteList() override;
};
