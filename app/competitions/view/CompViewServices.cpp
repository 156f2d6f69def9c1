/*
 * Chooses who spreads the tables: an implementation named in the document's services goes first,
 * otherwise one shared object passes the call to a CMatchesAdminEx made just for it.
 */
#include "competitions/view/CompViewServices.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "progress/MatchesAdminEx.h"

namespace compview {

namespace {
// Match progress does the work.
class CProgressServices : public ICompViewServices
{
public:
    void ReallocateAllTables(CZorDoc& doc) override { CMatchesAdminEx(&doc).ReallocateAllTables(); }
};
}  // namespace

ICompViewServices& ICompViewServices::Of(const CZorDoc& doc)
{
    static CProgressServices progress;  // keeps no state
    ICompViewServices* own = doc.Services().compView;
    return own ? *own : progress;
}

}  // namespace compview
