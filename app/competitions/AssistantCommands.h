#pragma once
// What the views ask of the assistant: merging classes or competitions and
// splitting a class (classes and competitions views), and the configuration
// assistant (tournament view). The assistant builds on
// competitions, so it implements this interface and the program hands it to
// its documents (CServices::assistant); without one each command says that it
// is not built.

class CViewBase;
class CZorDoc;

class IAssistantCommands
{
public:
    virtual ~IAssistantCommands() = default;

    // True when the selected class (competition) absorbed others; the merge
    // announced its change on its commit to every view but sender.
    virtual bool MergeClasses(CZorDoc& doc, long classID, CViewBase* sender) = 0;
    virtual bool MergeCompetitions(CZorDoc& doc, long competitionID, CViewBase* sender) = 0;
    // True when the class was split; the other views were told.
    virtual bool SplitClass(CZorDoc& doc, long classID, CViewBase* sender) = 0;
    // True when the configuration assistant finished: classes, competitions,
    // tables and settings are written; the caller tells the views.
    virtual bool RunConfigAssistant(CZorDoc& doc) = 0;

    // The document's commands, or ones that report "not built".
    static IAssistantCommands& Of(const CZorDoc& doc);
};
