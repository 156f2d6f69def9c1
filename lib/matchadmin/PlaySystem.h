#pragma once
// One team play system: its counts and, for every game, the kind and the
// line-up positions of team A and team B with their texts. Codes 0 to 12 are
// built in; codes 100 to 999 are the user's own systems, read from the
// tournament file's copy or from the user's ".tmpls" file (checked line by
// line; a bad file is reported once and none of it is used).
//
// The object is a cache: it keeps the last system read from a file or the
// tournament file and answers the same code again from memory.

#include <QString>

#include <vector>

class CZorDocument;

struct GameParam
{
    int gameNum = 0;
    int kind = 0;  // GAME_KIND_*
    int posA = 0;
    int posB = 0;
    QString typeText;
    QString posTextA;
    QString posTextB;

    bool operator==(const GameParam&) const = default;
};

// Counts and order of a built-in system (variant only for the three-or-four system).
struct BuiltInGame
{
    int kind;
    int posA;
    int posB;
};

class CPlaySystem
{
public:
    // Slots of a line-up ([TeamSelections]): singles positions and pairs.
    static constexpr int kMaxSingles = 6;
    static constexpr int kMaxPairs = 5;

    CPlaySystem() = default;
    ~CPlaySystem() = default;

    // Any system: the cache, then the built-in table, the tournament file, the user's file.
    bool ReadPlaySystem(int code, CZorDocument* doc);
    // A user-defined system: the cache, the tournament file, else the user's
    // file, copied into the tournament file when save is set.
    bool ReadUserdef(int code, CZorDocument* doc, bool save);
    // Makes sure the tournament file holds the user-defined system.
    bool CheckInDb(int code, CZorDocument* doc);

    // Game 1 to games; outside: a record of zeros and empty texts.
    GameParam GetGameParam(int game) const;
    int GetCode() const { return m_code; }
    QString GetPlaySystem() const { return m_name; }
    int GetPlayerCnt() const { return m_players; }
    int GetDoubleCnt() const { return m_doubles; }
    int GetMixedCnt() const { return m_mixed; }
    int GetGameCnt() const { return m_games; }
    int GetFemaleCnt() const { return m_women; }
    int GetFemDblCnt() const { return m_womensDoubles; }

    // The built-in table: counts (false for a code that is not built in) and
    // kind and positions of one game (false outside the games or, for the
    // three-or-four system, outside variants 0 to 3).
    static bool BuiltInCounts(int code, int& games, int& players, int& doubles, int& mixed, int& women);
    static bool BuiltInGameOf(int code, int variant, int game, BuiltInGame& out);

    // The user's data folder ("Settings"/"ZorLocalPath"), empty when not set.
    static QString UserFolder();

protected:
    bool ReadInternal(int code);
    bool ReadFromDb(int code, CZorDocument* doc);
    // Reads and checks the first "%3d_*.tmpls" file of the code; a file that
    // cannot be opened or fails the check is reported once, and nothing of it
    // is kept.
    bool ReadFromFile(int code);
    // Writes the system into the tournament file (one transaction).
    bool SaveInDb(CZorDocument* doc);
    // Position text: the letter, with a number only where the kind has more than one position.
    QString GetStringPos(const char* letter, int position, int count, int = 0) const;

private:
    // The code was read already (-1, the empty cache's code, never is).
    bool IsLoaded(int code) const { return m_code >= 0 && code == m_code; }

    int m_code = -1;
    QString m_name;
    int m_players = 0;
    int m_doubles = 0;
    int m_mixed = 0;
    int m_games = 0;
    int m_women = 0;
    int m_womensDoubles = 0;
    std::vector<GameParam> m_params;
};
