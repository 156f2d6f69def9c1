#pragma once
// Where the Swiss rule word and the table assignment of Swiss rounds live:
// the tournament file's configuration record ("SwitzerRules", "Flags2") and
// the user's profile ("Settings"/"SwitzerSystemRules",
// "ViewMatches"/"SwitzerRandomTable"). Whenever the word in force changes,
// by saving or by a reset, the standings of every started or finished Swiss
// stage are recomputed in the same transaction, so no stage keeps an order
// made under the old rules.

#include "foundation/vocab/UpdateHints.h"

#include <QString>

class CZorDocument;

namespace zor::swiss {

// The hint word of a change of the Swiss rules.
constexpr long kRulesChangedHint = hint::sender::Results | hint::Options;
// The file's "Flags2" bit that mirrors random table assignment.
constexpr long kFlags2RandomTable = 0x4000;

class CSwissRulesStore
{
public:
    // doc may be null: then only the profile is read and written.
    explicit CSwissRulesStore(CZorDocument* doc) : m_pDoc(doc) {}

    // The word in force: the file's; without one the profile's (default by
    // title), which is then stored in the file where the file can take it.
    int FileRules() const;
    // The profile's word; default 533 for a title with "Bavarian", else 1061.
    static int ProfileRules(const QString& title);
    // Table assignment: 1 random, 0 in order.
    static int ProfileRandomTable();
    // The file's mirror of it; 0 without a configuration record.
    int FileRandomTable() const;

    // Stores a word that differs from before in the file (recomputing the
    // Swiss standings in the same transaction) and in the profile. The hint
    // bits to publish, 0 when nothing changed.
    long SaveRules(int word, int before);
    static void SaveRandomTable(int value, int before);

    // Back to the defaults: the file's word and both profile values go, the
    // default word is stored in the file, and when the word in force is not
    // the one before, the standings are recomputed. The new word.
    int Reset(int before);

    // Recomputes the standings of every Swiss stage that has a status, in the
    // caller's transaction; the number of stages.
    int RecomputeStandings();

private:
    CZorDocument* m_pDoc;
};

}  // namespace zor::swiss
