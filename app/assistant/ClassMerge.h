#pragma once
// The merge of classes (dialog 340).
#include "assistant/PutTogetherJob.h"

namespace assistant {

// Merges classes: the selected class absorbs the ticked ones type by type.
class CClassMerge : public CPutTogetherJob
{
public:
    CClassMerge(CZorDoc& doc, long classID) : CPutTogetherJob(doc, classID) {}
    PutTogetherRequest BuildRequest() override;
    unsigned Refusal(const PutTogetherRequest& answers, QString& text) override;
    bool Apply(const PutTogetherRequest& answers) override;

private:
    long baseCompetition(long classID, int type);
    long copyCompetition(long compID, long fromClass, long toClass);
    void dissolveMixed(bool keepEmpty);
};

}  // namespace assistant
