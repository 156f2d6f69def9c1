#pragma once
// What the competitions view needs of match progress: spreading the tables
// again after a drawn competition was deleted. Match progress serves it by
// default; tests may install a recorder.

class CZorDoc;

namespace compview {

class ICompViewServices
{
public:
    virtual ~ICompViewServices() = default;
    // The table occupation of every sub-competition, anew.
    virtual void ReallocateAllTables(CZorDoc& doc) = 0;

    // The services in use (never null); SetCurrent(nullptr) restores the default.
    static ICompViewServices& Current();
    static void SetCurrent(ICompViewServices* services);
};

}  // namespace compview
