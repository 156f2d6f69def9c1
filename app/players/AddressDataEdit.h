#pragma once
// Editing a mini championship participant's address: the free text field is
// split into its five parts for the address dialog and rebuilt from them
// after OK, in one write that announces itself.

class CViewBase;
class CZorDoc;

namespace players {

// True when the person's text field was written, or another computer changed it
// while the dialog stood (nothing written, the user told): the caller shows it again.
bool EditAddressData(CZorDoc* doc, long personID, CViewBase* sender = nullptr);

}  // namespace players
