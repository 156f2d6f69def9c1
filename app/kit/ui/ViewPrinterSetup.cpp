#include "kit/ui/ViewPrinterSetup.h"

#include "foundation/util/NotBuilt.h"

#include <QString>

namespace zor::kit {

namespace {

ViewPrinterSetupFn g_viewPrinterSetup = nullptr;

}  // namespace

void SetViewPrinterSetup(ViewPrinterSetupFn setup)
{
    g_viewPrinterSetup = setup;
}

bool RunViewPrinterSetup(QWidget* view, const QList<unsigned>& functions)
{
    if (!g_viewPrinterSetup) {
        zor::ServiceNotBuilt(QStringLiteral("Druckereinrichtung"));
        return false;
    }
    return g_viewPrinterSetup(view, functions);
}

}  // namespace zor::kit
