#pragma once
// The merge of competitions (dialog 339).
#include "assistant/PutTogetherJob.h"

namespace assistant {

// Merges competitions: the selected competition absorbs the ticked ones.
class CCompMerge : public CPutTogetherJob
{
public:
    CCompMerge(CZorDoc& doc, long compID) : CPutTogetherJob(doc, compID) {}
    PutTogetherRequest BuildRequest() override;
    bool Apply(const PutTogetherRequest& answers) override;
};

}  // namespace assistant
