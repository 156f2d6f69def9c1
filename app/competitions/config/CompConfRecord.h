#pragma once
// Reads and writes the stage fields of a competition record and stores a
// configuration: refused for a started or finished competition; otherwise the
// record and its team play system are written together. A user's team play
// system is copied into the tournament file on its own, before the store.

#include "competitions/config/CompConfChoice.h"

class CCompetitionsSet;
class CZorDoc;

namespace zor::compconf {

// What a team configuration stores besides the stage fields.
struct TeamChoice
{
    int playSystem = kNone;  // chosen code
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
    // competition has started or finished (after a message naming it) or when
    // no play system is chosen; then nothing is written.
    static bool Save(CZorDoc& doc, CCompetitionsSet& set, const ChoiceState& state, const QString& name,
                     const TeamChoice* team = nullptr);

    // A user's team play system (code 100 or more) is copied into the
    // tournament file when the file does not hold it yet. False, after a
    // message, when it cannot be read; then nothing is written.
    static bool CopyUserPlaySystem(CZorDoc& doc, int code);
};

}  // namespace zor::compconf
