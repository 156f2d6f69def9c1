#pragma once
// The end of a configuration assistant run, all or nothing: the classes and
// competitions are generated, the table list is made anew from the first to
// the last table number, and the tournament's settings go into the
// configuration record; then the user's settings are stored. A table that
// holds a called game keeps its record (and its game).

#include "assistant/ConfigGeneration.h"

class CZorDoc;

namespace assistant {

class CConfigFinish
{
public:
    CConfigFinish(CZorDoc& doc, CConfigAssState& state, QDate today = QDate::currentDate());

    // Everything in one transaction; a database error leaves the file as it
    // was and reaches the caller.
    GenerationResult Run();

    // The single steps (inside the caller's transaction).
    void CreateTables();
    void SaveConfiguration();
    // The user's settings, after the file was written.
    void SaveUserSettings() const;

private:
    CZorDoc& m_doc;
    CConfigAssState& m_state;
    QDate m_today;
};

}  // namespace assistant
