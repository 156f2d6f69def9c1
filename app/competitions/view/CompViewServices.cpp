#include "competitions/view/CompViewServices.h"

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
CProgressServices g_default;
ICompViewServices* g_current = &g_default;
}  // namespace

ICompViewServices& ICompViewServices::Current()
{
    return *g_current;
}

void ICompViewServices::SetCurrent(ICompViewServices* services)
{
    g_current = services ? services : &g_default;
}

}  // namespace compview
