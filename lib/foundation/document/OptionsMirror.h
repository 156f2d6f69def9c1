#pragma once
// The options a tournament file carries for its tournament: two flag words and
// ten value fields of the configuration record, mirrored with the user's
// profile, where views, dialogs and algorithms read them. SaveOptions copies
// the profile into the fields, ReadOptions the fields into the profile, taking
// only what the file's version already carried. The document's SaveOptions
// and ReadOptions move the fields between these and its configuration record.

#include <QString>

#include <optional>

// The option fields of the configuration record; an empty optional is a null field.
struct TourneyOptions
{
    qint32 flags1 = 0;
    qint32 flags2 = 0;
    QString defaultWO;
    std::optional<qint32> colorWaitingListPlayer;
    std::optional<qint32> colorWaitingListType;
    std::optional<qint16> showGamesLimit;
    std::optional<qint16> winChanceDegree;
    std::optional<qint32> colorNotCallable;
    std::optional<qint32> colorSameClubs;
    std::optional<qint32> colorNotValued;
    std::optional<qint16> backupTimeIntval;
    std::optional<qint16> maxBackupCnt;

    bool operator==(const TourneyOptions&) const = default;
};

class COptionsMirror
{
public:
    // "Click-TT"/"BuildTeams" (offer the team-building assistant after a first
    // federation import into a team tournament): one default for every reader.
    static constexpr int kBuildTeamsDefault = 1;

    // Flags2: "PrintRefereeExtended". Older files set it together with
    // kPrintEntryFeeDirect; it is now written alone and read alone.
    static constexpr quint32 kPrintRefereeExtended = 0x80000000u;
    static constexpr quint32 kPrintEntryFeeDirect = 0x00080000u;

    // Whether ranking follows TTR values: never in a mini championship
    // (document kind 5), else the profile's "ViewEvaluation"/"RegardTTRValues".
    static int GetRegardTTRValues(int docKind);

    // Profile into fields. Kind: 4 individual, 3 team tournament.
    static void SaveOptions(TourneyOptions& options, int kind, int docKind);
    // Fields into profile, for a file of version major.minor.build.
    static void ReadOptions(const TourneyOptions& options, int major, int minor, int build, int kind, int docKind);
};
