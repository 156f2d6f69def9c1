/*
 * Moves the option values between the profile, the tournament's configuration record and the page.
 * A page takes its values from ReadProfile or lets ReadFile lay a file's values over those shown,
 * and keeps the starting values as the initial that Save and Reset compare with. Save writes just
 * the differences, and both return hint bits that the caller has to publish. The free functions at
 * the end hold the typing rules of the fee edits and touch neither profile nor document.
 */
#include "players/ParticipantsOptions.h"

#include "competitions/CompEntries.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "players/PlayersSettings.h"

#include "dao/DaoTransaction.h"
#include "port/UiPort.h"
#include "document/TeamBuilder.h"

namespace players::opts {

namespace {

QString poSection()
{
    return QString::fromLatin1(players::kSection);
}

int poInt(const char* key, int def)
{
    CRegistry reg;
    return int(reg.GetProfileInt(poSection(), QString::fromLatin1(key), def));
}

void poWriteInt(const char* key, int value)
{
    CRegistry reg;
    reg.WriteProfileInt(poSection(), QString::fromLatin1(key), value);
}

// False for a null or closed set and for one standing before the first or behind the last record,
// so callers may read fields only after a true.
bool poHasRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

int poPreNameFromFlags(long f1)
{
    // The singles bit wins when both are set: flags of 0x6 give 1, not 2.
    return (f1 & flags1::PreNameInSingles) ? 1 : (f1 & flags1::PreNameAlways) ? 2 : 0;
}

}  // namespace

PageKind PageKindOf(int tourneyKind)
{
    return tourneyKind == TOURNEY_KIND_INDIVIDUAL ? PageKind::Players
           : tourneyKind == TOURNEY_KIND_TEAM     ? PageKind::Teams
                                                  : PageKind::Participants;
}

// Compares part by part, and a later part counts only when the earlier ones are equal: 11.1.0 is
// at least 10.5.0 although 1 is less than 5, while 10.3.9 is not.
bool VersionAtLeast(int major, int minor, int build, int wantMajor, int wantMinor, int wantBuild)
{
    if (major != wantMajor)
        return major > wantMajor;
    if (minor != wantMinor)
        return minor > wantMinor;
    return build >= wantBuild;
}

CParticipantsOptions::CParticipantsOptions(CZorDoc* doc, PageKind kind) : m_pDoc(doc), m_kind(kind)
{}

bool CParticipantsOptions::MiniChampionship() const
{
    return m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
}

// ReadProfile and Save both take the key from here, so the choice made for mini championships and
// the one for other tournaments do not overwrite each other.
QString CParticipantsOptions::BirthKey() const
{
    return MiniChampionship() ? QStringLiteral("ShowBirthdateForMinis") : QStringLiteral("ShowBirthdate");
}

// Goes by the document's tournament kind, not by the page kind; without a document the individual
// hint applies.
long CParticipantsOptions::FeeHint() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM ? kTeamFeeHint : kIndivFeeHint;
}

// The competitions' fee needs just a document, the file's fee a current configuration record as
// well; without them the text is empty.
QString CParticipantsOptions::FeeText(bool youth, bool fromCompetitions) const
{
    if (!m_pDoc)
        return QString();
    if (fromCompetitions)
        return m_pDoc->GetEntryFeeText(youth);
    CTourneySet* set = m_pDoc->GetTourneySet();
    if (!poHasRecord(set))
        return QString();
    return youth ? set->m_EntryFeeYouth : set->m_EntryFeeAdults;
}

OptionValues CParticipantsOptions::ReadProfile() const
{
    OptionValues v;
    CRegistry reg;
    v.withPreName = poInt("WithPreName", 1);
    // The default depends on the tournament too: full date in a mini championship, year alone
    // elsewhere.
    v.showBirthDate = int(reg.GetProfileInt(poSection(), BirthKey(), MiniChampionship() ? 1 : 0));
    v.allowYouth = poInt("AllowYouth", 1) != 0;
    v.ignoreLowerTTR = poInt("IgnoreLowerTTR", 1) != 0;
    v.checkBirthyear = poInt("CheckBirthyear", 1) != 0;
    v.checkTTRValues = poInt("CheckTTRValues", 1) != 0;
    v.entryFeeFromClickTT = poInt("EntryFeeFromClickTT", 1) != 0;
    v.currency = reg.GetProfileString(poSection(), QStringLiteral("Currency"), QStringLiteral("€"));
    v.printAfterPaid = poInt("PrintEntryFeeAfterPaid", 0) != 0;
    // Any stored value but 0 becomes 1, so that Save does not take 2 against 1 for a change.
    v.printDirect = poInt("PrintEntryFeeDirect", 0) != 0 ? 1 : 0;
    v.autoCompTypeColumns = poInt("AutoCompTypeColumns", 1) != 0;
    v.colorWaitingPlayer = std::uint32_t(poInt("ColorWaitingListPlayer", 0xFFFF));
    v.colorWaitingType = std::uint32_t(poInt("ColorWaitingListType", 0x8080FF));
    v.docForEachPlayer = poInt("PrintDocForEachPlayer", 0) != 0 ? 1 : 0;
    v.teamKind = m_pDoc ? m_pDoc->GetTeamKind() : 0;
    // Needs entryFeeFromClickTT read above, which decides where both fees come from.
    v.feeAdults = FeeText(false, v.entryFeeFromClickTT);
    v.feeYouth = FeeText(true, v.entryFeeFromClickTT);
    // The late fees have no counterpart in the competitions and come from the record whatever
    // entryFeeFromClickTT says.
    if (m_pDoc && poHasRecord(m_pDoc->GetTourneySet())) {
        v.lateFeeAdults = m_pDoc->GetTourneySet()->m_AddEntryFeeAdults;
        v.lateFeeYouth = m_pDoc->GetTourneySet()->m_AddEntryFeeYouth;
    }
    return v;
}

void CParticipantsOptions::ReadFile(OptionValues& v) const
{
    if (!m_pDoc)
        return;
    CTourneySet* set = m_pDoc->GetTourneySet();
    if (!poHasRecord(set))
        return;
    const VersionInfo ver = m_pDoc->GetTourneyFileVersion(set);
    auto atLeast = [&ver](int a, int b, int c) { return VersionAtLeast(ver.major, ver.minor, ver.build, a, b, c); };
    // A null flags field counts as no bit set: the options read from it below turn off, and the
    // first-name rule becomes 0.
    const long f1 = set->IsFieldNull(&set->m_Flags1) ? 0 : set->m_Flags1;
    const long f2 = set->IsFieldNull(&set->m_Flags2) ? 0 : set->m_Flags2;
    if (m_kind == PageKind::Players) {
        v.autoCompTypeColumns = (f1 & flags1::AutoCompTypeColumns) != 0;
        // A null colour keeps the one shown, because a converted null could not be told from a
        // real colour.
        if (!set->IsFieldNull(&set->m_ColorWaitingListPlayer))
            v.colorWaitingPlayer = std::uint32_t(set->m_ColorWaitingListPlayer);
        if (!set->IsFieldNull(&set->m_ColorWaitingListType))
            v.colorWaitingType = std::uint32_t(set->m_ColorWaitingListType);
    } else if (m_kind == PageKind::Teams) {
        v.teamKind = m_pDoc->GetTeamKind();
        // Unlike the version checks below, an older file sets this to 0 instead of keeping the
        // value shown.
        v.docForEachPlayer = atLeast(11, 9, 2) && (f1 & flags1::DocForEachPlayer) ? 1 : 0;
    }
    v.withPreName = poPreNameFromFlags(f1);
    v.showBirthDate = (f1 & flags1::ShowBirthDate) ? 1 : 0;
    v.allowYouth = (f1 & flags1::AllowYouth) != 0;
    v.ignoreLowerTTR = (f1 & flags1::IgnoreLowerTTR) != 0;
    // Files before 10.3.0 do not know these two bits; reading them as cleared would switch off
    // checks the file says nothing about.
    if (atLeast(10, 3, 0)) {
        v.checkBirthyear = (f1 & flags1::CheckBirthyear) != 0;
        v.checkTTRValues = (f1 & flags1::CheckTTRValues) != 0;
    }
    // Stays false for files before 11.1.0, so their fees come from the record even while the
    // option shown keeps its value.
    bool fromCompetitions = false;
    if (atLeast(11, 1, 0)) {
        v.entryFeeFromClickTT = (f2 & flags2::EntryFeeFromClickTT) != 0;
        fromCompetitions = v.entryFeeFromClickTT;
    }
    if (atLeast(10, 5, 0)) {
        v.printAfterPaid = (f2 & flags2::PrintEntryFeeAfterPaid) != 0;
        v.printDirect = (f2 & flags2::PrintEntryFeeDirect) ? 1 : 0;
    }
    v.feeAdults = FeeText(false, fromCompetitions);
    v.feeYouth = FeeText(true, fromCompetitions);
    v.lateFeeAdults = set->m_AddEntryFeeAdults;
    v.lateFeeYouth = set->m_AddEntryFeeYouth;
}

long CParticipantsOptions::Save(const OptionValues& s, const OptionValues& i) const
{
    long hintWord = 0;
    const long feeHint = FeeHint();
    // Writes and adds the hint bits only on a difference, so an untouched option leaves its key
    // alone and a missing key goes on giving the default. Flags arrive as 0 or 1.
    auto saveInt = [&hintWord](const char* key, int now, int before, long bits) {
        if (now == before)
            return;
        poWriteInt(key, now);
        hintWord |= bits;
    };
    if (m_kind != PageKind::Participants)
        saveInt("WithPreName", s.withPreName, i.withPreName, kNameRuleHint);
    if (s.showBirthDate != i.showBirthDate) {
        CRegistry reg;
        reg.WriteProfileInt(poSection(), BirthKey(), s.showBirthDate);
        hintWord |= kPlayersHint;
    }
    saveInt("AllowYouth", s.allowYouth, i.allowYouth, kPlayersHint);
    saveInt("IgnoreLowerTTR", s.ignoreLowerTTR, i.ignoreLowerTTR, kPlayersHint);
    saveInt("CheckBirthyear", s.checkBirthyear, i.checkBirthyear, kPlayersHint);
    saveInt("CheckTTRValues", s.checkTTRValues, i.checkTTRValues, kPlayersHint);
    saveInt("EntryFeeFromClickTT", s.entryFeeFromClickTT, i.entryFeeFromClickTT, kPlayersHint);
    saveInt("PrintEntryFeeAfterPaid", s.printAfterPaid, i.printAfterPaid, feeHint);
    saveInt("PrintEntryFeeDirect", s.printDirect, i.printDirect, feeHint);
    // Adds no hint bit: a run that changes the currency alone returns 0.
    if (s.currency != i.currency) {
        CRegistry reg;
        reg.WriteProfileString(poSection(), QStringLiteral("Currency"), s.currency);
    }
    if (m_kind == PageKind::Players) {
        saveInt("AutoCompTypeColumns", s.autoCompTypeColumns, i.autoCompTypeColumns, kPlayersHint);
        saveInt("ColorWaitingListPlayer", int(s.colorWaitingPlayer), int(i.colorWaitingPlayer), kPlayersHint);
        saveInt("ColorWaitingListType", int(s.colorWaitingType), int(i.colorWaitingType), kPlayersHint);
    }
    const bool fees = s.feeAdults != i.feeAdults || s.feeYouth != i.feeYouth || s.lateFeeAdults != i.lateFeeAdults ||
                      s.lateFeeYouth != i.lateFeeYouth;
    const bool teamKind = m_kind == PageKind::Teams && s.teamKind != i.teamKind;
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    // The profile values above are already written at this point and are not part of the
    // transaction. Without a current record neither fees nor team kind are written.
    if ((fees || teamKind) && poHasRecord(set)) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (fees) {
            set->Edit();
            // An emptied fee is stored as null, not as an empty text; an unchanged one is not
            // touched, though the record is being edited for another.
            auto put = [set](QString& field, const QString& now, const QString& before) {
                if (now == before)
                    return;
                if (now.isEmpty())
                    set->SetNull(field);
                else
                    set->SetValue(field, now);
            };
            put(set->m_EntryFeeAdults, s.feeAdults, i.feeAdults);
            put(set->m_EntryFeeYouth, s.feeYouth, i.feeYouth);
            put(set->m_AddEntryFeeAdults, s.lateFeeAdults, i.lateFeeAdults);
            put(set->m_AddEntryFeeYouth, s.lateFeeYouth, i.lateFeeYouth);
            set->Update();
            hintWord |= feeHint;
        }
        if (teamKind) {
            // The new kind is set first; the builder is then given the old one, which the document
            // no longer holds.
            m_pDoc->SetTeamKind(s.teamKind);
            CTeamBuilder(m_pDoc).ChangeTeamKind(i.teamKind);
            hintWord |= kTeamHint;
        }
        trans.Commit();
    }
    if (m_kind == PageKind::Teams)
        saveInt("PrintDocForEachPlayer", s.docForEachPlayer, i.docForEachPlayer, kTeamHint);
    return hintWord;
}

long CParticipantsOptions::Reset(const OptionValues& initial, OptionValues& values) const
{
    long hintWord = 0;
    // Done before ReadProfile below, which takes the team kind from the document, so that values
    // already shows club teams.
    if (m_kind == PageKind::Teams && m_pDoc) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        m_pDoc->SetTeamKind(TEAM_KIND_CLUBS);
        CTeamBuilder(m_pDoc).ChangeTeamKind(initial.teamKind);
        trans.Commit();
        hintWord |= kTeamHint;
    }
    {
        CRegistry product;
        if (product.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0)
            product.DeleteTree(poSection());
    }
    // With the section deleted, the profile reads give their defaults; fees and team kind still
    // come from the document.
    values = ReadProfile();
    // The default rule is 1, so entries are renamed when the page started with 0 or 2 and a
    // document is there.
    if (values.withPreName != initial.withPreName && m_pDoc) {
        zor::WaitCursor wait;
        CCompEntries(m_pDoc).UpdateEntryNames();
        hintWord |= kIndivFeeHint | hint::EntryNames;
    } else {
        hintWord |= kIndivFeeHint;
    }
    return hintWord;
}

// --- Fee edits ---------------------------------------------------------------

namespace {

// An empty text counts as digits only. FormatFeeInput relies on this: an emptied edit is left
// alone, and "12," has a valid, empty fraction.
bool feeDigitsOnly(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The comma goes before a point wherever it stands: in "1.2,5" the result is 3. Without either it
// is -1.
int feeSeparator(const QString& text)
{
    const int comma = text.indexOf(u','), point = text.indexOf(u'.');
    return comma >= 0 ? comma : point;
}

int feeSeparatorCount(const QString& text)
{
    return int(text.count(u',') + text.count(u'.'));
}

}  // namespace

// Tries three cases in turn: a whole number or one with two decimals stays as typed, a number with
// fewer decimals is filled up with zeros, and anything else loses the character before the caret,
// taken to be the one just typed.
bool FormatFeeInput(const QString& text, int caret, FeeEditResult& r)
{
    if (feeDigitsOnly(text))
        return false;
    const int sep = feeSeparator(text);
    if (feeSeparatorCount(text) == 1 && sep > 0 && feeDigitsOnly(text.left(sep))) {
        const QString fraction = text.mid(sep + 1);
        if (feeDigitsOnly(fraction) && fraction.size() <= 2) {
            if (fraction.size() == 2)
                return false;
            const int added = 2 - int(fraction.size());
            // The added zeros are selected so that the next digit overwrites them: "12," with the
            // caret at 3 becomes "12,00" with 3 to 5 selected, and typing 5 then gives "12,5" and
            // from it "12,50".
            r.text = text + QString(added, u'0');
            r.selStart = caret;
            r.selEnd = caret + added;
            return true;
        }
    }
    // With no character before the caret there is nothing to take back, and the text stays as it
    // is.
    if (caret <= 0 || caret > text.size())
        return false;
    r.text = text;
    r.text.remove(caret - 1, 1);
    r.selStart = caret - 1;
    r.selEnd = caret - 1;
    // The text left may still lack decimals: "5,a" with the caret at 3 loses the letter, becomes
    // "5,00" and has 2 to 4 selected. With "12,345" and the caret at 4 the 3 goes, leaving "12,45"
    // with both decimals selected.
    const int rest = feeSeparator(r.text);
    if (rest > 0) {
        const int fraction = int(r.text.size()) - rest - 1;
        if (fraction < 2)
            r.text += QString(2 - fraction, u'0');
        r.selEnd = int(r.text.size());
    }
    return true;
}

// In "12,50" with 3 to 5 selected the start moves to 2, and "12" remains. Deleting the decimals
// alone would leave "12,", which FormatFeeInput fills up to "12,00" again. A bare caret or a
// selection starting at or before the separator is unchanged.
int FeeDeleteStart(const QString& text, int selStart, int selEnd)
{
    const int sep = feeSeparator(text);
    if (sep > 0 && selStart > sep && selEnd > selStart)
        return selStart - 1;
    return selStart;
}

}  // namespace players::opts
