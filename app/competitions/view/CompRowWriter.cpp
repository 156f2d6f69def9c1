/*
 * Turns the cells of an edited row into the fields of a competition record and tests its name
 * against the file. The caller puts the record into add or edit mode and saves it afterwards;
 * Write only sets its fields. Class and type are set first because sex and partner class are
 * worked out from the record's own values, and the full name comes last because it is composed
 * from fields set on the way. For a duplicate, completeDuplicate takes the hidden columns and play
 * settings from the source; it may also update class records, which the returned hint bits report.
 */
#include "competitions/view/CompRowWriter.h"

#include "competitions/view/CompSetValues.h"
#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/CompStages.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "stringids/compview.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/names/ClassNames.h"

namespace compview {

CCompRowWriter::CCompRowWriter(CZorDoc& doc, const CCompLookups& lookups, bool team, bool mini)
    : m_doc(doc), m_lookups(lookups), m_team(team), m_mini(mini)
{}

namespace {
// Empty for an unknown class as well as for a class without a sex.
std::optional<int> classSexOf(const CCompLookups& lookups, long classID)
{
    const ClassInfo* c = lookups.ClassById(classID);
    return c ? c->sex : std::nullopt;
}
}  // namespace

// Applies the clash rule of the row check to the records themselves instead of the list's rows, so
// a competition that the list does not hold counts too.
bool CCompRowWriter::NameTakenInFile(const RowCells& cells, long ownID) const
{
    CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
    // The row's own record is left out, or an unchanged name would clash with itself.
    s.m_strFilter = QStringLiteral("ID <> %1").arg(ownID);
    s.Open();
    QList<NameRow> others;
    // A record without a common name is compared by its full name; null texts count as empty.
    for (; !s.IsEOF(); s.MoveNext())
        others << NameRow{NameCell(s.m_CommonName.isEmpty() && !IsNull(s, s.m_Name) ? s.m_Name : s.m_CommonName,
                                   IsNull(s, s.m_TourneyStageText) ? QString() : s.m_TourneyStageText),
                          IsNull(s, s.m_PartCompetition) ? QString() : s.m_PartCompetition};
    const bool partShown = cells.Shown(Part);
    const std::optional<QString> part = partShown ? std::optional<QString>(cells[Part].trimmed()) : std::nullopt;
    return bool(CheckNameClash(cells[Name].trimmed(), others, partShown, part));
}

long CCompRowWriter::Write(CCompetitionsSet& s, const RowCells& cells, long duplicateOf)
{
    long hints = 0;
    // Adding and editing differ in two places below: a new record has no old play mode, and it
    // gets a participant count of 0.
    const bool adding = s.GetEditMode() == dbEditAdd;
    const bool individual = !m_team;

    // The name cell carries the common name and the stage text in one; they are stored apart and
    // joined again at the end.
    const QString common = CClassNames::GetCommonCompName(cells[Name]);
    const QString stage = CClassNames::GetPartCompName(cells[Name]);
    s.SetValue(s.m_CommonName, common);
    if (stage.isEmpty())
        s.SetNull(s.m_TourneyStageText);
    else
        s.SetValue(s.m_TourneyStageText, stage);

    if (m_team)
        s.SetValue(s.m_CompType, short(COMP_TYPE_TEAM));
    if (cells.Shown(Class)) {
        // A text that fits no class clears the field, whereas an unknown type further down leaves
        // the stored value as it is.
        if (const ClassInfo* c = m_lookups.ClassOf(cells[Class], cells.chosen[size_t(Class)]))
            s.SetValue(s.m_ClassID, c->id);
        else
            s.SetNull(s.m_ClassID);
    }
    if (individual && cells.Shown(Class2)) {
        const ClassInfo* c =
            cells[Class2].isEmpty() ? nullptr : m_lookups.ClassOf(cells[Class2], cells.chosen[size_t(Class2)]);
        if (c)
            s.SetValue(s.m_ClassID2, c->id);
        else
            s.SetNull(s.m_ClassID2);
    }
    if (individual && cells.Shown(Type)) {
        const int type = IndexOfText(TypeTexts(), cells[Type]);
        if (type >= 0)
            s.SetValue(s.m_CompType, short(type));
    }
    // Read back from the record, not from the cells, so that a hidden class or type column counts
    // with its stored value. A new record without them counts as singles with class 0, which gives
    // no class sex.
    const long classID = IsNull(s, s.m_ClassID) ? 0 : s.m_ClassID;
    const int compType = IsNull(s, s.m_CompType) ? COMP_TYPE_SINGLES : s.m_CompType;
    const QString sex = SexText(classSexOf(m_lookups, classID), compType);
    if (sex.isEmpty())
        s.SetNull(s.m_Sex);
    else
        s.SetValue(s.m_Sex, sex);

    if (m_team && cells.Shown(Type)) {
        const int code = m_lookups.PlaySystemCode(cells[Type]);
        // Must be worked out before SetValue replaces the old code.
        const bool changed = IsNull(s, s.m_TeamPlaySystem) || s.m_TeamPlaySystem != code;
        if (code >= 0) {
            s.SetValue(s.m_TeamPlaySystem, short(code));
            // A user-defined system travels with the tournament file.
            if (changed && code > 99) {
                CPlaySystem system;
                system.CheckInDb(code, &m_doc);
            }
        }
    }
    // Taken before the new mode is written. It is -1 for a new record or a null mode, and then the
    // stage settings are not reset below, as there was no earlier mode they could belong to.
    const int oldMode = adding || IsNull(s, s.m_PlayMode) ? -1 : s.m_PlayMode;
    const int mode = IndexOfText(PlayModeTexts(), cells[PlayMode]);
    if (mode >= 0)
        s.SetValue(s.m_PlayMode, short(mode));

    if (cells.Shown(WinSets)) {
        // A copy, because the cells are const and normalising changes its argument: "03" becomes
        // "3" and is stored as 3.
        QString sets = cells[WinSets];
        if (NormalizeWinSets(sets))
            s.SetValue(s.m_WinSets, short(sets.toInt()));
    }
    // A count the caller has already set on the new record is kept.
    if (adding && !s.IsFieldDirty(&s.m_ParticipCnt))
        s.SetValue(s.m_ParticipCnt, short(0));

    // Shared by start and end: a hidden column leaves the field alone, an empty cell sets it to
    // null, and a text that does not parse keeps the old time. The stored time goes to the parser
    // as in the row check.
    auto writeTime = [&](int column, COleDateTime& member) {
        if (!cells.Shown(column))
            return;
        QString text = cells[column];
        if (text.trimmed().isEmpty()) {
            s.SetNull(member);
            return;
        }
        const COleDateTime reference = IsNull(s, member) ? COleDateTime() : member;
        const COleDateTime t = m_doc.ParseStartTime(text, IsNull(s, member) ? nullptr : &reference);
        if (t.GetStatus() == COleDateTime::valid)
            s.SetValue(member, t);
    };
    writeTime(Start, s.m_StartDate);
    writeTime(End, s.m_EndTime);

    if (cells.Shown(Fee)) {
        // The cell's form ("12,50") differs from the stored one ("12.50").
        const QString fee = FeeForStorage(cells[Fee]);
        if (fee.isEmpty())
            s.SetNull(s.m_EntryFee);
        else
            s.SetValue(s.m_EntryFee, fee);
    }
    if (cells.Shown(Part)) {
        if (cells[Part].isEmpty())
            s.SetNull(s.m_PartCompetition);
        else
            s.SetValue(s.m_PartCompetition, cells[Part]);
    }
    if (cells.Shown(Limit)) {
        int limit = 0;
        // No limit is stored as 0, not as null like an empty time or fee.
        if (ParseLimit(cells[Limit], limit))
            s.SetValue(s.m_MaxParticipCnt, short(limit));
    }
    // With the second class column hidden nobody can enter the partner, so it follows from class
    // and type. A competition that is no longer mixed loses its second class; otherwise the old
    // partner would stay in the record unseen.
    if (individual && !cells.Shown(Class2)) {
        if (compType == COMP_TYPE_MIXED) {
            if (const long partner = m_lookups.PartnerClass(classID))
                s.SetValue(s.m_ClassID2, partner);
            else
                s.SetNull(s.m_ClassID2);
        } else if (!IsNull(s, s.m_ClassID2)) {
            s.SetNull(s.m_ClassID2);
        }
    }
    // A duplicate settles its play settings itself by comparing with the source's mode. For other
    // rows a real change of mode resets them, since they were made for the old one.
    if (duplicateOf > 0)
        hints |= completeDuplicate(s, cells, duplicateOf);
    else if (oldMode >= 0 && mode >= 0 && mode != oldMode)
        ResetStageSettings(s);

    // The part is read from the record, so a part that is hidden, or was just copied from the
    // source, still enters the full name.
    const QString part = IsNull(s, s.m_PartCompetition) ? QString() : s.m_PartCompetition;
    const QString stageText = IsNull(s, s.m_TourneyStageText) ? QString() : s.m_TourneyStageText;
    s.SetValue(s.m_Name, ComposeName(s.m_CommonName, part, stageText));
    return hints;
}

// Runs after Write has set the fields of the shown columns and fills in what the row could not
// show. The shown cells win: a field is copied from the source only when its column is hidden.
long CCompRowWriter::completeDuplicate(CCompetitionsSet& s, const RowCells& cells, long sourceID)
{
    long hints = 0;
    CCompetitionsSet src(&m_doc, m_doc.GetDatabase());
    src.m_strFilter = QStringLiteral("ID = %1").arg(sourceID);
    src.Open();
    // With the source gone, the new record keeps just what Write has set.
    if (src.IsEOF())
        return hints;
    // Carries null over as null. The null test goes by the member's address, so "from" must be a
    // member of src and "to" one of s.
    auto copy = [&](auto& to, auto& from) {
        if (src.IsFieldNull(&from))
            s.SetNull(to);
        else
            s.SetValue(to, from);
    };
    const bool individual = !m_team;
    if (!cells.Shown(Class))
        copy(s.m_ClassID, src.m_ClassID);
    if (!cells.Shown(Type)) {
        if (individual)
            copy(s.m_CompType, src.m_CompType);
        else
            copy(s.m_TeamPlaySystem, src.m_TeamPlaySystem);
    }
    if (!cells.Shown(WinSets))
        copy(s.m_WinSets, src.m_WinSets);
    if (!cells.Shown(Start))
        copy(s.m_StartDate, src.m_StartDate);
    if (!cells.Shown(Fee))
        copy(s.m_EntryFee, src.m_EntryFee);
    if (!cells.Shown(Part))
        copy(s.m_PartCompetition, src.m_PartCompetition);
    if (!cells.Shown(Limit))
        copy(s.m_MaxParticipCnt, src.m_MaxParticipCnt);
    if (!cells.Shown(Sex))
        copy(s.m_Sex, src.m_Sex);
    // The copy starts without entries and without an end.
    s.SetValue(s.m_ParticipCnt, short(0));
    if (!cells.Shown(End))
        s.SetNull(s.m_EndTime);
    // Read again, because the copies above may have brought in a class or type that Write did not
    // have yet; the partner class is worked out anew for the same reason.
    const long classID = IsNull(s, s.m_ClassID) ? 0 : s.m_ClassID;
    const int compType = IsNull(s, s.m_CompType) ? COMP_TYPE_SINGLES : s.m_CompType;
    if (individual && !cells.Shown(Class2)) {
        const long partner = compType == COMP_TYPE_MIXED ? m_lookups.PartnerClass(classID) : 0;
        if (partner)
            s.SetValue(s.m_ClassID2, partner);
        else
            s.SetNull(s.m_ClassID2);
    }

    // What the class says about age and rating.
    if (const ClassInfo* c = m_lookups.ClassById(classID)) {
        // A missing age or sex goes in as 0.
        s.SetValue(s.m_AgeGroup, CClassGroups::GetAgeGroup(c->name, short(c->group), short(c->age.value_or(0)),
                                                           short(c->sex.value_or(0)), compType));
        // The rating bounds are stored as text; a class without a bound sets null, so no earlier
        // value remains.
        auto ttr = [&](QString& member, const std::optional<int>& v) {
            if (v)
                s.SetValue(member, QString::number(*v));
            else
                s.SetNull(member);
        };
        ttr(s.m_TTRFrom, c->ttrMin);
        ttr(s.m_TTRTo, c->ttrMax);
        if (m_mini) {
            if (c->age) {
                s.SetValue(s.m_AgeTo, QString::number(*c->age));
                // The lower bound follows from the class age: 8 gives 0 to 8, 10 gives 9 to 10 and
                // 12 gives 11 to 12. For another age only AgeTo is set.
                const QString from = *c->age == 8    ? QStringLiteral("0")
                                     : *c->age == 10 ? QStringLiteral("9")
                                     : *c->age == 12 ? QStringLiteral("11")
                                                     : QString();
                if (!from.isEmpty())
                    s.SetValue(s.m_AgeFrom, from);
            }
        } else {
            // Here the fields hold years, and the dates cross over: a lower date in 2008 and an
            // upper date in 2010 give AgeTo 2008 and AgeFrom 2010. A missing date leaves its field
            // untouched.
            if (c->lowerDate)
                s.SetValue(s.m_AgeTo, QString::number(c->lowerDate->GetYear()));
            if (c->upperDate)
                s.SetValue(s.m_AgeFrom, QString::number(c->upperDate->GetYear()));
        }
        // The class offers the type now.
        auto setFlag = [&](long id) {
            // The class record is updated at once, before the caller saves the competition, so
            // undoing both together needs a transaction around Write. The hint is added only when
            // a flag was really changed.
            CClassesSet cls(&m_doc, m_doc.GetDatabase());
            cls.m_strFilter = QStringLiteral("ID = %1").arg(id);
            cls.Open();
            if (cls.IsEOF())
                return;
            int& flag = compType == COMP_TYPE_SINGLES   ? cls.m_SingleCompetition
                        : compType == COMP_TYPE_DOUBLES ? cls.m_DoubleCompetition
                                                        : cls.m_MixedCompetition;
            // A type above mixed has no flag of its own; the reference would then name the mixed
            // one, so this must return before the write. A null flag counts as not set.
            if (compType > COMP_TYPE_MIXED || (!cls.IsFieldNull(&flag) && flag))
                return;
            cls.Edit();
            cls.SetValue(flag, 1);
            cls.Update();
            hints |= hint::sender::Classes;
        };
        if (individual) {
            // A mixed competition marks both of its classes.
            setFlag(classID);
            if (compType == COMP_TYPE_MIXED && !IsNull(s, s.m_ClassID2))
                setFlag(s.m_ClassID2);
        }
    }

    // Play settings: the source's when the play mode is the same, else the defaults.
    const int mode = IsNull(s, s.m_PlayMode) ? PLAY_MODE_KO : s.m_PlayMode;
    // A null mode counts as knockout on both sides, so a null and a stored knockout are the same
    // mode and the settings are copied.
    const int srcMode = src.IsFieldNull(&src.m_PlayMode) ? PLAY_MODE_KO : src.m_PlayMode;
    if (mode == srcMode) {
        copy(s.m_PrelimPlayMode, src.m_PrelimPlayMode);
        copy(s.m_FinalPlayMode, src.m_FinalPlayMode);
        copy(s.m_Match3rdRank, src.m_Match3rdRank);
        copy(s.m_MatchesForRanks, src.m_MatchesForRanks);
        copy(s.m_NextPlayMode, src.m_NextPlayMode);
        copy(s.m_NextWinSets, src.m_NextWinSets);
        copy(s.m_DevWinSetsCnt, src.m_DevWinSetsCnt);
        copy(s.m_DevWinSetsFromRnd, src.m_DevWinSetsFromRnd);
        copy(s.m_TakeOverResults, src.m_TakeOverResults);
        copy(s.m_LooserRounds, src.m_LooserRounds);
        copy(s.m_NextMatch3rdRank, src.m_NextMatch3rdRank);
        copy(s.m_NextMatchesForRanks, src.m_NextMatchesForRanks);
        copy(s.m_TopPlayersQualified, src.m_TopPlayersQualified);
    } else {
        // The source's settings belong to another mode, so they are reset and only the round texts
        // are set. Groups alone get a preliminary text besides the final one; a mode not listed
        // gets the knockout final.
        ResetStageSettings(s);
        const QString ko = zor::LoadString(IDS_COMPVIEW_FINAL_KO);
        switch (mode) {
        case PLAY_MODE_DOUBLE_KO: s.SetValue(s.m_FinalPlayMode, zor::LoadString(IDS_COMPVIEW_FINAL_DOUBLE_KO)); break;
        case PLAY_MODE_GROUPS:
            s.SetValue(s.m_PrelimPlayMode, zor::LoadString(IDS_COMPVIEW_PRELIM_GROUPS));
            s.SetValue(s.m_FinalPlayMode, ko);
            break;
        case PLAY_MODE_SWISS: s.SetValue(s.m_FinalPlayMode, zor::LoadString(IDS_COMPVIEW_FINAL_SWISS)); break;
        default: s.SetValue(s.m_FinalPlayMode, ko); break;
        }
    }
    return hints;
}

}  // namespace compview
