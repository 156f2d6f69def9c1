#pragma once
// Match progress as the draw fields reach it, and the Swiss field as match
// progress reaches it: the default services behind IGroupStageProgress and
// ISwissRounds. Tests may plug in others through the interfaces' setters.
// Declared here, below the draw fields, and defined with them
// (drawfields/FieldServices.cpp), so progress needs no draw-field header.

#include <memory>

class CZorDoc;
class CZorDocument;
class IGroupStageProgress;
class ISwissRounds;

std::unique_ptr<IGroupStageProgress> MakeGroupStageProgress(CZorDoc* doc);
// Null when the document is not the program's tournament document.
std::unique_ptr<ISwissRounds> MakeSwitzerFieldRounds(CZorDocument* doc);
