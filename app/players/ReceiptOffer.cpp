/*
 * Reads from the caller's settings section whether a receipt is offered for a paid entry fee and,
 * in a separate call, asks for preview or direct print. The answer is only returned as a choice;
 * nothing is printed here.
 */
#include "players/ReceiptOffer.h"

#include "foundation/util/Registry.h"
#include "port/UiPort.h"

namespace players {

bool ReceiptOfferWanted(const QString& section)
{
    return CRegistry().GetProfileInt(section, QStringLiteral("PrintEntryFeeAfterPaid"), 0) != 0;
}

ReceiptChoice AskReceiptOffer(const QString& section)
{
    CRegistry reg;
    const int stored = reg.GetProfileInt(section, QStringLiteral("PrintEntryFeeDirect"), 0) != 0
                           ? EntryFeeReceiptRequest::kDirect
                           : EntryFeeReceiptRequest::kPreview;
    EntryFeeReceiptRequest request;
    request.mode = stored;
    if (zor::AskDialog(request) != IDYES)
        return ReceiptChoice::None;
    // Whatever is not kDirect counts as preview, so no other number can reach the settings.
    const int chosen = request.mode == EntryFeeReceiptRequest::kDirect ? EntryFeeReceiptRequest::kDirect
                                                                       : EntryFeeReceiptRequest::kPreview;
    if (chosen != stored)
        reg.WriteProfileInt(section, QStringLiteral("PrintEntryFeeDirect"), chosen);
    return chosen == EntryFeeReceiptRequest::kDirect ? ReceiptChoice::Direct : ReceiptChoice::Preview;
}

}  // namespace players
