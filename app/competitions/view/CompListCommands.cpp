/*
 * Carries out the list's commands on one or more selected competitions. Each command supplies a
 * decide step, which may ask or refuse, and a change step, which fills the fields; run calls them
 * in two passes. The first pass decides without a lock, the second writes in one transaction,
 * provided that the rows the decisions rest on are still the same. The ids end up in the result as
 * changed, skipped or missing. FormNames also passes data from its decide step to its change step.
 */
#include "competitions/view/CompListCommands.h"

#include "competitions/view/CompSetValues.h"
#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/CompStages.h"

#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompetitionsSet.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/compview.h"

#include <QHash>

namespace compview {

namespace {
bool findCompetition(CCompetitionsSet& s, long id)
{
    // The set is reused for many ids: the first call opens it, later ones only run the new filter.
    // On true the competition is the current row.
    s.m_strFilter = QStringLiteral("ID = %1").arg(id);
    if (s.IsOpen())
        s.Requery();
    else
        s.Open();
    return !s.IsEOF();
}
// The play settings of a competition now in the stage panel's sense.
constexpr long kCommandStageHint = hint::sender::Evaluation;
}  // namespace

CCompListCommands::CCompListCommands(CZorDoc& doc, const CCompLookups& lookups, bool team, CViewBase* sender)
    : m_doc(doc), m_lookups(lookups), m_team(team), m_sender(sender)
{}

// Tells the user about a competition that has started and returns true, which the decide steps
// turn into a refusal.
bool CCompListCommands::started(long id, const QString& name)
{
    if (m_doc.GetCompetitionStatus(id) == COMP_STATUS_NOT_STARTED)
        return false;
    AfxMessageBox(zor::FormatString(IDS_COMPVIEW_STARTED, name), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// An id refused by decide is skipped, an id not found in either pass is missing. A null decide
// accepts every competition found.
CCompListCommands::Result CCompListCommands::run(const QList<long>& ids, const Decide& decide, const Change& change,
                                                 long hint)
{
    Result r;
    // Questions first, with no lock held; what they rest on (a competition's status and entry count) is read
    // again at the write.
    QStringList terms;
    for (long id : ids)
        terms << QStringLiteral("ID = %1").arg(id);
    // Must be set up before the first question, as it stands for the state the user is asked
    // about. Ids 4 and 9 give the criteria "ID = 4 Or ID = 9".
    const zor::kit::CQuestionBasis basis([this, criteria = terms.join(QStringLiteral(" Or "))] {
        return zor::rows::RowsBasis(m_doc.GetDatabase(), QStringLiteral("Competitions"), criteria,
                                    {QStringLiteral("ID"), QStringLiteral("Status"), QStringLiteral("ParticipCnt")});
    });
    QList<long> chosen;
    {
        // The block closes this set before the writing begins.
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        for (long id : ids) {
            if (!findCompetition(s, id)) {
                r.missing << id;
                continue;
            }
            if (decide && !decide(s)) {
                r.skipped << id;
                continue;
            }
            chosen << id;
        }
    }
    if (!chosen.isEmpty()) {
        QList<long> written;
        const bool held = zor::kit::WriteOnBasis(m_doc.GetDatabase(), basis, [&](CDaoTransaction&) {
            // Starts from nothing whenever the body runs, so a second run could not list an id
            // twice.
            written.clear();
            CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
            for (long id : chosen) {
                // Deleted since the first pass: the id is left out of written and is reported as
                // missing below.
                if (!findCompetition(s, id))
                    continue;
                s.Edit();
                change(s);
                s.Update();
                written << id;
            }
            // A word of 0: the other computers re-read every view.
            if (!written.isEmpty())
                m_doc.AnnounceChange(hint, nullptr, m_sender);
        });
        if (!held) {
            // The stored rows no longer match what was asked about, so nothing is written and all
            // chosen competitions count as skipped.
            r.skipped << chosen;
            // The list that ran the command shows what is stored.
            if (m_sender)
                m_sender->OnUpdate(nullptr, hint::Competitions, nullptr);
            return r;
        }
        // Sorts by what was really written, not by what was chosen.
        for (long id : chosen)
            (written.contains(id) ? r.changed : r.missing) << id;
    }
    // The hint is reported only when something changed; by then AnnounceChange has already been
    // called with it, which published tells the caller.
    if (!r.changed.isEmpty()) {
        r.hint = hint;
        r.published = true;
    }
    return r;
}

CCompListCommands::Result CCompListCommands::SetPlayMode(const QList<long>& ids, int playMode)
{
    auto decide = [&](CCompetitionsSet& s) {
        // A competition that already has this mode passes without the message, even when it has
        // started, since the user's choice changes nothing about it.
        const bool same = !IsNull(s, s.m_PlayMode) && s.m_PlayMode == playMode;
        return same || !started(s.m_ID, s.m_Name);
    };
    return run(
        ids, decide, [&](CCompetitionsSet& s) { ApplyPlayModeCommand(s, playMode); },
        hint::Competitions | kCommandStageHint);
}

CCompListCommands::Result CCompListCommands::SetWinSets(const QList<long>& ids, int winSets)
{
    auto decide = [&](CCompetitionsSet& s) {
        const bool same = !IsNull(s, s.m_WinSets) && s.m_WinSets == winSets;
        return same || !started(s.m_ID, s.m_Name);
    };
    return run(
        ids, decide, [&](CCompetitionsSet& s) { s.SetValue(s.m_WinSets, short(winSets)); }, 0);
}

CCompListCommands::Result CCompListCommands::SetPlaySystem(const QList<long>& ids, int code)
{
    auto decide = [&](CCompetitionsSet& s) {
        const bool same = !IsNull(s, s.m_TeamPlaySystem) && s.m_TeamPlaySystem == code;
        return same || !started(s.m_ID, s.m_Name);
    };
    Result r = run(
        ids, decide, [&](CCompetitionsSet& s) { s.SetValue(s.m_TeamPlaySystem, short(code)); }, 0);
    // A user-defined system travels with the tournament file.
    if (!r.changed.isEmpty() && code > 99) {
        CPlaySystem system;
        system.CheckInDb(code, &m_doc);
    }
    return r;
}

// There is no decide step, so the times of started competitions can be changed too.
CCompListCommands::Result CCompListCommands::SetTime(const QList<long>& ids, Time which,
                                                     std::optional<COleDateTime> value)
{
    return run(
        ids, nullptr,
        [&](CCompetitionsSet& s) {
            COleDateTime& member = which == Time::Start ? s.m_StartDate : s.m_EndTime;
            // A missing value and an invalid date both clear the field.
            if (value && value->GetStatus() == COleDateTime::valid)
                s.SetValue(member, *value);
            else
                s.SetNull(member);
        },
        0);
}

CCompListCommands::Result CCompListCommands::SetFee(const QList<long>& ids, const QString& amount)
{
    // Converted once for all ids: "12,5" is stored as "12.50", and a text that is no amount clears
    // the fee.
    const QString stored = FeeForStorage(amount);
    return run(
        ids, nullptr,
        [&](CCompetitionsSet& s) {
            if (stored.isEmpty())
                s.SetNull(s.m_EntryFee);
            else
                s.SetValue(s.m_EntryFee, stored);
        },
        0);
}

CCompListCommands::Result CCompListCommands::SetLimit(const QList<long>& ids, int limit)
{
    // The limit is not compared with the entries here (the cell check does that).
    return run(
        ids, nullptr, [&](CCompetitionsSet& s) { s.SetValue(s.m_MaxParticipCnt, short(qMax(0, limit))); }, 0);
}

CCompListCommands::Result CCompListCommands::FormNames(const QList<long>& ids, bool partShown)
{
    // The names of all competitions, to refuse a name another one has.
    QList<QPair<long, NameRow>> rows;
    {
        // Read once, before the decisions, in the form that CheckNameClash compares: the name cell
        // and the part separately.
        CCompetitionsSet all(&m_doc, m_doc.GetDatabase());
        all.Open();
        for (; !all.IsEOF(); all.MoveNext())
            rows << qMakePair(
                long(all.m_ID),
                NameRow{NameCell(all.m_CommonName,
                                 IsNull(all, all.m_TourneyStageText) ? QString() : all.m_TourneyStageText),
                        IsNull(all, all.m_PartCompetition) ? QString() : all.m_PartCompetition});
    }
    struct Formed
    {
        QString common, stage, name;
    };
    QHash<long, Formed> formed;
    // Works out the new name and checks it, but writes nothing. For class "A", type text "T",
    // stage "S" and part "P" the common name is "A T", the cell "A T (S)" and the stored name "A T
    // (P)".
    auto decide = [&](CCompetitionsSet& s) {
        QString cls = m_lookups.ClassName(IsNull(s, s.m_ClassID) ? 0 : s.m_ClassID);
        if (!IsNull(s, s.m_ClassID2))
            cls = FormMixedClassName(cls, m_lookups.ClassName(s.m_ClassID2), m_doc.GetDocKind());
        // A missing type becomes -1, which fails the range test below, and the name is then the
        // class alone.
        const int type = IsNull(s, s.m_CompType) ? -1 : s.m_CompType;
        const QString typeText = type >= 0 && type < COMP_TYPE_TEAM + 1 ? TypeTexts().value(type) : QString();
        const QString common = typeText.isEmpty() ? cls : cls + u' ' + typeText;
        QString stage = IsNull(s, s.m_TourneyStageText) ? QString() : s.m_TourneyStageText;
        const bool firstStage = !IsNull(s, s.m_TourneyStage) && s.m_TourneyStage == 1;
        // A first stage with one group or none stands alone, so its text is dropped from the name
        // and, by the change step, from the record.
        if (firstStage && (IsNull(s, s.m_GroupCnt) || s.m_GroupCnt <= 1))
            stage.clear();
        const QString part = IsNull(s, s.m_PartCompetition) ? QString() : s.m_PartCompetition;
        const QString cell = NameCell(common, stage);
        QList<NameRow> others;
        // The competition's own old name must not count as a clash.
        for (const auto& [id, row] : rows)
            if (id != s.m_ID)
                others << row;
        if (Refusal r = CheckStagePart(cell); r) {
            AfxMessageBox(zor::FormatString(r.message, r.arg), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (Refusal r = CheckNameClash(cell, others, partShown, part); r) {
            AfxMessageBox(zor::FormatString(r.message, r.arg), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        formed.insert(s.m_ID, {common, stage, ComposeName(common, part, stage)});
        // Later ids are compared with the new name: if two selected competitions would form the
        // same one, the second is refused.
        for (auto& [id, row] : rows)
            if (id == s.m_ID)
                row.name = cell;
        return true;
    };
    return run(
        ids, decide,
        [&](CCompetitionsSet& s) {
            // Always found, because run changes only competitions that decide accepted, and those
            // were entered in formed.
            const Formed f = formed.value(s.m_ID);
            s.SetValue(s.m_Name, f.name);
            s.SetValue(s.m_CommonName, f.common);
            if (f.stage.isEmpty())
                s.SetNull(s.m_TourneyStageText);
            else
                s.SetValue(s.m_TourneyStageText, f.stage);
        },
        hint::Competitions);
}

}  // namespace compview
