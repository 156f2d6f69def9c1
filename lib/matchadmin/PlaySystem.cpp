/*
 * Loads the sequence of games of a team match for a numeric code from one of three sources: tables
 * in the code, the open database, or a template file in the user's folder. ReadPlaySystem answers
 * codes below PLAY_SYSTEM_USER_FIRST from the tables and takes the others from the database, then
 * from the file. The loaders fill the same members, which GetGameParam reads and SaveInDb writes,
 * so a system has to be loaded before either is useful.
 */
#include "matchadmin/PlaySystem.h"
#include "matchadmin/PlaySystemFile.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TeamGamesSequencesSet.h"
#include "foundation/sets/TeamPlaySystemsSet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/matchadmin4.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

using zor::matchadmin::OpenWhere;

namespace {

// Doubles and mixed pairs share one numbering: system 4 has one doubles pair, so its mixed pair is
// M2-2, while system 12 has none and starts at M1-1.
struct BuiltInSystem
{
    int code;
    int players;
    int doubles;
    int mixed;
    int women;
    // "E", "D" or "M" with the positions of team A and B; mixed as stored (doubles + k).
    const char* order;
};

// The one code whose order depends on the variant. Its row in kBuiltIn repeats variant 0, and the
// four variants have 10 games each, so the count taken from that row holds for them all.
constexpr int kThreeOrFour = 11;

constexpr BuiltInSystem kBuiltIn[] = {
    {0, 2, 1, 0, 0, "E1-1 E2-2 D1-1 E1-2 E2-1"},
    {10, 2, 1, 0, 0, "E1-1 E2-2 D1-1"},
    {1, 3, 0, 0, 0, "E1-1 E2-2 E3-3 E2-1 E1-3 E3-2 E2-3 E3-1 E1-2"},
    {2, 3, 1, 0, 0, "E1-2 E2-1 E3-3 D1-1 E1-1 E3-2 E2-3"},
    {3, 3, 1, 0, 0, "E1-1 E2-2 E3-3 D1-1 E2-1 E1-3 E3-2 E2-3 E3-1 E1-2"},
    {4, 3, 1, 1, 1, "E1-2 E2-1 E3-3 D1-1 M2-2 E1-1 E2-2"},
    {5, 3, 0, 0, 0, "E1-2 E2-1 E3-3 E1-1 E2-2"},
    {kThreeOrFour, 4, 2, 0, 0, "D1-1 E1-2 E2-1 E3-2 E2-3 E1-1 E3-3 E2-2 E3-1 E1-3"},
    {6, 4, 2, 0, 0, "D1-1 D2-2 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4 E3-1 E1-3 E2-4 E4-2"},
    {7, 4, 2, 0, 0, "D1-2 D2-1 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4 D2-2 D1-1"},
    {8, 4, 2, 0, 0, "D1-1 D2-2 E1-2 E2-1 E3-4 E4-3 E1-1 E2-2 E3-3 E4-4"},
    {9, 6, 3, 0, 0, "D1-2 D2-1 D3-3 E1-2 E2-1 E3-4 E4-3 E5-6 E6-5 E1-1 E2-2 E3-3 E4-4 E5-5 E6-6 D1-1"},
    {12, 4, 0, 2, 2, "E1-2 E3-4 E2-1 E4-3 M1-1 M2-2 E1-1 E3-3 E2-2 E4-4"},
};

// The orders of the three-or-four system by variant (1: A fields four, 2: B fields four).
constexpr const char* kThreeOrFourVariants[] = {
    "D1-1 E1-2 E2-1 E3-2 E2-3 E1-1 E3-3 E2-2 E3-1 E1-3",
    "D1-1 E3-3 E1-2 E2-1 E4-2 E1-1 E4-3 E2-2 E1-3 E3-1",
    "D1-1 E3-3 E2-1 E1-2 E2-4 E1-1 E3-4 E2-2 E3-1 E1-3",
    "D1-1 D2-2 E1-1 E2-2 E3-3 E4-4 E1-2 E2-1 E3-4 E4-3",
};

const BuiltInSystem* FindBuiltIn(int code)
{
    for (const BuiltInSystem& b : kBuiltIn)
        if (b.code == code)
            return &b;
    return nullptr;
}

// Turns "E1-2 D1-1" into singles 1 against 2 and doubles 1 against 1. A letter other than E or D
// counts as mixed, and the second position is read without a check, so a token must have its dash.
std::vector<BuiltInGame> ParseOrder(const char* order)
{
    std::vector<BuiltInGame> games;
    for (const QString& token : QString::fromLatin1(order).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int kind = token[0] == QLatin1Char('E')   ? GAME_KIND_SINGLES
                         : token[0] == QLatin1Char('D') ? GAME_KIND_DOUBLES
                                                        : GAME_KIND_MIXED;
        const QStringList positions = token.mid(1).split(QLatin1Char('-'));
        games.push_back({kind, positions[0].toInt(), positions[1].toInt()});
    }
    return games;
}

bool HasOpenDatabase(CZorDocument* doc)
{
    return doc && doc->GetDatabase() && doc->GetDatabase()->IsOpen();
}

}  // namespace

// Leaves the outputs untouched for an unknown code; ReadInternal relies on this, having set them
// to zero before.
bool CPlaySystem::BuiltInCounts(int code, int& games, int& players, int& doubles, int& mixed, int& women)
{
    const BuiltInSystem* b = FindBuiltIn(code);
    if (!b)
        return false;
    // Parsed once, on the first call, and kept in table order. The row's offset in kBuiltIn is the
    // index, so FindBuiltIn must return a pointer into that array.
    static const auto counts = [] {
        std::vector<int> n;
        for (const BuiltInSystem& s : kBuiltIn)
            n.push_back(int(ParseOrder(s.order).size()));
        return n;
    }();
    games = counts[size_t(b - kBuiltIn)];
    players = b->players;
    doubles = b->doubles;
    mixed = b->mixed;
    women = b->women;
    return true;
}

// variant matters for code 11 alone. The variant orders sit behind the 13 table rows, so code 11
// with variant 1 reads index 14, where game 5 is E4-2: singles, position 4 of A against 2 of B.
bool CPlaySystem::BuiltInGameOf(int code, int variant, int game, BuiltInGame& out)
{
    const BuiltInSystem* b = FindBuiltIn(code);
    if (!b)
        return false;
    static const auto orders = [] {
        std::vector<std::vector<BuiltInGame>> all;
        for (const BuiltInSystem& s : kBuiltIn)
            all.push_back(ParseOrder(s.order));
        for (const char* v : kThreeOrFourVariants)
            all.push_back(ParseOrder(v));
        return all;
    }();
    size_t index = size_t(b - kBuiltIn);
    if (code == kThreeOrFour) {
        if (variant < 0 || variant > 3)
            return false;
        index = std::size(kBuiltIn) + size_t(variant);
    }
    const std::vector<BuiltInGame>& order = orders[index];
    if (game < 1 || game > int(order.size()))
        return false;
    out = order[size_t(game - 1)];
    return true;
}

QString CPlaySystem::UserFolder()
{
    CRegistry reg;
    return reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
}

// Goes by place in the list, starting at 1, not by the stored gameNum. Outside the list it returns
// a default GameParam.
GameParam CPlaySystem::GetGameParam(int game) const
{
    if (game < 1 || game > int(m_params.size()))
        return GameParam();
    return m_params[size_t(game - 1)];
}

// ReadInternal also returns true for a low code without a table row, so such a code ends here as
// an empty system and the other sources are not asked.
bool CPlaySystem::ReadPlaySystem(int code, CZorDocument* doc)
{
    if (IsLoaded(code))
        return true;
    return ReadInternal(code) || ReadFromDb(code, doc) || ReadFromFile(code);
}

// Skips the built-in tables. A system found in the file can be copied to the database; true then
// means the system is loaded, whether or not that copy succeeded.
bool CPlaySystem::ReadUserdef(int code, CZorDocument* doc, bool save)
{
    if (IsLoaded(code))
        return true;
    if (ReadFromDb(code, doc))
        return true;
    if (!ReadFromFile(code))
        return false;
    if (save)
        SaveInDb(doc);
    return true;
}

bool CPlaySystem::CheckInDb(int code, CZorDocument* doc)
{
    if (!HasOpenDatabase(doc))
        return false;
    CTeamPlaySystemsSet systems(doc, doc->GetDatabase());
    OpenWhere(systems, QStringLiteral("ID = %1").arg(code));
    if (!systems.IsEOF())
        return true;
    // A system read before (from the user's file) is written as read.
    return (IsLoaded(code) || ReadFromFile(code)) && SaveInDb(doc);
}

// Positions up to count are numbered as they are, those beyond it from 1 again. System 4 has three
// players, one of them a woman, so singles have count 2: position 2 of A gives A2, position 3
// plain A. With two women in system 12, position 4 gives A2. A count of 1 also drops the number.
QString CPlaySystem::GetStringPos(const char* letter, int position, int count, int) const
{
    QString text = QString::fromLatin1(letter);
    if (position > count) {
        if (m_women > 1)
            text += QString::number(position - count);
    } else if (count > 1) {
        text += QString::number(position);
    }
    return text;
}

bool CPlaySystem::ReadInternal(int code)
{
    if (code >= PLAY_SYSTEM_USER_FIRST)
        return false;
    m_games = m_players = m_doubles = m_mixed = m_women = m_womensDoubles = 0;
    m_params.clear();
    if (!BuiltInCounts(code, m_games, m_players, m_doubles, m_mixed, m_women))
        return true;  // a code that names no system: empty
    const QString ladies = QStringLiteral("D ");
    const QString men = QStringLiteral("H ");
    for (int game = 1; game <= m_games; ++game) {
        BuiltInGame g{};
        BuiltInGameOf(code, 0, game, g);
        GameParam p;
        p.gameNum = game;
        p.kind = g.kind;
        p.posA = g.posA;
        p.posB = g.posB;
        int m = 0;
        switch (g.kind) {
        case GAME_KIND_SINGLES:
            p.typeText = zor::LoadString(IDS_SINGLES);
            m = m_players - m_women;
            break;
        case GAME_KIND_DOUBLES:
            p.typeText = zor::LoadString(IDS_DOUBLES);
            m = m_doubles - m_womensDoubles;
            break;
        default:
            p.typeText = zor::LoadString(IDS_MIXED);
            m = m_doubles;
            break;
        }
        p.posTextA = GetStringPos("A", p.posA, m);
        p.posTextB = GetStringPos("B", p.posB, m);
        // The prefix appears only if the team has women, and mixed games get none. In system 12,
        // E1-2 lies within the two men and gets the H prefix, while E3-4 lies beyond them and gets
        // the D prefix.
        if (m_women > 0 && g.kind != GAME_KIND_MIXED)
            p.typeText = (p.posA > m ? ladies : men) + p.typeText;
        m_params.push_back(p);
    }
    return true;
}

// Nothing is changed until the row is found, so a miss keeps the system loaded before.
bool CPlaySystem::ReadFromDb(int code, CZorDocument* doc)
{
    if (!HasOpenDatabase(doc))
        return false;
    CTeamPlaySystemsSet systems(doc, doc->GetDatabase());
    OpenWhere(systems, QStringLiteral("ID = %1").arg(code));
    if (systems.IsEOF())
        return false;
    using zor::matchadmin::ValueOr;
    m_code = code;
    m_name = systems.m_Name;
    m_players = int(ValueOr(systems, systems.m_PlayerCnt));
    m_doubles = int(ValueOr(systems, systems.m_DoubleCnt));
    m_mixed = int(ValueOr(systems, systems.m_MixedCnt));
    m_women = int(ValueOr(systems, systems.m_FemaleCnt));
    m_womensDoubles = int(ValueOr(systems, systems.m_FemDblCnt));
    m_params.clear();
    CTeamGamesSequencesSet games(doc, doc->GetDatabase());
    // Sorted by GameNum because GetGameParam picks by place in the list.
    OpenWhere(games, QStringLiteral("TeamPlaySystem = %1").arg(code), QStringLiteral("GameNum"));
    for (; !games.IsEOF(); games.MoveNext()) {
        GameParam p;
        p.gameNum = games.m_GameNum;
        p.kind = games.m_GameTypeNum;
        p.posA = games.m_PosNumA;
        p.posB = games.m_PosNumB;
        p.typeText = games.m_GameTypeText;
        p.posTextA = games.m_PosTextA;
        p.posTextB = games.m_PosTextB;
        m_params.push_back(p);
    }
    m_games = int(m_params.size());
    return true;
}

// The members are set after the parse has succeeded, so a failure leaves the loaded system as it
// was. A missing folder or file passes silently; an unreadable or malformed file is reported to
// the user.
bool CPlaySystem::ReadFromFile(int code)
{
    const QString folder = UserFolder();
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    // The code is padded with spaces to three characters, so 7 is searched with two spaces before
    // it. Of several matches the first by name is used.
    const QStringList files = dir.entryList({QStringLiteral("%1_*.tmpls").arg(code, 3)},
                                            QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    if (files.isEmpty())
        return false;
    const QString path = dir.filePath(files.first());
    QStringList lines;
    if (!zor::ReadTextFileLines(path, lines)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return false;
    }
    const PlaySystemFileData f = ParsePlaySystemFile(code, lines);
    if (f.badLine != 0) {
        AfxMessageBox(zor::FormatString(IDS_PLAY_SYSTEM_BAD_FILE, files.first(), f.badLine),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_code = code;
    m_name = f.name;
    m_players = f.players;
    m_doubles = f.doubles;
    m_mixed = f.mixed;
    m_women = f.women;
    m_womensDoubles = f.womensDoubles;
    m_params = f.games;
    m_games = int(m_params.size());
    return true;
}

// Writes the loaded system under m_code, replacing its game rows as a whole instead of matching
// old against new. The transaction joins the system's row and its games.
bool CPlaySystem::SaveInDb(CZorDocument* doc)
{
    if (!HasOpenDatabase(doc))
        return false;
    CDaoDatabase* db = doc->GetDatabase();
    CDaoTransaction trans(db);
    CTeamPlaySystemsSet systems(doc, db);
    OpenWhere(systems, QStringLiteral("ID = %1").arg(m_code));
    if (systems.IsEOF()) {
        systems.AddNew();
        systems.m_ID = m_code;
    } else if (!zor::matchadmin::EditRow(systems)) {
        return false;
    }
    systems.m_Name = m_name;
    systems.m_PlayerCnt = short(m_players);
    systems.m_DoubleCnt = short(m_doubles);
    systems.m_MixedCnt = short(m_mixed);
    systems.m_FemaleCnt = short(m_women);
    systems.m_FemDblCnt = short(m_womensDoubles);
    systems.Update();

    CTeamGamesSequencesSet games(doc, db);
    OpenWhere(games, QStringLiteral("TeamPlaySystem = %1").arg(m_code));
    while (!games.IsEOF()) {
        // In DAO a deleted record stays current until the set is moved, hence MoveNext after
        // Delete.
        games.Delete();
        games.MoveNext();
    }
    // Read once after the old rows are gone, then counted up locally for each new row.
    long next = games.GetNextKeyID();
    for (const GameParam& p : m_params) {
        games.AddNew();
        games.m_ID = next++;
        games.m_TeamPlaySystem = m_code;
        games.m_GameNum = short(p.gameNum);
        games.m_GameTypeNum = short(p.kind);
        games.m_PosNumA = short(p.posA);
        games.m_PosNumB = short(p.posB);
        games.m_GameTypeText = p.typeText;
        games.m_PosTextA = p.posTextA;
        games.m_PosTextB = p.posTextB;
        games.Update();
    }
    trans.Commit();
    return true;
}
