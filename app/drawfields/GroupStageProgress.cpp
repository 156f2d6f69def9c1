/*
 * Passes the document to MakeGroupStageProgress; the caller owns the returned object.
 */
#include "drawfields/GroupStageProgress.h"

#include "drawfields/FieldServices.h"

std::unique_ptr<IGroupStageProgress> IGroupStageProgress::Make(CZorDoc* doc)
{
    return MakeGroupStageProgress(doc);
}
