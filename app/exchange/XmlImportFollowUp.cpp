/*
 * Leads the user through the dialogs that come after the commit, in a fixed order: team kind,
 * review of the created competitions, tables, team building. Run carries the answer of the latest
 * dialog in one variable, and that answer decides whether the following steps still appear. Only
 * an incomplete review ends the run early with false; a cancelled dialog merely skips what comes
 * later.
 */
#include "exchange/XmlImportFollowUp.h"

#include "exchange/CallTeamBuildAssRequest.h"
#include "exchange/ExchangeHost.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/ImportedCompReview.h"
#include "exchange/TeamKindConfRequest.h"

#include "dao/DaoException.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "stringids/import-reliability.h"
#include "stringids/teams.h"

namespace {

bool followUpGoesOn(int answer)
{
    return answer == IDOK || answer == IDYES;
}

}  // namespace

// A mini championship does not count as a team tournament here, whatever its tourney kind.
bool CXmlImportFollowUp::isTeam() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM && m_pDoc->GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP;
}

bool CXmlImportFollowUp::Run()
{
    // What the follow-up's dialogs store announces itself: the views hear of it once.
    CUpdatesHeld held(m_pDoc);
    const bool team = isTeam();
    // Starts as IDOK so that a skipped team kind dialog counts as agreement and the review and
    // tables steps still run.
    int last = IDOK;
    if (!m_hadCompetitions) {
        // The import announced its classes and competitions on its commit; what a command
        // around holds of them reaches the views before the dialogs.
        m_pDoc->Updates().PublishHeldUpdates();
        if (team) {
            TeamKindConfRequest request;
            request.doc = m_pDoc;
            last = zor::AskDialog(request);
        }
    }
    // After a cancelled team kind dialog neither the review nor the tables dialog appears, yet Run
    // still returns true and the import stays.
    if (!m_created.isEmpty() && followUpGoesOn(last) && !review(last))
        return false;
    if (followUpGoesOn(last) && !hasTables()) {
        ImportTablesRequest request;
        request.doc = m_pDoc;
        last = zor::AskDialog(request);
    }
    // Asks less than the steps above: an answer of IDNO still leads to the team building offer,
    // only IDCANCEL suppresses it.
    if (!m_hadCompetitions && team && last != IDCANCEL)
        offerTeamBuilding();
    return true;
}

// Writes last only when the review ran without an exception; otherwise the caller's earlier answer
// stays in it.
bool CXmlImportFollowUp::review(int& last)
{
    bool complete = true;
    try {
        CImportedCompReview review(m_pDoc, m_created);
        complete = review.Run();
        last = review.LastResult();
    } catch (CDaoException& e) {
        // A database error is shown and then handled like a review left incomplete, so it leads to
        // the backup as well.
        DisplayDaoException(&e);
        complete = false;
    }
    if (complete)
        return true;
    // The import was committed: only its backup takes it back.
    if (!m_host.HasImportBackup()) {
        // Nothing can be restored here, so the committed import remains although the result is
        // false.
        AfxMessageBox(IDS_XML_REVIEW_NO_BACKUP, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    AfxMessageBox(IDS_IMPORT_CANCELLED_RESTORED, MB_OK | MB_ICONEXCLAMATION);
    m_host.RestoreBackup();
    return false;
}

bool CXmlImportFollowUp::hasTables() const
{
    CTablesSet tables(m_pDoc, m_pDoc->GetDatabase());
    tables.Open();
    // Being at the end directly after Open means that the set has no row.
    return !tables.IsEOF();
}

void CXmlImportFollowUp::offerTeamBuilding()
{
    CRegistry reg;
    const QString section = QStringLiteral("Click-TT");
    // The default of 1 makes the offer appear until the user has declined it for good.
    if (!reg.GetProfileInt(section, QStringLiteral("BuildTeams"), 1))
        return;
    CallTeamBuildAssRequest request;
    const int answer = zor::AskDialog(request);
    // Stored whatever the answer was, so a Yes together with "never" still builds teams this time.
    if (request.never)
        reg.WriteProfileInt(section, QStringLiteral("BuildTeams"), 0);
    if (answer != IDYES)
        return;
    // The question is asked only when the setting is 1; otherwise the competitions are confirmed
    // one by one.
    const bool automatic = reg.GetProfileInt(section, QStringLiteral("EnableAutoTeamCreation"), 0) == 1 &&
                           AfxMessageBox(IDS_XML_AUTO_TEAMS, MB_YESNO | MB_ICONQUESTION) == IDYES;
    // The competitions first, so that no record set stays open while teams are built.
    QList<QPair<long, QString>> comps;
    {
        CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            comps << qMakePair(set.m_ID, set.m_Name);
    }
    for (const auto& [id, name] : std::as_const(comps)) {
        if (!automatic) {
            const int build =
                AfxMessageBox(zor::FormatString(IDS_TV_BUILD_TEAMS, name), MB_YESNOCANCEL | MB_ICONQUESTION);
            // Cancel ends the whole loop, while No passes over this competition only. Teams built
            // before the cancel stay.
            if (build == IDCANCEL)
                break;
            if (build != IDYES)
                continue;
        }
        m_host.BuildTeamsOfCompetition(id, automatic);
    }
}
