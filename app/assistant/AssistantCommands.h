#pragma once
// The assistant's side of the classes and competitions views' merge and
// split commands (competitions/AssistantCommands.h).

#include "competitions/AssistantCommands.h"

namespace assistant {

class CAssistantCommands : public IAssistantCommands
{
public:
    bool MergeClasses(CZorDoc& doc, long classID, CViewBase* sender) override;
    bool MergeCompetitions(CZorDoc& doc, long competitionID, CViewBase* sender) override;
    bool SplitClass(CZorDoc& doc, long classID, CViewBase* sender) override;
    bool RunConfigAssistant(CZorDoc& doc) override;
};

}  // namespace assistant
