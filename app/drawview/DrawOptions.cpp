/*
 * Converts the draw options between the registry profile, the option word Flags1 and the
 * DrawOptions struct. Both readers settle dependent values in order: the TTR choice before the
 * final mode, the drawn heads before the group mode. Save compares with the state read at opening
 * and writes only the differences, so values left at their default are not stored. The reset
 * methods delete stored values instead of writing defaults.
 */
#include "drawview/DrawOptions.h"

#include "competitions/swissopts/SwissRulesStore.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"

#include <QString>

namespace zor::drawview {

namespace {

const QString kDrawOptionsSection = QStringLiteral("ViewEvaluation");

int drawOptionInt(CRegistry& reg, const char* name, int defaultValue)
{
    return int(reg.GetProfileInt(kDrawOptionsSection, QString::fromLatin1(name), defaultValue));
}

}  // namespace

DrawOptions CDrawOptions::FromProfile(const DrawOptionsContext& c)
{
    CRegistry reg;
    DrawOptions o;
    o.regardTTR = c.mini ? 0 : drawOptionInt(reg, "RegardTTRValues", 1);
    o.dependence = drawOptionInt(reg, "Dependence", 0);
    // Without districts the district bit is dropped: 0x3 becomes 0x2.
    if (c.structure == 1)
        o.dependence &= ~0x1;
    o.clubMatchAtFirst = drawOptionInt(reg, "ClubMatchAtFirst", 1);
    o.matchSequence = drawOptionInt(reg, "MatchSequence", 1);
    o.evalEquiv = drawOptionInt(reg, "EvalEquivPositions", 0);
    o.setModeGroups = o.evalEquiv == 0 ? drawOptionInt(reg, "SetModeGroups", 0) : -1;
    o.setModeFinalKO = drawOptionInt(reg, "SetModeFinalKO", 0);
    // Mode 0 seeds by TTR, so without TTR values another mode has to replace it.
    if (o.setModeFinalKO == 0 && !o.regardTTR)
        o.setModeFinalKO = c.mini ? 2 : 1;
    o.setModeRankList = c.individual ? drawOptionInt(reg, "SetModeRankList", 0) : 0;
    return o;
}

// Where two bits exclude each other, the one tested first wins. Flags 0x2300 give club matches
// first, dependence 0x3 (0x2 for structure 1), and final mode 1 because the TTR bit is missing.
DrawOptions CDrawOptions::FromFlags1(qint32 f, const DrawOptionsContext& c)
{
    DrawOptions o;
    o.regardTTR = !c.mini && (f & kRegardTTR) ? 1 : 0;
    o.evalEquiv = f & kHeadsDrawn ? 1 : 0;
    o.setModeGroups = o.evalEquiv ? -1 : (f & kHeadsLinear ? 1 : 0);
    o.setModeFinalKO = f & kFinalByPosition ? 1 : f & kFinalByScheme ? 2 : (o.regardTTR ? 0 : 1);
    o.clubMatchAtFirst = f & kClubFirst ? 1 : f & kClubLate ? 2 : 0;
    o.matchSequence = f & kTopGameLast ? 1 : 0;
    o.dependence = (f & kDistrict ? 0x1 : 0) | (f & kRegion ? 0x2 : 0) | (f & kClubNotRegarded ? 0x4 : 0);
    if (c.structure == 1)
        o.dependence &= ~0x1;
    o.setModeRankList = c.individual && (f & kRankListAlternating) ? 1 : 0;
    return o;
}

long CDrawOptions::Save(const DrawOptions& now, const DrawOptions& read, const DrawOptionsContext& c)
{
    CRegistry reg;
    long hintBits = 0;
    auto write = [&](const char* name, int value, int before, bool withHint) {
        if (value == before)
            return;
        reg.WriteProfileInt(kDrawOptionsSection, QString::fromLatin1(name), value);
        if (withHint)
            hintBits |= kDrawOptionsHint;
    };
    // For a mini championship the readers force this value to 0, which is no choice of the user
    // and must not replace the stored one.
    if (!c.mini)
        write("RegardTTRValues", now.regardTTR, read.regardTTR, true);
    write("EvalEquivPositions", now.evalEquiv, read.evalEquiv, true);
    write("SetModeGroups", now.setModeGroups, read.setModeGroups, true);
    write("SetModeFinalKO", now.setModeFinalKO, read.setModeFinalKO, true);
    write("ClubMatchAtFirst", now.clubMatchAtFirst, read.clubMatchAtFirst, true);
    write("Dependence", now.dependence, read.dependence, true);
    // This value and the rank list mode are saved without a hint, so changing only them returns 0.
    write("MatchSequence", now.matchSequence, read.matchSequence, false);
    if (c.individual)
        write("SetModeRankList", now.setModeRankList, read.setModeRankList, false);
    return hintBits;
}

void CDrawOptions::Reset()
{
    CRegistry reg;
    if (reg.OpenAppKey(true, kDrawOptionsSection, HKEY_CURRENT_USER) != 0)
        return;
    for (const char* name : {"RegardTTRValues", "EvalEquivPositions", "SetModeGroups", "SetModeFinalKO",
                             "ClubMatchAtFirst", "MatchSequence", "Dependence", "SetModeRankList"})
        reg.RegDeleteValue(QString::fromLatin1(name));
}

// The profile value is deleted even without a document; the stored word needs an open tourney set
// standing on a record.
void CDrawOptions::ResetSwissRules(CZorDocument* doc)
{
    CRegistry reg;
    zor::RegStore::Hive(zor::RegHive::CurrentUser)
        .DeleteValue(reg.AppKeyPath(QStringLiteral("Settings")), QStringLiteral("SwitzerSystemRules"));
    CTourneySet* set = doc ? doc->GetTourneySet() : nullptr;
    if (!set || !set->IsOpen() || set->IsBOF() || set->IsEOF())
        return;
    // Read before the update, since the comparison below needs the old word.
    const int before = doc->SwitzerRulesAsStored();
    CDaoTransaction trans(doc->GetDatabase());
    set->Edit();
    set->SetNull(set->m_SwitzerRules);
    set->Update();
    // Recomputing before the commit keeps the nulled word and the new standings in one
    // transaction.
    if (doc->GetSwitzerRules() != before)
        zor::swiss::CSwissRulesStore(doc).RecomputeStandings();
    trans.Commit();
}

// The club bit is inverted: club and region ticked give 0x2, nothing ticked gives 0x4.
int CDrawOptions::Dependence(bool club, bool district, bool region)
{
    return (region ? 0x2 : 0) | (district ? 0x1 : 0) | (club ? 0 : 0x4);
}

// Swaps modes 0 and 1 to suit the TTR choice; the fixed scheme (2) passes unchanged.
int CDrawOptions::FinalModeForTTR(int mode, bool regardTTR)
{
    if (regardTTR)
        return mode == 1 ? 0 : mode;
    return mode == 0 ? 1 : mode;
}

}  // namespace zor::drawview
