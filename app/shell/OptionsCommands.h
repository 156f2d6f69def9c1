#pragma once
// The document's and the application's options commands over the options
// sheet (kit/OptionsRequest.h).

#include "foundation/document/ViewKinds.h"

class CZorDoc;

namespace zor::shell {

// The document's options command: the sheet on the page of the active view;
// after OK the entry names are rewritten when a page asked for it, and the
// collected hint reaches the views.
void RunDocumentOptions(CZorDoc* doc, ViewKind activeView);
// The application's options command: the sheet without a document on tab 9.
void RunApplicationOptions();

}  // namespace zor::shell
