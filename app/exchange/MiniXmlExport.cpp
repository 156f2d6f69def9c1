/*
 * Builds the export text in memory and hands it to the base class for writing. For each
 * competition WriteCompetition first collects the final stages, and the player loop then walks the
 * ranked entries of those stages, with WritePlayer supplying the start of each line. The parts
 * communicate through the current records of m_file's shared sets and through m_finals and
 * m_offsets, so a set must stand on the right record before a Write method is called. The
 * attributes mirror what CMiniXmlFile reads.
 */
#include "exchange/MiniXmlExport.h"

#include "exchange/MiniXmlFile.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/names/AddressText.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/xmlexchange.h"

namespace {

// The member must belong to set, since the Null state is looked up by its address. A Null field
// becomes an empty text instead of whatever the member last held.
template <class T> QString miniTextOf(const CDaoRecordset& set, const T& member)
{
    return set.IsFieldNull(&member) ? QString() : member;
}

}  // namespace

bool CMiniXmlExport::ExportFile(const QString& path, const QList<long>& competitions, int purpose)
{
    return writeWhole(path, [&](QByteArray& out) { return writeFile(competitions, purpose, out); });
}

bool CMiniXmlExport::writeFile(const QList<long>& competitions, int purpose, QByteArray& out)
{
    out = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") + kLineEnd;
    // Names the program; it must not look like the mark of our own individual files.
    out += QByteArray("<!-- mini-Meisterschaft, Zor2020 -->") + kLineEnd;
    // Comes before anything that changes the entries set, so stopping here leaves no filter
    // behind.
    const QByteArray tournament = WriteTournament();
    if (tournament.isEmpty())
        return false;
    out += tournament;
    out += QByteArray("    <competitions>") + kLineEnd;
    CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    comps.Requery();
    for (long id : competitions) {
        // An ID without a competition is passed over and leaves no element in the file.
        if (!comps.FindFirst(ById(id)))
            continue;
        // Must run before the player loop: it replaces m_finals and m_offsets with those of the
        // competition just found.
        const QByteArray start = WriteCompetition(purpose);
        if (start.isEmpty())
            continue;
        out += start;
        out += QByteArray("            <players>") + kLineEnd;
        // For a deletion the players element is still written, but stays empty.
        if (purpose == ImportResults) {
            for (int i = 0; i < m_finals.size(); ++i) {
                CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
                // WritePlayer reads the current record of this shared set, so the set itself is
                // filtered and moved instead of a local one.
                entries.m_strFilter = QStringLiteral("CompID = %1").arg(m_finals[i]);
                entries.m_strSort = QStringLiteral("Rank");
                entries.Requery();
                for (; !entries.IsEOF(); entries.MoveNext()) {
                    // The filter does not exclude entries without a rank; they have no position to
                    // report.
                    if (entries.IsFieldNull(&entries.m_Rank))
                        continue;
                    out += WritePlayer(false);
                    out += ' ';
                    // WritePlayer leaves the element open for this attribute. The rank counts
                    // within its stage, so the stage's offset is added: rank 1 in a stage with
                    // offset 8 becomes position 9.
                    out += "resultPosition=\"" + QByteArray::number(entries.m_Rank + m_offsets[i]) + '"';
                    out += QByteArray("/>") + kLineEnd;
                }
            }
        }
        out += QByteArray("            </players>") + kLineEnd;
        out += QByteArray("        </competition>") + kLineEnd;
    }
    out += QByteArray("    </competitions>") + kLineEnd;
    out += QByteArray("</tournament>") + kLineEnd;
    // The set is shared with m_file's other users, so the filter and sorting of the last stage are
    // taken off again.
    CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
    entries.m_strFilter.clear();
    entries.m_strSort.clear();
    entries.Requery();
    return true;
}

// Besides building the line this edits the tournament record, filling in a missing start date and
// name, because both are written as attributes.
QByteArray CMiniXmlExport::WriteTournament()
{
    CTourneySet* set = m_file.GetTourneySet();
    if (!set || !set->IsOpen() || set->IsEOF())
        return QByteArray();
    CTourneySet& c = *set;
    QString id = miniTextOf(c, c.m_TourneyID);
    if (id.isEmpty()) {
        // Without an identifier the export goes on only when m_bWriteUnregistered allows it;
        // otherwise the user is told and the empty result stops writeFile.
        if (!m_bWriteUnregistered) {
            AfxMessageBox(IDS_XML_NOT_IN_CLICKTT, MB_OK | MB_ICONEXCLAMATION);
            return QByteArray();
        }
        id = zor::LoadString(IDS_UNKNOWN);  // written, not stored
    }
    c.Edit();
    if (c.IsFieldNull(&c.m_TourneyStartDate) || c.m_TourneyStartDate.GetStatus() != COleDateTime::valid)
        c.m_TourneyStartDate = COleDateTime::GetCurrentTime();
    // The name is put together from title and subtitle, with a blank between them.
    if (c.IsFieldNull(&c.m_TourneyName) || c.m_TourneyName.isEmpty())
        c.m_TourneyName = c.m_TourneyTitle + u' ' + c.m_TourneySubTitle;
    c.Update();
    CXmlLineBuilder line(m_file.Conversion(), "<tournament");
    line.Add("tournamentId", id)
        .Add("name", c.m_TourneyName)
        .Add("startDate", c.m_TourneyStartDate.Format(QStringLiteral("%Y-%m-%d %H:%M")))
        .Add("level", CMiniXmlFile::LevelWord(m_file.GetDocument()->GetMiniChampLevel()))
        .Add("organizerClubName", miniTextOf(c, c.m_OrganizerClubName))
        .Add("organizerClubNr", miniTextOf(c, c.m_OrganizerClubNum))
        .Add("organizerClubFederation", miniTextOf(c, c.m_OrganizerClubFederation))
        .Add("city", miniTextOf(c, c.m_OrganizerRegion))
        .Append(">")
        .Append(kLineEnd);
    return line.Line();
}

// Appends to m_finals and m_offsets in step, so index i in both means the same stage. The caller
// clears them first.
void CMiniXmlExport::collectFinals(long competition)
{
    QList<long> chain;
    zor::CollectCompetitionChain(m_file.GetDocument(), chain, competition);
    // A record set of its own, so that the shared competitions set keeps standing on the
    // competition being written.
    CCompetitionsSet walk(m_file.GetDocument(), m_file.GetDocument()->GetDatabase());
    walk.Open();
    for (long id : std::as_const(chain)) {
        if (!walk.FindFirst(ById(id)))
            continue;
        // A stage that leads to a next one, or that passes its losers on to other competitions,
        // does not settle final places and is left out.
        const bool next = !walk.IsFieldNull(&walk.m_NextCompID) && walk.m_NextCompID != 0;
        if (next || !walk.m_LooserCompIDList.trimmed().isEmpty())
            continue;
        m_finals << id;
        m_offsets << (walk.IsFieldNull(&walk.m_RankOffset) ? 0 : int(walk.m_RankOffset));
    }
}

QByteArray CMiniXmlExport::WriteCompetition(int purpose)
{
    CCompetitionsSet& comp = *m_file.GetCompetitionsSet();
    CXmlLineBuilder line(m_file.Conversion(), "        <competition");
    line.Add("ageGroup", miniTextOf(comp, comp.m_AgeGroup))
        .Add("ageFrom", miniTextOf(comp, comp.m_AgeFrom))
        .Add("ageTo", miniTextOf(comp, comp.m_AgeTo));
    // Cleared for each competition, or the stages of the previous one would be exported again
    // under this one.
    m_finals.clear();
    m_offsets.clear();
    collectFinals(comp.m_ID);
    int total = 0;
    if (purpose == ImportResults) {
        for (long id : std::as_const(m_finals)) {
            CCompPlayersSet ranked(m_file.GetDocument(), m_file.GetDocument()->GetDatabase());
            // Counts the same entries that writeFile will write, those with a rank in a final
            // stage, so the total agrees with the number of player lines. For a deletion it stays
            // 0.
            ranked.m_strFilter = QStringLiteral("CompID = %1 And Rank Is Not Null").arg(id);
            ranked.Open();
            for (; !ranked.IsEOF(); ranked.MoveNext())
                ++total;
        }
    }
    line.Add("playersTotal", QString::number(total)).Append(">").Append(kLineEnd);
    return line.Line();
}

QByteArray CMiniXmlExport::WritePlayer(bool bare)
{
    CXmlLineBuilder line(m_file.Conversion(), "                <player");
    if (bare)
        return line.Line();
    CCompPlayersSet& entry = *m_file.GetCompPlayersSet();
    CPersonsSet& person = *m_file.GetPersonsSet();
    // The line is still usable without the person: writeFile adds the position and closes the
    // element, so the count in "playersTotal" holds.
    if (!person.FindFirst(ById(entry.m_PartID1)))
        return line.Line();
    // Record of characters replaced at import. The letters A to E name the field a replacement
    // belongs to and must match those CMiniXmlFile::FindPlayer uses when reading.
    const QString replacements = miniTextOf(person, person.m_Utf8Replacement);
    QString sex;
    // 1 is male and 0 female. A person without a sex takes it from GetSexText, where any answer
    // but "W" counts as male.
    if (!person.IsFieldNull(&person.m_Sex))
        sex = QString::number(person.m_Sex);
    else
        sex = m_file.GetSexText() == u"W" ? QStringLiteral("0") : QStringLiteral("1");
    line.Add("firstname", person.m_PreName, u'B', &replacements)
        .Add("lastname", person.m_Name, u'A', &replacements)
        .Add("birthdate",
             person.IsFieldNull(&person.m_BirthDate) || person.m_BirthDate.GetStatus() != COleDateTime::valid
                 ? QString()
                 : person.m_BirthDate.Format(QStringLiteral("%Y-%m-%d")))
        .Add("sex", sex);
    zor::AddressParts address;
    zor::SplitAddressText(miniTextOf(person, person.m_TextField), address);
    // The postal code is split off only when digits stand before the first blank: "12345 Neustadt"
    // gives "12345", while "Bad Neustadt" gives none.
    const qsizetype blank = address.zipCity.indexOf(u' ');
    if (blank > 0 && zor::IsAllDigits(address.zipCity.left(blank)))
        line.Add("zip", address.zipCity.left(blank));
    // The import files children under a club named after their home town, so the club's name is
    // what goes out as "city"; the real club stands in the address text.
    CClubsSet& club = *m_file.GetClubsSet();
    const bool clubFound = club.FindFirst(ById(person.m_ClubID));
    if (clubFound && !club.m_Name.isEmpty())
        line.Add("city", club.m_Name, u'C', &replacements);
    if (!address.street.isEmpty())
        line.Add("street", address.street, u'D', &replacements);
    if (!address.phone.isEmpty())
        line.Add("phone", address.phone);
    if (!address.email.isEmpty())
        line.Add("email", address.email);
    // No club in the address means three placeholder values, which CMiniXmlFile::FindPlayer turns
    // back into empty texts.
    if (address.club.isEmpty()) {
        line.Add("clubName", QStringLiteral("spielfrei")).Add("clubNr", QStringLiteral("0"));
        line.Add("clubFederation", QStringLiteral("nu"));
    } else {
        // The name comes from the address, but number and federation come from the club record;
        // each falls back to its own placeholder when empty.
        const QString number = clubFound ? miniTextOf(club, club.m_ClubNum) : QString();
        const QString federation = clubFound ? miniTextOf(club, club.m_Federation) : QString();
        line.Add("clubName", address.club, u'E', &replacements)
            .Add("clubNr", number.isEmpty() ? QStringLiteral("0") : number)
            .Add("clubFederation", federation.isEmpty() ? QStringLiteral("nu") : federation);
    }
    return line.Line();
}
