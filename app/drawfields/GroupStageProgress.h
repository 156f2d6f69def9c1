#pragma once
// What the group field needs of match progress when the games of a stage are
// written: retiring an entry that had given up in the previous stage, and the
// follow-up competitions of a stage whose groups are all finished. Match
// progress serves it (drawfields/FieldServices.h).

#include <memory>

class CZorDoc;

class IGroupStageProgress
{
public:
    virtual ~IGroupStageProgress() = default;

    // Creates the follow-up (and loser) competitions of the finished stage;
    // false when none was made.
    virtual bool CreateNextCompetitions(long comp) = 0;
    // Fills the follow-up competition from the ranks of the stage before it.
    virtual bool FillNextCompetition(long nextComp) = 0;
    // Fills the loser competitions the stage names.
    virtual bool FillLooserCompetitions(long comp) = 0;
    // The entry retires from its group; announced on its commit.
    virtual bool GiveUp(long entry) = 0;

    // Match progress's.
    static std::unique_ptr<IGroupStageProgress> Make(CZorDoc* doc);
};
