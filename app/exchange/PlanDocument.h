#pragma once
// A copy of the open tournament file to plan an import on: the import runs
// there first and asks its questions while the file itself stays free for the
// other computers. The copy lives in a temporary folder of its own
// (dao/DaoTempCopy.h) and goes with the object; nothing of it reaches the
// file, its views or the other program instances.

#include "foundation/document/ZorDocument.h"

#include "dao/DaoTempCopy.h"

class CPlanDocument : public CZorDocument
{
public:
    CPlanDocument();
    ~CPlanDocument() override;

    // A consistent copy of doc's file, opened with its configuration record
    // and doc's tournament and document kinds. False (nothing shown) when no
    // copy can be made; the import then asks while it writes.
    bool Open(const CZorDocument& doc);

private:
    zor::dao::CTempCopyFolder m_dir;
};
