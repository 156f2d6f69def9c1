#include "competitions/view/CompViewServices.h"

#include "foundation/util/NotBuilt.h"

#include <QString>

namespace compview {

namespace {
class CNotBuilt : public ICompViewServices
{
public:
    void ReallocateAllTables(CZorDoc&) override { zor::ServiceNotBuilt(QStringLiteral("Tischbelegung neu verteilen")); }
};
CNotBuilt g_default;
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
