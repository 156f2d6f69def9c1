#pragma once
// The order in which the entrants of a round-robin group meet: the standard
// (Berger) order for 2 to 18 entrants, its inverted variant, and order files
// that replace it.

#include <QList>
#include <QString>

// One game of a round-robin order; positions are the 1-based places in the group.
struct MatchSequ
{
    int round = 0;
    int matchNum = 0;
    int posA = 0;
    int posB = 0;

    bool operator==(const MatchSequ&) const = default;
};

using CMatchSequArray = QList<MatchSequ>;

class CGrpMatchSequence
{
public:
    // Largest group the standard order knows.
    static constexpr int kMaxGroupSize = 18;

    // The standard order for n (2 to 18): n(n-1)/2 games by round and match
    // number. n = 1 empties the order; other sizes leave it unchanged.
    static void MatchSequence(int n, CMatchSequArray& order);
    // Reorders a standard order in place: round 1 stays, the rounds 2 to R are
    // played backwards (their games change places, their round numbers stay).
    static void InvertMatchSequence(int n, CMatchSequArray& order);
    // Rounds of a group of n: n - 1 for even n, n for odd n.
    static int GetRoundCount(int n);

    // Path of the order file for n: the machine-wide "GroupMatchSequence" as a
    // pattern with %s (base name) and %d (n); else the machine-wide "ZorPath"
    // followed by "<base name><n>.txt"; else empty. A null base name means
    // "GroupMatchSequence".
    static QString GetPathFromRegistry(int n, const char* baseName = nullptr);
    // Reads the order for n from the file (null path: GetPathFromRegistry(n)).
    // A file that cannot be opened, names another size or holds no valid
    // round robin of n (n(n-1)/2 games, positions 1..n, every pair once) is
    // refused: false, order unchanged, and unless quiet a message.
    static bool ReadSequence(int& n, CMatchSequArray& order, const char* path = nullptr, bool quiet = false);
    // Writes the order (an existing file is replaced); false after a message
    // when the file cannot be written.
    static bool WriteSequence(int n, const CMatchSequArray& order, const char* path = nullptr);
    // Whether the order is a complete round robin of n: every pair of 1..n
    // exactly once, rounds and match numbers from 1.
    static bool IsRoundRobin(int n, const CMatchSequArray& order);

    CGrpMatchSequence& operator=(const CGrpMatchSequence&) { return *this; }
};
