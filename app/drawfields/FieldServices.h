#pragma once
// The draw fields' default service behind IGroupStageProgress: match progress
// as the group field reaches it (defined in drawfields/FieldServices.cpp).

#include <memory>

class CZorDoc;
class IGroupStageProgress;

std::unique_ptr<IGroupStageProgress> MakeGroupStageProgress(CZorDoc* doc);
