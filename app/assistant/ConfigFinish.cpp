/*
 * Writes the result of a configuration run into the tournament file as one unit. Run opens the
 * transaction, lets CConfigGeneration create the classes and competitions, then rebuilds the table
 * list and fills the configuration record from the same CConfigAssState. The document object
 * changes along the way too, so its kinds are remembered first and put back by hand when the
 * transaction fails. The user's settings are written outside the transaction, once it has
 * succeeded.
 */
#include "assistant/ConfigFinish.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"

#include <QSet>

namespace assistant {

namespace {

constexpr long kRegardTtrFlag = 0x400;  // Flags1
constexpr long kAutoTablesFlag = 0x1;   // Flags2

long withBit(long flags, long bit, bool on)
{
    return on ? (flags | bit) : (flags & ~bit);
}

}  // namespace

CConfigFinish::CConfigFinish(CZorDoc& doc, CConfigAssState& state, QDate today)
    : m_doc(doc), m_state(state), m_today(today)
{}

GenerationResult CConfigFinish::Run()
{
    GenerationResult result;
    const int docKind = m_doc.GetDocKind();
    const int tourneyKind = m_doc.GetTourneyKind();
    try {
        // The body may run more than once, so it begins by putting the document kind back: an
        // earlier attempt may have switched it to the mini championship, which a database rollback
        // does not undo.
        CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
            m_doc.SetDocKind(docKind);
            result = CConfigGeneration(m_doc, m_state, m_today).Run();
            CreateTables();
            SaveConfiguration();
            m_doc.AnnounceChange(hint::Classes | hint::Competitions | hint::Tourney | hint::Configuration);
        });
    } catch (...) {
        // Rolled back: the document forgets what it was told in the run.
        m_doc.SetDocKind(docKind);
        m_doc.SetTourneyKind(tourneyKind);
        // Reading the record again replaces field values left over from the undone edit.
        if (CTourneySet* set = m_doc.GetTourneySet(); set && set->IsOpen())
            set->Requery();
        throw;
    }
    SaveUserSettings();
    return result;
}

void CConfigFinish::CreateTables()
{
    QSet<long> kept;
    {
        // Tables with a null or zero match are deleted; the numbers of the others are remembered.
        // With tables 1 to 4 wanted and a game on 3, only 1, 2 and 4 are added below. A table with
        // a game stays even when its number lies outside the new range.
        CTablesSet tables(&m_doc, m_doc.GetDatabase());
        tables.Open();
        for (; !tables.IsEOF(); tables.MoveNext()) {
            if (!tables.IsFieldNull(&tables.m_MatchID) && tables.m_MatchID != 0) {
                kept.insert(tables.m_TableNum);
                continue;
            }
            tables.Delete();
        }
    }
    CTablesSet tables(&m_doc, m_doc.GetDatabase());
    tables.Open();
    for (int n = m_state.firstTable; n <= m_state.lastTable; ++n) {
        if (kept.contains(n))
            continue;
        tables.AddNew();
        tables.SetValue(tables.m_TableNum, long(n));
        tables.SetNull(tables.m_MatchID);
        tables.SetValue(tables.m_Blocked, 0);
        tables.Update();
    }
}

void CConfigFinish::SaveConfiguration()
{
    CTourneySet* set = m_doc.GetTourneySet();
    if (!set || !set->IsOpen() || set->IsBOF() || set->IsEOF())
        return;
    const int kind = m_state.team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
    m_doc.SetTourneyKind(kind);
    set->Edit();
    set->SetValue(set->m_TourneyDocument, m_state.certSingles);
    set->SetValue(set->m_TourneyDocument2, m_state.certDoubles);
    set->SetValue(set->m_TableCount, long(m_state.lastTable));
    // Only a team tournament takes the chosen number of tables per match; otherwise 1 is stored,
    // whatever the state holds.
    set->SetValue(set->m_TablesPerMatch, long(m_state.team ? m_state.tablesPerMatch : 1));
    set->SetValue(set->m_TourneyKind, long(kind));
    set->SetValue(set->m_QTTRListFile, m_state.qttrList);
    set->SetValue(set->m_DefaultWO, m_state.ruleSet);
    // The other flags of the record are kept: 0x401 with this bit switched off becomes 0x1.
    set->SetValue(set->m_Flags1, withBit(set->m_Flags1, kRegardTtrFlag, m_state.regardTTR));
    set->SetValue(set->m_Flags2, withBit(set->m_Flags2, kAutoTablesFlag, m_state.autoTables));
    set->Update();
}

void CConfigFinish::SaveUserSettings() const
{
    CRegistry reg;
    const QString matches = QStringLiteral("ViewMatches");
    reg.WriteProfileInt(matches, QStringLiteral("FirstTable"), m_state.firstTable);
    reg.WriteProfileInt(matches, QStringLiteral("LastTable"), m_state.lastTable);
    reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), m_state.ruleSet);
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), m_state.regardTTR ? 1 : 0);
    reg.WriteProfileInt(matches, QStringLiteral("AutoTableMode"), m_state.autoTables ? 1 : 0);
}

}  // namespace assistant
