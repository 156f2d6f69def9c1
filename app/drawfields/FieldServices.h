#pragma once
// The draw fields' services to match progress (defined in
// drawfields/FieldServices.cpp): the group field's calls at the end of a
// stage (the default behind IGroupStageProgress) and the Swiss field behind
// ISwissRounds, which the program's start hands over as
// CServices::swissRounds (shell/ui/ProgramServices.cpp).

#include <memory>

class CZorDoc;
class CZorDocument;
class IGroupStageProgress;
class ISwissRounds;

std::unique_ptr<IGroupStageProgress> MakeGroupStageProgress(CZorDoc* doc);
// Null without a document.
std::unique_ptr<ISwissRounds> MakeSwitzerFieldRounds(CZorDoc* doc);
