#include "drawfields/GroupStageProgress.h"

#include "drawfields/FieldServices.h"

#include <utility>

namespace {
IGroupStageProgress::Factory& factorySlot()
{
    static IGroupStageProgress::Factory factory;
    return factory;
}
}  // namespace

IGroupStageProgress::Factory IGroupStageProgress::SetFactory(Factory factory)
{
    return std::exchange(factorySlot(), std::move(factory));
}

std::unique_ptr<IGroupStageProgress> IGroupStageProgress::Make(CZorDoc* doc)
{
    return factorySlot() ? factorySlot()(doc) : MakeGroupStageProgress(doc);
}
