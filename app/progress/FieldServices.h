#pragma once
// The Swiss field as match progress reaches it: the default service behind
// ISwissRounds. Declared here, below the draw fields, and defined with them
// (drawfields/FieldServices.cpp), so progress needs no draw-field header; the
// program's start is to hand it over once services have one composition root.

#include <memory>

class CZorDocument;
class ISwissRounds;

// Null when the document is not the program's tournament document.
std::unique_ptr<ISwissRounds> MakeSwitzerFieldRounds(CZorDocument* doc);
