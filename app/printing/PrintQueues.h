#pragma once
// The system's print queues as the printing system (CUPS) describes them: a
// queue's paper sources and options from its driver description, with the
// texts the driver gives them. The only code that talks to the printing
// system's library; the rest of the program sees PrinterFacts.

#include "printing/PrinterOptions.h"

#include <QString>

#include <optional>

namespace zor::printing {

class CPrintQueues
{
public:
    // Nothing when the scheduler does not know the queue or the queue has no driver description.
    static std::optional<PrinterFacts> Describe(const QString& queue);
};

}  // namespace zor::printing
