/*
 * Reads and writes the Swiss rule word and the table assignment in the open tournament's record
 * and in the user's profile. Saving a changed word writes the file and recomputes the standings
 * inside one transaction, and only then touches the profile. Reset works the other way round and
 * clears the profile first, because the file's new word is derived from it.
 */
#include "competitions/swissopts/SwissRulesStore.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/names/TourneyNames.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"

#include <QList>

namespace zor::swiss {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kRulesValue = QStringLiteral("SwitzerSystemRules");
const QString kMatches = QStringLiteral("ViewMatches");
const QString kRandomTableValue = QStringLiteral("SwitzerRandomTable");

bool onRecord(const CTourneySet* set)
{
    // An open set can still stand on no record, for instance when the table is empty, and its
    // fields must not be read or edited then.
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

void deleteProfileValue(const QString& section, const QString& value)
{
    CRegistry reg;
    zor::RegStore::Hive(zor::RegHive::CurrentUser).DeleteValue(reg.AppKeyPath(section), value);
}

}  // namespace

int CSwissRulesStore::FileRules() const
{
    if (!m_pDoc)
        return ProfileRules(QString());
    // Fetched before GetSwitzerRules, which may write to the file and throw, so there is a word to
    // return in either case.
    const int word = m_pDoc->SwitzerRulesAsStored();
    if (m_pDoc->IsReadOnly())
        return word;  // a file that may not be changed shows the word in force
    try {
        return m_pDoc->GetSwitzerRules();
    } catch (const CDaoException&) {
        // Storing the default failed (another computer holds the file): the word in force is the same.
        return word;
    }
}

int CSwissRulesStore::ProfileRules(const QString& title)
{
    return CTourneyNames::DefaultSwitzerRules(title);
}

int CSwissRulesStore::ProfileRandomTable()
{
    CRegistry reg;
    return int(reg.GetProfileInt(kMatches, kRandomTableValue, 1));
}

int CSwissRulesStore::FileRandomTable() const
{
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    // A null flags field counts as tables in order.
    if (!onRecord(set) || set->IsFieldNull(&set->m_Flags2))
        return 0;
    return (set->m_Flags2 & kFlags2RandomTable) ? 1 : 0;
}

int CSwissRulesStore::RecomputeStandings()
{
    if (!m_pDoc)
        return 0;
    // Collect first: the recomputation writes rows of the set's own table.
    QList<long> stages;
    {
        // The inner block closes this set before the first stage is recomputed.
        CSubCompetitionsExSet subs(m_pDoc, m_pDoc->GetDatabase());
        subs.m_strFilter = QStringLiteral("PlayMode = %1 And Status Is Not Null").arg(PLAY_MODE_SWISS);
        subs.Open();
        for (; !subs.IsEOF(); subs.MoveNext())
            stages << subs.m_ID;
    }
    CMatchesAdmin admin(m_pDoc);
    for (long id : stages)
        admin.CalcSumOfResults(id, PLAY_MODE_SWISS, 0);
    return int(stages.size());
}

long CSwissRulesStore::SaveRules(int word, int before)
{
    // An unchanged word writes neither file nor profile, even if the profile holds another word.
    if (word == before)
        return 0;
    if (m_pDoc && m_pDoc->GetTourneySet()) {
        // An exception from either step skips both the commit and the profile write below.
        CDaoTransaction trans(m_pDoc->GetDatabase());
        m_pDoc->SetSwitzerRules(word);
        RecomputeStandings();
        trans.Commit();
    }
    CRegistry reg;
    reg.WriteProfileInt(kSettings, kRulesValue, word);
    return kRulesChangedHint;
}

void CSwissRulesStore::SaveRandomTable(int value, int before)
{
    if (value == before)
        return;
    CRegistry reg;
    reg.WriteProfileInt(kMatches, kRandomTableValue, value);
}

int CSwissRulesStore::Reset(int before)
{
    // Both values must go before GetSwitzerRules runs below, or the user's old profile word would
    // be taken as the default again.
    deleteProfileValue(kSettings, kRulesValue);
    deleteProfileValue(kMatches, kRandomTableValue);
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    if (!onRecord(set))
        return ProfileRules(QString());
    CDaoTransaction trans(m_pDoc->GetDatabase());
    set->Edit();
    // With the field null the file has no word of its own, so GetSwitzerRules falls back to the
    // default and stores it.
    set->SetNull(set->m_SwitzerRules);
    set->Update();
    const int word = m_pDoc->GetSwitzerRules();
    // A reset that changes the rules in force re-ranks like any other change.
    if (word != before)
        RecomputeStandings();
    trans.Commit();
    return word;
}

}  // namespace zor::swiss
