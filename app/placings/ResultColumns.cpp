/*
 * Decides which columns the placings list has, and gives their captions and widths. Build turns
 * the selection facts, the column mode and the compare depth into two masks of hidden slots, one
 * for the main and one for the Swiss slots. IsShown combines these masks with the play modes and
 * the team setting, and ShownSlots, VisiblePos and SlotAt all rest on it, so list positions and
 * slots stay in step. Build has to run again whenever facts, mode or depth change, since the masks
 * are not refreshed otherwise.
 */
#include "placings/ResultColumns.h"

#include "stringids/placings.h"
#include "port/StringTable.h"

namespace zor::placings {

namespace {

// Checked in IsShown apart from the masks, because Build can open bit 14 at group level 7 without
// asking for a team event.
bool teamOnlySlot(int slot)
{
    switch (slot) {
    case SlotTeamBalls:
    case SlotTeamBallDiff:
    case SlotDirTeamBalls:
    case SlotSwissDirTeamBalls:
    case SlotSwissTeamBalls:
    case SlotSwissTeamBallDiff: return true;
    default: return false;
    }
}

// Team captions move up one unit: what is a set for individuals is a game for teams, and balls
// become sets. The individual id comes first.
QString rc(unsigned individual, unsigned team, bool isTeam)
{
    return zor::LoadString(isTeam ? team : individual);
}

}  // namespace

void CResultColumns::Build(const SelectionFacts& facts, ColumnMode mode, const CompareDepth& depth)
{
    // Stored first, because Has reads the play modes from m_facts.
    m_facts = facts;
    const bool several = facts.several;
    const bool groups = Has(kGroups);
    const bool swiss = Has(kSwiss);
    m_swissCount = 0;
    // Bits 2 and 3, place and name, are the base of any selection.
    m_standard = m_all = 0xC;
    m_swissAll = m_swissRelevant = 0;
    if (groups) {
        // Bits 2 to 6, 8 and 11: place, name, games, sets, set difference, ball difference and
        // direct games.
        m_standard = 0x97C;
        if (facts.maxGroupCount > 1)
            m_standard |= 0x2;
        if (several || facts.laterStagePart)
            m_standard |= 0x1;
        if (!facts.team) {
            // Adds balls, direct sets and direct balls (bits 7, 12 and 13) to the standard
            // columns.
            m_all = m_standard | 0x308C;
        } else {
            // Teams also get both team ball columns and direct team balls (bits 9, 10 and 14).
            // Only the team ball difference is standard as well.
            m_all = m_standard | 0x768C;
            m_standard |= 0x400;
        }
    }
    if (Has(kKnockOut)) {
        m_standard |= 0x10000;
        const unsigned kinds = facts.koPlacementKinds;
        if (kinds & (1u << 0))
            m_standard |= 0x20000;
        if (kinds & (1u << 1))
            m_standard |= 0x60000;
        if (kinds & (1u << 2))
            for (int k = 1; k <= facts.consolationRounds; ++k)
                m_standard |= 0x10000u << k;
        if (kinds & (1u << 3))
            m_standard |= 0x20000;
        if (kinds & (1u << 4))
            m_standard |= 0x60000;
        if (several)
            m_standard |= 0x1;
        m_all |= m_standard;
    }
    if (Has(kDoubleKo)) {
        // Bits 15 to 17: final, main and hope round; places 5-8 follow on bit 18.
        m_standard |= 0x38000;
        if (facts.doubleKoPlaces58)
            m_standard |= 0x40000;
        if (several)
            m_standard |= 0x1;
        m_all |= m_standard;
    }
    if (swiss) {
        m_standard |= 0x10;
        m_all |= 0x10;
        m_swissCount = kSwissSlots;
        const int rules = facts.swissRules;
        if (rules & 0x1)
            m_swissRelevant |= 0x1;
        if (rules & 0x2)
            m_swissRelevant |= 0x2;
        if (rules & 0x4)
            m_swissRelevant |= 0x4;
        // A value and its difference are opened together: 0xC0 is the pair at slots 29 and 30,
        // Swiss sets and set difference.
        if (rules & 0x8)
            m_swissRelevant |= 0xC0;
        if (rules & 0x1000)
            m_swissRelevant |= 0x300;
        if ((rules & 0x10000) && facts.team)
            m_swissRelevant |= 0xC00;
        if (rules & 0x10)
            m_swissRelevant |= 0x1000;
        if (facts.maxGroupCount > 1) {
            m_standard |= 0x2;
            m_all |= 0x2;
        }
        if (several || facts.laterStagePart) {
            m_standard |= 0x1;
            m_all |= 0x1;
        }
        m_swissAll = kSwissBits;
    }

    if (mode == ColumnMode::All) {
        // Everything possible for the selection is shown, so the compare depth plays no part here.
        m_mainHidden = ~m_all & kMainBits;
        m_swissHidden = ~m_swissAll & kSwissBits;
        return;
    }
    const int level = depth.groupLevel;
    // Direct comparisons open only once a rank needed them: level 5 adds direct sets, 6 direct
    // balls and 7 direct team balls, matching the level tests in RowTexts.
    if (groups) {
        if (level >= 4)
            m_standard |= 0x800;
        if (level >= 5)
            m_standard |= 0x1000;
        if (level >= 6)
            m_standard |= 0x2000;
        if (level >= 7)
            m_standard |= 0x4000;
    }
    unsigned swissAdded = 0;
    if (swiss) {
        const int f = depth.allFlags;
        // For these values flag and Swiss slot bit are the same, so 0x8 opens slot 26, direct
        // sets.
        for (int bit : {0x4, 0x8, 0x10})
            if (f & bit)
                swissAdded |= unsigned(bit);
        if (facts.team && (f & 0x20))
            swissAdded |= 0x20;
    }
    // The complement is cut to the existing slots: a standard mask of 0x97C hides 0x7FF683.
    m_mainHidden = ~m_standard & kMainBits;
    m_swissHidden = ~(m_swissRelevant | swissAdded) & kSwissBits;
    if (mode != ColumnMode::Necessary)
        return;

    // This step only adds hidden bits, so it never opens a column the standard choice left out.
    // Level 2 hides bits 9 to 14 and leaves the set and ball differences as they were; level 0
    // hides the set difference too.
    if (groups) {
        if (level < 7)
            m_mainHidden |= 0x4000;
        if (level < 6)
            m_mainHidden |= 0x2000;
        if (level < 5)
            m_mainHidden |= 0x1000;
        if (level < 4)
            m_mainHidden |= 0x800;
        if (level < 3)
            m_mainHidden |= 0x600;
        if (level < 2)
            m_mainHidden |= 0x180;
        if (level == 0)
            m_mainHidden |= 0x40;
    }
    if (swiss) {
        const int f = depth.swissFlags;
        // The flag is a compare bit, the second argument the Swiss slot bits it keeps. The two
        // part ways after 0x10: flag 0x20 stands for the sets pair 0xC0 for individuals, but for
        // direct team balls for teams.
        auto hideUnless = [&](int flag, unsigned bits) {
            if (!(f & flag))
                m_swissHidden |= bits;
        };
        hideUnless(0x1, 0x1);
        hideUnless(0x2, 0x2);
        hideUnless(0x4, 0x4);
        if (!facts.team) {
            hideUnless(0x8, 0x8);
            hideUnless(0x10, 0x10);
            hideUnless(0x20, 0xC0);
            hideUnless(0x80, 0x300);
            hideUnless(0x200, 0x1000);
        } else {
            hideUnless(0x8, 0x8);
            hideUnless(0x10, 0x10);
            hideUnless(0x20, 0x20);
            hideUnless(0x40, 0xC0);
            hideUnless(0x100, 0x300);
            hideUnless(0x400, 0xC00);
            hideUnless(0x1000, 0x1000);
        }
    }
}

// Expects a slot in range; IsShown checks that first. Slot 30 is bit 7 of the Swiss mask.
bool CResultColumns::hiddenBit(int slot) const
{
    if (slot < kMainSlots)
        return (m_mainHidden >> slot) & 1u;
    return (m_swissHidden >> (slot - kMainSlots)) & 1u;
}

bool CResultColumns::IsShown(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return false;
    if (teamOnlySlot(slot) && !m_facts.team)
        return false;
    const bool groups = Has(kGroups);
    const bool swiss = Has(kSwiss);
    const bool anyKo = Has(kKnockOut) || Has(kDoubleKo);
    switch (slot) {
    case SlotPlace:
    case SlotName: return true;
    case SlotPart: return m_facts.playModes != 0 && !hiddenBit(slot);
    case SlotGroup: return (groups || swiss) && !hiddenBit(slot);
    // Games and sets follow their kind only, never the column mode.
    case SlotGames: return groups || swiss || m_facts.playModes == 0;
    case SlotSets: return groups || m_facts.playModes == 0;
    default: break;
    }
    // The bounds below rely on the order of the Slot enum, with each test taking the slots left
    // over by the one before. A slot inserted there also shifts the masks in Build.
    if (slot <= SlotDirTeamBalls)
        return groups && !hiddenBit(slot);
    if (slot <= SlotSecondConsolation)
        return anyKo && !hiddenBit(slot);
    // Three consolation rounds show slot 19 (19 - 16 = 3) but not slot 20, whatever the mask says.
    if (slot <= SlotConsolation6)
        return Has(kKnockOut) && slot - 16 <= m_facts.consolationRounds && !hiddenBit(slot);
    return swiss && m_swissCount > 0 && !hiddenBit(slot);
}

QList<int> CResultColumns::ShownSlots() const
{
    QList<int> shownSlots;
    for (int s = 0; s < SlotCount; ++s)
        if (IsShown(s))
            shownSlots << s;
    return shownSlots;
}

// The inverse of SlotAt. With only place, name, games and sets shown, SlotGames is at position 2
// and SlotAt(2) gives SlotGames back.
int CResultColumns::VisiblePos(int slot) const
{
    if (!IsShown(slot))
        return -1;
    int pos = 0;
    for (int s = 0; s < slot; ++s)
        if (IsShown(s))
            ++pos;
    return pos;
}

int CResultColumns::SlotAt(int position) const
{
    const QList<int> shownSlots = ShownSlots();
    return position >= 0 && position < shownSlots.size() ? shownSlots.at(position) : -1;
}

QString CResultColumns::Header(int slot) const
{
    const bool team = m_facts.team;
    const bool ko = Has(kKnockOut);
    switch (slot) {
    case SlotPart: return zor::LoadString(IDS_PL_COL_PART);
    case SlotGroup: return zor::LoadString(IDS_PL_COL_GROUP);
    case SlotPlace: return zor::LoadString(IDS_PL_COL_PLACE);
    case SlotName: return rc(IDS_PL_COL_PARTICIPANT, IDS_PL_COL_TEAM, team);
    case SlotGames:
        // In a selection mixing groups and Swiss, the group caption wins.
        return Has(kGroups) ? rc(IDS_PL_COL_GAMES, IDS_PL_COL_POINTS, team) : zor::LoadString(IDS_PL_COL_WINS);
    case SlotSets: return rc(IDS_PL_COL_SETS, IDS_PL_COL_GAMES, team);
    case SlotSetDiff: return rc(IDS_PL_COL_SET_DIFF, IDS_PL_COL_GAME_DIFF, team);
    case SlotBalls: return rc(IDS_PL_COL_ALL_BALLS, IDS_PL_COL_ALL_SETS, team);
    case SlotBallDiff: return rc(IDS_PL_COL_BALL_DIFF, IDS_PL_COL_SET_DIFF, team);
    case SlotTeamBalls: return zor::LoadString(IDS_PL_COL_ALL_BALLS);
    case SlotTeamBallDiff: return zor::LoadString(IDS_PL_COL_BALL_DIFF);
    case SlotDirGames: return rc(IDS_PL_COL_DIR_GAMES, IDS_PL_COL_DIR_POINTS, team);
    case SlotDirSets: return rc(IDS_PL_COL_DIR_SETS, IDS_PL_COL_DIR_GAMES, team);
    case SlotDirBalls: return rc(IDS_PL_COL_DIR_BALLS, IDS_PL_COL_DIR_SETS, team);
    case SlotDirTeamBalls: return zor::LoadString(IDS_PL_COL_DIR_BALLS);
    case SlotFinalRound: return zor::LoadString(IDS_PL_COL_FINAL_ROUND);
    case SlotMainRound: return zor::LoadString(IDS_PL_COL_MAIN_ROUND);
    case SlotHopeRound:
        if (!ko)
            return zor::LoadString(IDS_PL_COL_CONSOLATION);
        // Holds only when kind 0 is the sole placement kind; any further kind makes this column
        // the first consolation.
        if (m_facts.koPlacementKinds == 1u)
            return zor::LoadString(IDS_PL_COL_THIRD_PLACE);
        return zor::FormatString(IDS_PL_COL_NTH_CONSOLATION, 1);
    case SlotSecondConsolation:
        // Knock-out takes precedence when both knock-out modes share this column.
        return ko ? zor::FormatString(IDS_PL_COL_NTH_CONSOLATION, 2) : zor::LoadString(IDS_PL_COL_PLACES_5_8);
    case SlotConsolation3:
    case SlotConsolation4:
    case SlotConsolation5:
    case SlotConsolation6: return zor::FormatString(IDS_PL_COL_NTH_CONSOLATION, slot - 16);
    case SlotBhz: return zor::LoadString(IDS_PL_COL_BHZ);
    case SlotFineBhz: return zor::LoadString(IDS_PL_COL_FBHZ);
    case SlotSwissDirGames: return rc(IDS_PL_COL_DIR_GAMES, IDS_PL_COL_DIR_WINS, team);
    case SlotSwissDirSets: return rc(IDS_PL_COL_DIR_SETS, IDS_PL_COL_DIR_GAMES, team);
    case SlotSwissDirBalls: return rc(IDS_PL_COL_DIR_BALLS, IDS_PL_COL_DIR_SETS, team);
    case SlotSwissDirTeamBalls: return zor::LoadString(IDS_PL_COL_DIR_BALLS);
    case SlotSwissSets: return rc(IDS_PL_COL_ALL_SETS, IDS_PL_COL_ALL_GAMES, team);
    case SlotSwissSetDiff: return rc(IDS_PL_COL_SET_DIFF, IDS_PL_COL_GAME_DIFF, team);
    case SlotSwissBalls: return rc(IDS_PL_COL_ALL_BALLS, IDS_PL_COL_ALL_SETS, team);
    case SlotSwissBallDiff: return rc(IDS_PL_COL_BALL_DIFF, IDS_PL_COL_SET_DIFF, team);
    case SlotSwissTeamBalls: return zor::LoadString(IDS_PL_COL_ALL_BALLS);
    case SlotSwissTeamBallDiff: return zor::LoadString(IDS_PL_COL_BALL_DIFF);
    case SlotSwissTtr: return zor::LoadString(IDS_PL_COL_TTR);
    default: return QString();
    }
}

int CResultColumns::DefaultWidth(int slot) const
{
    switch (slot) {
    case SlotPart: return 100;
    case SlotGroup:
    case SlotPlace: return 40;
    case SlotName: return 300;
    case SlotSetDiff:
    case SlotBallDiff:
    case SlotTeamBallDiff:
    case SlotBhz:
    case SlotFineBhz:
    case SlotSwissTtr: return 60;
    case SlotBalls:
    case SlotTeamBalls:
    case SlotSwissBalls:
    case SlotSwissTeamBalls: return 80;
    // Covers the remaining pair columns, the knock-out rounds and the two Swiss differences for
    // sets and balls, as well as the Swiss team ball difference.
    default: return 65;
    }
}

}  // namespace zor::placings
