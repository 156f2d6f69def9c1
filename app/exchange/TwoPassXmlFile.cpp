/*
 * Runs an import that goes through the same bytes twice and gives up at the first step that
 * returns false. Between the passes the class names are tidied if the first pass changed any, so
 * the second already meets the final names. FrameSecondPassTag sorts the second pass's tags for
 * the derived classes and keeps its place in the caller's SecondPassState. After both passes, new
 * entries in started competitions are put to the user before multiple starts are marked, so
 * entries left out no longer count there.
 */
#include "exchange/TwoPassXmlFile.h"

#include "exchange/ExchangePlayerRows.h"
#include "exchange/NewNotImpPlayersRequest.h"
#include "exchange/XmlLineScanner.h"
#include "exchange/XmlElementFields.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "port/UiPort.h"

CTwoPassXmlFile::CTwoPassXmlFile(CZorDocument* doc) : CZorXmlFile(doc)
{}

bool CTwoPassXmlFile::ImportFile(const QString& path)
{
    return ReadForImport(path, [&](const QByteArray& bytes) {
        m_created.clear();
        m_nPass = 1;
        if (!zor::ReadXmlFirstPass(*this, bytes))
            return false;
        if (m_bClassesChanged)
            TidyClassNames();
        m_nPass = 2;
        if (!secondPass(bytes))
            return false;
        m_entries.NameStoredEntries();
        if (!dropNewEntriesOfStartedCompetitions())
            return false;
        MarkMultiStarts();
        zor::WriteSeasonFromAges(m_pDoc, m_pTourneySet);
        return true;
    });
}

// The order of the checks matters: the mark has to precede the commented elements it unlocks, and
// a reopened comment goes on through the later checks like a plain tag. The caller's tag is
// changed to the reopened text.
CTwoPassXmlFile::PassTag CTwoPassXmlFile::FrameSecondPassTag(QByteArray& tag, SecondPassState& state,
                                                             bool (*reopens)(const QByteArray&))
{
    if (CXmlVocabulary::IsOwnFileMark(tag)) {
        state.ownFile = true;
        return PassTag::Next;
    }
    if (tag.startsWith("<!--")) {
        // Our own export comments out what the federation must not read.
        if (!state.ownFile || !reopens(tag))
            return PassTag::Next;
        tag = CXmlVocabulary::UnComment(tag).trimmed();
    }
    if (tag.startsWith("<?") || tag.startsWith("<!"))
        return PassTag::Next;
    if (CXmlLineScanner::IsElement(tag, "competition")) {
        if (!ImportCompetition(tag))
            return PassTag::Failed;
        // Set for a skipped competition too; SkipCompetition() then keeps its tags from the
        // dialect.
        state.inCompetition = true;
        if (!SkipCompetition())
            m_entries.ResetEntries(m_pComps->m_ID);
        return PassTag::Next;
    }
    if (tag.startsWith("</tournament>"))
        return PassTag::TournamentEnd;
    // Worked out before the end tag clears inCompetition; otherwise the end of a competition being
    // read would come back as Next.
    const bool reading = state.inCompetition && !SkipCompetition();
    if (tag.startsWith("</competition>")) {
        state.inCompetition = false;
        return reading ? PassTag::CompetitionEnd : PassTag::Next;
    }
    return reading ? PassTag::Element : PassTag::Next;
}

bool CTwoPassXmlFile::dropNewEntriesOfStartedCompetitions()
{
    if (m_entries.NewEntriesInStartedCompetitions().isEmpty())
        return true;
    const zor::ExchangePlayerRows rows = zor::PlayerRowsOfEntries(m_pDoc, m_entries.NewEntriesInStartedCompetitions());
    NewNotImpPlayersRequest request;
    request.competitions = rows.competitions;
    request.players = rows.players;
    if (zor::AskDialog(request) != IDOK)
        return false;
    // The running competitions go on without them.
    CCompPlayersSet entries(m_pDoc, m_pDoc->GetDatabase());
    entries.Open();
    // An entry that is no longer found is passed over.
    for (long id : std::as_const(m_entries.NewEntriesInStartedCompetitions())) {
        if (entries.FindFirst(QStringLiteral("ID = %1").arg(id)))
            entries.Delete();
    }
    m_entries.ForgetNewEntriesInStartedCompetitions();
    return true;
}
