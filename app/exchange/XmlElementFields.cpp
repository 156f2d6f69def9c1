/*
 * Turns the German texts of a tournament interface file into field values of open record sets. The
 * functions fill the current record and leave Edit and Update to the caller, except those for the
 * default fee and the season, which store their change themselves. Order counts for a competition:
 * WritePlayModes copies the winning sets into the second stage, and WriteWinSetsFromDeviations
 * reads the play modes, so it belongs after it.
 */
#include "exchange/XmlElementFields.h"

#include "exchange/XmlImportRules.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/FeeText.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"

namespace zor {

// The set recognises a field by its member's address, so member must be one of this set's own
// fields, not a copy. The flag is written both ways, so a text also lifts an earlier null.
void WriteTextOrNull(CDaoRecordset& set, QString& member, const QString& value)
{
    member = value;
    set.SetFieldNull(&member, value.isEmpty());
}

void WriteCompetitionParams(CCompetitionsSet& c, const CompetitionParam& param)
{
    const COleDateTime start = CZorXmlFile::ParseDateTime(param.StartDate);
    if (start.GetStatus() == COleDateTime::valid)
        c.m_StartDate = start;
    else
        c.SetFieldNull(&c.m_StartDate);
    WriteTextOrNull(c, c.m_PowerClass, param.TTRRemarks);
    WriteTextOrNull(c, c.m_AgeGroup, param.AgeGroup);
    WriteTextOrNull(c, c.m_TTRFrom, param.TTRFrom);
    WriteTextOrNull(c, c.m_TTRTo, param.TTRTo);
    WriteTextOrNull(c, c.m_AgeFrom, param.AgeFrom);
    WriteTextOrNull(c, c.m_AgeTo, param.AgeTo);
    WriteTextOrNull(c, c.m_Sex, param.Sex);
    WriteTextOrNull(c, c.m_EntryFee, param.EntryFee);
    WriteTextOrNull(c, c.m_PrelimPlayMode, param.PreliminaryPlayMode);
    WriteTextOrNull(c, c.m_FinalPlayMode, param.FinalPlayMode);
    if (param.MaxPersons > 0)
        c.SetValue(c.m_MaxParticipCnt, short(param.MaxPersons));
    else
        c.SetFieldNull(&c.m_MaxParticipCnt);
}

// The preliminary text decides whether there are two stages; without one the final text describes
// the only stage, a "Rangliste" excepted. The codes are 0 for knockout, 1 for groups, 2 for double
// knockout and 3 for the Swiss system: "Gruppen Jeder gegen jeden" with "Einfaches K.-o.-System"
// gives play mode 1 and next play mode 0.
void WritePlayModes(CCompetitionsSet& c, const QString& preliminary, const QString& final)
{
    // Resets whatever a branch below may leave alone, so no stage or placement games survive from
    // earlier texts. m_PlayMode needs no reset, as each branch sets it or makes it null.
    c.m_TakeOverResults = 0;
    c.SetFieldNull(&c.m_NextPlayMode);
    c.SetFieldNull(&c.m_NextWinSets);
    c.m_LooserRounds = 0;
    c.m_Match3rdRank = 0;
    c.m_NextMatch3rdRank = 0;
    c.SetFieldNull(&c.m_MatchesForRanks);
    c.SetFieldNull(&c.m_NextMatchesForRanks);
    c.m_TopPlayersQualified = 0;

    // "K.-o.-System; 3.-8. Platz" becomes "kosystem;38platz", so spelling variants meet one search
    // word. Search words must therefore be lower case, without blanks, hyphens or dots.
    auto plain = [](const QString& text) {
        QString t = text.trimmed().toLower();
        t.remove(u' ');
        t.remove(u'-');
        t.remove(u'.');
        return t;
    };
    const QString P = plain(preliminary);
    const QString F = plain(final);
    auto has = [&F](const char16_t* word) { return F.contains(QStringView(word)); };
    // A double knockout contains "kosystem" too, so "doppelt" has to rule it out. A bare "KO"
    // counts only as the whole text.
    const bool singleKo = (has(u"kosystem") && !has(u"doppelt")) || has(u"einfachesko") || F == u"ko";
    const bool doubleKo = (has(u"kosystem") && has(u"doppelt")) || has(u"doppelko");
    const bool has58 = has(u"58platz") || has(u"platz58");
    const bool consolation = has(u"mittrostrunde");
    const bool withoutLosers = has(u"ohneverliererrunde");
    auto setShort = [&c](short& member, int value) { c.SetValue(member, short(value)); };
    // The third place and placement games of a stage; true after "fortgesetzt".
    auto koDetails = [&](bool second) {
        int& third = second ? c.m_NextMatch3rdRank : c.m_Match3rdRank;
        short& places = second ? c.m_NextMatchesForRanks : c.m_MatchesForRanks;
        // The order matters: "platz38" contains "platz3", so places 3 to 8 must be tested before
        // third place. "fortgesetzt" comes last because it means all places only when no places
        // and no consolation round are named.
        if (has(u"alleplätze")) {
            third = 1;
            setShort(places, 2);
        } else if (has(u"38platz") || has(u"platz38") || has58) {
            third = 1;
            setShort(places, 1);
        } else if (has(u"3platz") || has(u"34platz") || has(u"platz3") || has(u"platz34")) {
            third = 1;
            setShort(places, consolation ? 4 : 0);
        } else if (consolation) {
            setShort(places, 3);
        } else if (has(u"fortgesetzt")) {
            third = 1;
            setShort(places, 2);
            if (second && !withoutLosers)
                c.m_LooserRounds = 1;
            return true;
        }
        return false;
    };
    const short winSets = c.IsFieldNull(&c.m_WinSets) ? 0 : c.m_WinSets;
    // The second stage after groups (groupsFirst) or a Swiss system; false when F names none.
    auto secondStage = [&](bool groupsFirst) {
        // Must precede the singleKo test, which matches the same text and would store code 3 for
        // the consolation round instead of 2.
        if (has(u"einfachesko") && consolation) {
            setShort(c.m_NextPlayMode, 0);
            c.m_NextMatch3rdRank = 1;
            setShort(c.m_NextMatchesForRanks, 2);
            c.m_LooserRounds = withoutLosers ? 0 : 1;
        } else if (singleKo) {
            setShort(c.m_NextPlayMode, 0);
            // For "fortgesetzt" koDetails has already settled the loser round; the other forms
            // need it named.
            if (!koDetails(true) && has(u"mitverliererrunde"))
                c.m_LooserRounds = 1;
        } else if (groupsFirst && (has(u"gegenjede") || has(u"gruppe"))) {
            // Only groups lead into further groups; after a Swiss system the same words leave the
            // next play mode null.
            setShort(c.m_NextPlayMode, 1);
            if (has(u"mitergebnisübernahme")) {
                c.m_TakeOverResults = 1;
                c.m_LooserRounds = withoutLosers ? 0 : 1;
            } else {
                c.m_LooserRounds = has(u"mitverliererrunde") || consolation ? 1 : 0;
            }
        } else if (groupsFirst && has(u"rangliste")) {
            setShort(c.m_NextPlayMode, 1);
            c.m_TakeOverResults = 1;
            c.m_LooserRounds = 1;
        } else if (doubleKo) {
            setShort(c.m_NextPlayMode, 2);
            if (has58)
                setShort(c.m_NextMatchesForRanks, 1);
        } else if (has(u"schweizersystem")) {
            setShort(c.m_NextPlayMode, 3);
            c.m_LooserRounds = has(u"mitverliererrunde") ? 1 : 0;
        }
    };
    if (P.contains(u"gruppe") || P.contains(u"gegenjede")) {
        setShort(c.m_PlayMode, 1);
        setShort(c.m_NextWinSets, winSets);
        secondStage(true);
    } else if (P.contains(u"schweizersystem")) {
        setShort(c.m_PlayMode, 3);
        setShort(c.m_NextWinSets, winSets);
        secondStage(false);
    } else if (P.contains(u"rangliste") || has(u"rangliste")) {
        // Reached only when the preliminary text names neither groups nor a Swiss system. The word
        // in either text then means two group stages with results carried over and a loser round.
        setShort(c.m_PlayMode, 1);
        setShort(c.m_NextWinSets, winSets);
        setShort(c.m_NextPlayMode, 1);
        c.m_TakeOverResults = 1;
        c.m_LooserRounds = 1;
    } else if (has(u"schweizersystem")) {
        setShort(c.m_PlayMode, 3);
    } else if (has(u"einfachesko") && consolation) {
        setShort(c.m_PlayMode, 0);
        c.m_Match3rdRank = 1;
        setShort(c.m_MatchesForRanks, 2);
    } else if (!singleKo) {
        if (doubleKo) {
            setShort(c.m_PlayMode, 2);
            if (has58)
                setShort(c.m_MatchesForRanks, 1);
        } else if (has(u"gruppe") || has(u"gegenjede")) {
            setShort(c.m_PlayMode, 1);
        } else {
            c.SetFieldNull(&c.m_PlayMode);
        }
    } else {
        setShort(c.m_PlayMode, 0);
        koDetails(false);
    }
}

// Nulls go in as -1, a missing tournament default as 3. A negative number in the answer means
// "leave this field", so only the settled fields are overwritten.
void WriteWinSetsFromDeviations(CCompetitionsSet& c, CTourneySet& t)
{
    zor::XmlCompetitionFacts facts;
    facts.ageGroup = c.m_AgeGroup;
    facts.name = c.m_Name;
    facts.compType = c.m_CompType;
    facts.playMode = c.IsFieldNull(&c.m_PlayMode) ? -1 : c.m_PlayMode;
    facts.nextPlayMode = c.IsFieldNull(&c.m_NextPlayMode) ? -1 : c.m_NextPlayMode;
    const int defaultSets = t.IsFieldNull(&t.m_WinSets) ? 3 : t.m_WinSets;
    const QString deviations = t.IsFieldNull(&t.m_WinSetsDeviations) ? QString() : t.m_WinSetsDeviations;
    const zor::XmlWinSets sets = zor::XmlWinSetsFromDeviations(deviations, defaultSets, facts);
    if (!sets.changes)
        return;
    if (sets.winSets >= 0)
        c.SetValue(c.m_WinSets, short(sets.winSets));
    if (sets.nextWinSets >= 0)
        c.SetValue(c.m_NextWinSets, short(sets.nextWinSets));
    if (sets.devCount >= 0)
        c.SetValue(c.m_DevWinSetsCnt, short(sets.devCount));
    if (sets.devFromRound >= 0)
        c.SetValue(c.m_DevWinSetsFromRnd, short(sets.devFromRound));
}

void WriteDefaultEntryFee(CTourneySet& c, const QString& fee, int groupCode)
{
    QString& target = groupCode == 2 || groupCode == 3 ? c.m_EntryFeeYouth : c.m_EntryFeeAdults;
    // A stored "0" counts as no fee yet and is replaced; any other fee already entered is kept.
    if (!c.IsFieldNull(&target) && !target.isEmpty() && target != u"0")
        return;
    c.Edit();
    QString& edited = groupCode == 2 || groupCode == 3 ? c.m_EntryFeeYouth : c.m_EntryFeeAdults;
    edited = zor::FormatFee(fee);
    c.Update();
}

// Mind the parameter order: upper comes first. The upper limit is stored as 1 January of the
// following year, an exclusive bound: lower 2008 and upper 2010 give 1.1.2008 and 1.1.2011, so a
// birthday on 31.12.2010 still falls inside. A text without a positive year removes its limit.
void WriteClassBirthYears(CClassesSet& c, const QString& upper, const QString& lower)
{
    const int lowerYear = zor::LeadingNumber(lower);
    const int upperYear = zor::LeadingNumber(upper);
    if (lower.isEmpty() || lowerYear <= 0)
        c.SetFieldNull(&c.m_LowerDate);
    else
        c.m_LowerDate.SetDate(lowerYear, 1, 1);
    if (upper.isEmpty() || upperYear <= 0)
        c.SetFieldNull(&c.m_UpperDate);
    else
        c.m_UpperDate.SetDate(upperYear + 1, 1, 1);
}

// The dates are parsed into locals and written only on success, so after false the caller can
// still use another source.
bool WriteClassAgesFromRemarks(CClassesSet& classes, int groupCode, const QString& remarks)
{
    if (!CRegistry().GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("AgesFromTtrRemarks"), 0))
        return false;
    COleDateTime lower;
    COleDateTime upper;
    if (!zor::XmlAgesFromRemarks(groupCode, remarks, lower, upper))
        return false;
    zor::WriteClassBirthWindow(classes, lower, upper);
    return true;
}

void WriteSeasonFromAges(CZorDocument* doc, CTourneySet* tourney)
{
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.m_strFilter = QStringLiteral("AgeFrom Is Not Null Or AgeTo Is Not Null");
    // No sort order is given, so whichever record comes first decides the season.
    comps.Open();
    if (comps.IsEOF() || !tourney)
        return;
    COleDateTime switchDate;
    // A registry text that does not parse falls back to 1 July 2022, so the comparison below has a
    // usable date.
    if (!switchDate.ParseDateTime(CRegistry().GetProfileString(
            QStringLiteral("Settings"), QStringLiteral("Season2022Date"), QStringLiteral("01.07.2022"))))
        switchDate.SetDate(2022, 7, 1);
    const COleDateTime date = doc->GetDate();
    const bool laterRule = date.GetStatus() == COleDateTime::valid && date >= switchDate;
    const int start = zor::XmlSeasonStartYear(comps.m_AgeGroup, comps.m_AgeFrom, comps.m_AgeTo, laterRule);
    if (start <= 0)
        return;
    // The modulo and the padded format keep the second year at two digits: 2023 gives "2023/24",
    // 1999 gives "1999/00".
    const QString season = zor::Sprintf(QStringLiteral("%d/%2.2d"), start, (start + 1) % 100);
    CTourneySet& t = *tourney;
    if (t.m_TourneyYear == season)
        return;
    t.Edit();
    t.m_TourneyYear = season;
    t.Update();
}

}  // namespace zor
