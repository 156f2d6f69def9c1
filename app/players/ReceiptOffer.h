#pragma once
// The offer of an entry-fee receipt right after a person was marked as paid:
// asked through the UI port with the choice of preview or direct print, the
// choice kept in the view's settings when it changed.

#include "port/DialogRequest.h"

#include <QString>

struct EntryFeeReceiptRequest
{
    static constexpr const char* kDialog = "CPrintEntryFeeDlg";
    static constexpr int kPreview = 0;
    static constexpr int kDirect = 1;

    int mode = kPreview;  // in: the stored choice; out: the user's choice (answered IDYES or IDNO)

    template <class Wire> void Inputs(Wire& w) { w("Mode", mode); }
    template <class Wire> void Answers(Wire& w) { w("Mode", mode); }
};

namespace players {

enum class ReceiptChoice { None, Preview, Direct };

// Whether the settings section wants the offer ("PrintEntryFeeAfterPaid").
bool ReceiptOfferWanted(const QString& section);
// Asks (preset from "PrintEntryFeeDirect" of the section); a changed choice
// is stored after Yes. None after No.
ReceiptChoice AskReceiptOffer(const QString& section);

}  // namespace players
