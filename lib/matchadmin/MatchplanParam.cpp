/*
 * Builds the layout values of a draw sheet, overlays them with a set kept in the registry, scales
 * them, and writes or removes that set. Two tables tie registry value names to class members, and
 * clearing, reading and writing loop over them. GetDefParam records kind, type and device, from
 * which GetSection makes the registry key, so these must be set before a set is written or
 * deleted. ReadParam keeps a fixed order: defaults, stored values, then scaling in place.
 */
#include "matchadmin/MatchplanParam.h"

#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kBitKo = 1u << CMatchplanParam::kKo;
constexpr unsigned kBitGroups = 1u << CMatchplanParam::kGroups;
constexpr unsigned kBitDoubleKo = 1u << CMatchplanParam::kDoubleKo;
constexpr unsigned kBitSwiss = 1u << CMatchplanParam::kSwiss;
constexpr unsigned kAllKinds = kBitKo | kBitGroups | kBitDoubleKo | kBitSwiss;
constexpr unsigned kKoKinds = kBitKo | kBitDoubleKo;
constexpr unsigned kGroupKinds = kBitGroups | kBitSwiss;

// Which stored values a kind and device have; values outside are neither read nor written.
struct Scope
{
    unsigned kinds;
    bool printerOnly;
    bool applies(int kind, int device) const
    {
        // The range check comes first because shifting by a negative count is undefined, and
        // m_kind starts at -1. Kind 1 against kKoKinds tests 2 & 5, which is 0, so the value does
        // not apply.
        if (kind < 0 || kind > 3 || !(kinds & (1u << kind)))
            return false;
        return !printerOnly || device == CMatchplanParam::kPrinter;
    }
};

struct IntValue
{
    const char* name;
    int CMatchplanParam::*member;
    Scope scope;
};

// A font is stored as three values whose names the helpers below build around item: "Title" gives
// strTitleFont, fTitleHeight and fTitleWeight.
struct FontValue
{
    const char* item;
    CMatchplanParam::Font CMatchplanParam::*member;
    Scope scope;
};

using P = CMatchplanParam;
// The names are those of values already stored, so a renamed entry no longer finds its value and
// keeps the default. A member missing here is neither cleared, read nor written through the table.
const std::array kInts{
    IntValue{"ShowSets", &P::m_ShowSets, {kKoKinds, false}},
    IntValue{"Truncate", &P::m_Truncate, {kAllKinds, false}},
    IntValue{"Center", &P::m_Center, {kGroupKinds, false}},
    IntValue{"xLeftOfs", &P::m_xLeftOfs, {kAllKinds, false}},
    IntValue{"xRightOfs", &P::m_xRightOfs, {kAllKinds, false}},
    IntValue{"yTopOfs", &P::m_yTopOfs, {kAllKinds, false}},
    IntValue{"yBottomOfs", &P::m_yBottomOfs, {kAllKinds, false}},
    IntValue{"yTitleHeight", &P::m_yTitleHeight, {kAllKinds, false}},
    IntValue{"yFootHeight", &P::m_yFootHeight, {kAllKinds, true}},
    IntValue{"xWidth", &P::m_xWidth, {kAllKinds, false}},
    IntValue{"yHeight", &P::m_yHeight, {kAllKinds, false}},
    IntValue{"xPosOfs", &P::m_xPosOfs, {kGroupKinds | kBitDoubleKo, false}},
    IntValue{"yPosOfs", &P::m_yPosOfs, {kGroupKinds, false}},
    IntValue{"xNameOfs", &P::m_xNameOfs, {kAllKinds, false}},
    IntValue{"yNameOfs", &P::m_yNameOfs, {kAllKinds, false}},
    IntValue{"xNameWidth", &P::m_xNameWidth, {kAllKinds, false}},
    IntValue{"yClubOfs", &P::m_yClubOfs, {kAllKinds, false}},
    IntValue{"yResultOfs", &P::m_yResultOfs, {kKoKinds, false}},
    IntValue{"yAddOfs", &P::m_yAddOfs, {kKoKinds, false}},
    IntValue{"xGameOfs", &P::m_xGameOfs, {kKoKinds, false}},
    IntValue{"xTableOfs", &P::m_xTableOfs, {kKoKinds, false}},
    IntValue{"xSetWidth", &P::m_xSetWidth, {kGroupKinds, false}},
    IntValue{"xRankWidth", &P::m_xRankWidth, {kGroupKinds, false}},
    IntValue{"PosPerPage1", &P::m_PosPerPage1, {kKoKinds, false}},
    IntValue{"RndPerPage1", &P::m_RndPerPage1, {kKoKinds, false}},
    IntValue{"PosPerPage2", &P::m_PosPerPage2, {kKoKinds, true}},
    IntValue{"RndPerPage2", &P::m_RndPerPage2, {kKoKinds, true}},
    IntValue{"GrpColMode", &P::m_GrpColMode, {kBitGroups, false}},
    IntValue{"GrpColPerPage", &P::m_GrpColPerPage, {kBitGroups, false}},
    IntValue{"PageFit", &P::m_PageFit, {kAllKinds, false}},
    IntValue{"PosPerPageFit", &P::m_PosPerPageFit, {kKoKinds, false}},
    IntValue{"RndPerPageFit", &P::m_RndPerPageFit, {kKoKinds, false}},
};

const std::array kFonts{
    FontValue{"Title", &P::m_Title, {kAllKinds, false}},   FontValue{"Pos", &P::m_Pos, {kAllKinds, false}},
    FontValue{"Name", &P::m_Name, {kAllKinds, false}},     FontValue{"Club", &P::m_Club, {kAllKinds, false}},
    FontValue{"Result", &P::m_Result, {kAllKinds, false}}, FontValue{"Set", &P::m_Set, {kGroupKinds, false}},
    FontValue{"Table", &P::m_Table, {kAllKinds, false}},   FontValue{"Add", &P::m_Add, {kAllKinds, false}},
    FontValue{"Game", &P::m_Game, {kKoKinds, false}},      FontValue{"Rank", &P::m_Rank, {kGroupKinds, false}},
    FontValue{"Foot", &P::m_Foot, {kAllKinds, true}},      FontValue{"GrpHL", &P::m_GrpHL, {kGroupKinds, false}},
    FontValue{"SetHL", &P::m_SetHL, {kGroupKinds, false}},
};

// Values scaled by h / 100.
const std::array kScaled{&P::m_yTitleHeight, &P::m_yFootHeight, &P::m_xWidth,     &P::m_yHeight,
                         &P::m_xPosOfs,      &P::m_xNameOfs,    &P::m_xNameWidth, &P::m_xGameOfs,
                         &P::m_xTableOfs,    &P::m_xSetWidth,   &P::m_xRankWidth};
// Small offsets that must not vanish when scaled down.
const std::array kScaledAtLeastOne{&P::m_yPosOfs, &P::m_yNameOfs, &P::m_yClubOfs, &P::m_yResultOfs, &P::m_yAddOfs};

QString fontFaceName(const char* item)
{
    return QStringLiteral("str%1Font").arg(QLatin1String(item));
}
QString fontHeightName(const char* item)
{
    return QStringLiteral("f%1Height").arg(QLatin1String(item));
}
QString fontWeightName(const char* item)
{
    return QStringLiteral("f%1Weight").arg(QLatin1String(item));
}

}  // namespace

CMatchplanParam::CMatchplanParam() = default;
CMatchplanParam::~CMatchplanParam() = default;

// Resets the listed members whatever their scope, so nothing from an earlier kind or device
// survives. The two working counts are in neither table and need their own lines.
void CMatchplanParam::ClearParam()
{
    for (const IntValue& v : kInts)
        this->*v.member = 0;
    for (const FontValue& f : kFonts)
        this->*f.member = Font{};
    m_curPosPerPage = 0;
    m_curRndPerPage = 0;
}

QString CMatchplanParam::GetSection() const
{
    QString s = QStringLiteral("ViewMatchPlan\\");
    switch (m_kind) {
    case kKo: s += QStringLiteral("KO\\"); break;
    case kGroups: s += QStringLiteral("Groups\\"); break;
    case kDoubleKo: s += QStringLiteral("DoubleKO\\"); break;
    case kSwiss: s += QStringLiteral("Switzer\\"); break;
    default: break;
    }
    switch (m_type) {
    case kSingle: s += QStringLiteral("Single\\"); break;
    case kDouble:
    // Mixed shares the doubles section, so a set written for one is read back for the other;
    // GetDefParam likewise gives both the same defaults.
    case kMixed: s += QStringLiteral("Double\\"); break;
    case kTeam: s += QStringLiteral("Team\\"); break;
    default: break;
    }
    switch (m_device) {
    case kDisplay: s += QStringLiteral("Display"); break;
    case kPrinter: s += QStringLiteral("Printer"); break;
    case kMonitor: s += QStringLiteral("Monitor"); break;
    default: break;
    }
    return s;
}

void CMatchplanParam::GetDefParam(int kind, int type, int device)
{
    m_kind = kind;
    m_type = type;
    m_device = device;
    ClearParam();

    const bool ko = kind == kKo || kind == kDoubleKo;
    const bool grp = kind == kGroups || kind == kSwiss;
    if (!ko && !grp)
        return;
    const bool pr = device == kPrinter;
    const bool dbl = type == kDouble || type == kMixed;
    const bool team = type == kTeam;
    // Monitor takes the display column, since only the printer is told apart here; it still has a
    // registry section of its own.
    const auto pick = [pr](int display, int printer) { return pr ? printer : display; };

    m_Truncate = 1;
    m_xLeftOfs = pick(20, 150);
    m_xRightOfs = pick(20, 100);
    m_yTopOfs = pick(20, 100);
    m_yBottomOfs = pick(20, 100);
    m_yTitleHeight = pick(44, 200);
    m_yFootHeight = pr ? 50 : 0;
    m_PageFit = 1;

    const QString arial = QStringLiteral("Arial");
    m_Title = {arial, 160, 400};
    m_Name = {arial, 110, pick(700, 600)};
    m_Club = {arial, 90, 400};
    m_Add = {arial, 80, 400};
    if (pr)
        m_Foot = {arial, 90, 400};

    if (ko) {
        m_ShowSets = 1;
        m_xWidth = pick(220, dbl ? 400 : 300);
        m_yHeight = pick(36, 100);
        if (kind == kDoubleKo)
            m_xPosOfs = pick(4, 10);
        m_xNameOfs = pick(8, 20);
        m_yNameOfs = 1;
        m_xNameWidth = pick(280, dbl ? 500 : 400);
        m_yClubOfs = pick(1, 5);
        m_yResultOfs = pick(1, 5);
        m_yAddOfs = pick(1, 5);
        m_xGameOfs = pick(8, 20);
        m_xTableOfs = pick(8, 20);
        m_PosPerPage1 = 16;
        m_RndPerPage1 = pr ? 5 : (dbl ? 4 : 5);
        if (pr) {
            m_PosPerPage2 = 16;
            m_RndPerPage2 = 4;
        }
        m_PosPerPageFit = 1;
        m_RndPerPageFit = 1;
        m_curPosPerPage = m_PosPerPage1;
        m_curRndPerPage = m_RndPerPage1;

        m_Pos = {arial, 100, 400};
        m_Result = {arial, 80, 400};
        m_Table = {arial, 110, pick(700, 600)};
        m_Game = {arial, 80, 400};
    } else {
        m_Center = 1;
        m_xWidth = pick(40, 100);
        m_yHeight = pick(40, 100);
        m_xPosOfs = pick(20, 50);
        m_yPosOfs = pick(10, 25);
        m_xNameOfs = pick(40, 100);
        m_yNameOfs = pick(4, 5);
        m_xNameWidth = pick(300, dbl ? 900 : 600);
        m_yClubOfs = pick(22, 55);
        m_xSetWidth = pick(55, 140);
        m_xRankWidth = pick(50, 120);
        if (kind == kGroups) {
            m_GrpColMode = 0;
            m_GrpColPerPage = 1;
        }

        m_Pos = {arial, 140, 400};
        m_Result = {arial, 140, 400};
        m_Set = {arial, 140, 400};
        m_Table = {arial, team ? 110 : 140, pick(700, 400)};
        // Sets the face alone: the height 80 and weight 400 given to m_Add above stay in force.
        if (team)
            m_Add.face = QStringLiteral("Arial Narrow");
        m_Rank = {arial, 140, 400};
        m_GrpHL = {arial, 160, 400};
        m_SetHL = {arial, 110, pick(700, 600)};
    }
}

void CMatchplanParam::InitParam()
{
    GetDefParam(m_kind, m_type, m_device);
}

// Converts a count to a scale in percent and snaps it to a power of two from 2 to 64. A smaller
// scale gives more: 16 at 50 makes x = 32 and returns 32, while 16 at 200 makes 8 and returns 8.
// At 100, 12 becomes 8 and 14 becomes 16. An input of 0 returns 2.
int CMatchplanParam::GetPosPerPage(int value, int scale)
{
    const int x = value * 100 / std::max(scale, 1);
    if (x < 4)
        return 2;
    if (x < 7)
        return 4;
    if (x < 14)
        return 8;
    if (x < 28)
        return 16;
    if (x < 56)
        return 32;
    return 64;
}

// zoom and screenScale are percentages; a screenScale of 0 means the DpiScale setting is used.
// After a scaled read the members hold scaled numbers, and WriteParam stores members as they
// stand, so a set to be saved needs a read with both at 100.
int CMatchplanParam::ReadParam(int kind, int type, int device, int zoom, int screenScale)
{
    GetDefParam(kind, type, device);
    CRegistry reg;
    if (screenScale == 0)
        screenScale = int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("DpiScale"), 100));

    const bool stored = reg.OpenAppKey(false, GetSection(), HKEY_CURRENT_USER) == ERROR_SUCCESS;
    if (stored) {
        for (const IntValue& v : kInts)
            if (v.scope.applies(m_kind, m_device))
                this->*v.member = int(reg.RegGetLongValue(QLatin1String(v.name), long(this->*v.member)));
        for (const FontValue& f : kFonts) {
            if (!f.scope.applies(m_kind, m_device))
                continue;
            Font& font = this->*f.member;
            reg.RegGetString(fontFaceName(f.item), font.face);  // keeps the default when missing
            font.height = int(reg.RegGetLongValue(fontHeightName(f.item), long(font.height)));
            font.weight = int(reg.RegGetLongValue(fontWeightName(f.item), long(font.weight)));
        }
        // The stored PosPerPage1 and RndPerPage1 may differ from the defaults the working counts
        // were copied from.
        if (m_kind == kKo || m_kind == kDoubleKo) {
            m_curPosPerPage = m_PosPerPage1;
            m_curRndPerPage = m_RndPerPage1;
        }
    }
    reg.CloseKey();

    // At 100 and 100 the block is skipped, which keeps a stored count such as 12 as it is; inside,
    // GetPosPerPage would turn it into 8 even at h = 100.
    if (zoom != 100 || screenScale != 100) {
        // A stored scale or zoom of 0 would divide by zero below.
        const int h = std::max(zoom * screenScale / 100, 1);
        // h joins both factors: zoom 50 at screen scale 150 gives 75, and a yTitleHeight of 44
        // becomes 33. The left, right, top and bottom offsets are in neither list and keep their
        // size.
        for (int P::*m : kScaled)
            this->*m = this->*m * h / 100;
        // Plain integer division would turn yNameOfs = 1 at h = 50 into 0; here the product 50
        // lies between 1 and 99, so the result is 1. An offset of exactly 0 stays 0.
        for (int P::*m : kScaledAtLeastOne) {
            const int product = this->*m * h;
            this->*m = (product >= 1 && product <= 99) ? 1 : product / 100;
        }
        // Counts run against the scale, since smaller boxes leave room for more of them: 5 rounds
        // become 10 at h = 50 and 2 at h = 200.
        m_curPosPerPage = GetPosPerPage(m_curPosPerPage, h);
        m_PosPerPage1 = GetPosPerPage(m_PosPerPage1, h);
        m_PosPerPage2 = GetPosPerPage(m_PosPerPage2, h);
        m_curRndPerPage = m_curRndPerPage * 100 / h;
        m_RndPerPage1 = m_RndPerPage1 * 100 / h;
        m_RndPerPage2 = m_RndPerPage2 * 100 / h;
        // Font heights follow the zoom alone; the screen scale contained in h is left out for
        // them.
        if (zoom != 100)
            for (const FontValue& f : kFonts)
                (this->*f.member).height = (this->*f.member).height * zoom / 100;
    }
    return stored ? 1 : 0;
}

// Needs the selectors from an earlier GetDefParam or ReadParam, as they choose both the key and
// the values in scope. Returns false when the key cannot be created or a single value fails.
bool CMatchplanParam::WriteParam() const
{
    CRegistry reg;
    if (reg.CreateAppKey(GetSection(), HKEY_CURRENT_USER) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    // The write stands to the left of && ok, so one failed value does not keep the following ones
    // from being written.
    for (const IntValue& v : kInts)
        if (v.scope.applies(m_kind, m_device))
            ok = reg.RegSetLongValue(QLatin1String(v.name), long(this->*v.member)) && ok;
    for (const FontValue& f : kFonts) {
        if (!f.scope.applies(m_kind, m_device))
            continue;
        const Font& font = this->*f.member;
        ok = reg.RegSetString(fontFaceName(f.item), font.face) && ok;
        ok = reg.RegSetLongValue(fontHeightName(f.item), long(font.height)) && ok;
        ok = reg.RegSetLongValue(fontWeightName(f.item), long(font.weight)) && ok;
    }
    return ok;
}

// For KO, single and printer the climb goes from Printer to Single, KO and ViewMatchPlan. It ends
// at the first key that is missing or cannot be deleted, so a set that was never stored leaves its
// parents alone.
void CMatchplanParam::DeleteParam() const
{
    // The set's key, then each parent that has no other subkeys left.
    zor::RegStore& store = zor::RegStore::Hive(HKEY_CURRENT_USER);
    const CRegistry reg;
    QString section = GetSection();
    while (!section.isEmpty()) {
        const QString path = reg.AppKeyPath(section);
        if (!store.KeyExists(path) || store.DeleteKey(path, false) != ERROR_SUCCESS)
            return;
        const qsizetype cut = section.lastIndexOf(QLatin1Char('\\'));
        section = cut < 0 ? QString() : section.left(cut);
    }
}
