/*
 * Hands a view's printer set-up to the function in its document's services; a null document, one
 * of another class or an empty entry is reported and yields false.
 */
#include "kit/ui/ViewPrinterSetup.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/util/NotBuilt.h"

#include <QString>

namespace zor::kit {

bool RunViewPrinterSetup(CDocument* doc, QWidget* view, const QList<unsigned>& functions)
{
    const auto* zorDoc = dynamic_cast<const CZorDoc*>(doc);
    const CServices::ViewPrinterSetup setup = zorDoc ? zorDoc->Services().viewPrinterSetup : nullptr;
    if (!setup) {
        zor::ServiceNotBuilt(QStringLiteral("Druckereinrichtung"));
        return false;
    }
    return setup(view, functions);
}

}  // namespace zor::kit
