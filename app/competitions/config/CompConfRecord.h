#pragma once
// Reads and writes the stage fields of a competition record and stores a
// configuration: refused for a started or finished competition; otherwise the
// record, the team play system (a user's system copied into the tournament
// file first) and the team kind are written together or not at all.

#include "competitions/config/CompConfChoice.h"

#include <optional>

class CCompetitionsSet;
class CZorDoc;

namespace zor::compconf {

// What a team configuration stores besides the stage fields.
struct TeamChoice
{
    int playSystem = kNone;        // chosen code
    int loadedPlaySystem = kNone;  // the record's code when the dialog opened
    std::optional<int> teamKind;   // written only when the kind may be edited
};

class CCompConfRecord
{
public:
    // The set's current record (stage fields, name and stage texts).
    static StageFields Read(const CCompetitionsSet& set);
    // Into the set's record, which is in edit mode; every field is written.
    static void Write(CCompetitionsSet& set, const StageFields& fields);

    // Stores state into the set's current record with name as the
    // competition's name; team != null for a team competition. False when the
    // competition has started or finished (after a message naming it), when no
    // play system is chosen, or when the user's team play system cannot be
    // copied into the tournament file; then nothing is written.
    static bool Save(CZorDoc& doc, CCompetitionsSet& set, const ChoiceState& state, const QString& name,
                     const TeamChoice* team = nullptr);
};

}  // namespace zor::compconf
