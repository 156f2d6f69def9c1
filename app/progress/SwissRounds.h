#pragma once
// Match progress's way to the Swiss field (ISwissRounds): the document hands
// it out (CZorDocument::NewSwissRounds; the program's document makes it with
// its services' CServices::swissRounds, which the program's start fills with
// the draw fields' one and a test with its own). A document without one gets
// an object whose every operation says that it is not built
// (zor::ServiceNotBuilt).

#include "foundation/document/SwissRounds.h"

#include <memory>

class CZorDocument;

// The Swiss field the document makes, else the "not built" one.
std::unique_ptr<ISwissRounds> MakeSwissRounds(CZorDocument* doc);
