#pragma once
// What the competitions view needs of match progress: spreading the tables
// again after a drawn competition was deleted. Match progress serves it
// unless the document's services name another (CServices::compView).

class CZorDoc;

namespace compview {

class ICompViewServices
{
public:
    virtual ~ICompViewServices() = default;
    // The table occupation of every sub-competition, anew.
    virtual void ReallocateAllTables(CZorDoc& doc) = 0;

    // The services of the document (never null): its own, else match progress.
    static ICompViewServices& Of(const CZorDoc& doc);
};

}  // namespace compview
