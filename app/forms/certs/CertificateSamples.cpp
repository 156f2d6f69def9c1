/*
 * Fills the table of certificate variables, either with samples for designing a form or with the
 * values of a real entry. Build starts from the table CCertificateVars makes without an entry,
 * overwrites slots with samples and database values, and ends with Update. Update derives the
 * slots that depend on the selection from those already set, so it needs a table Build has filled
 * and can then be called again alone when the selection changes. CertificateEntryValues takes a
 * separate path and uses none of the samples.
 */
#include "forms/certs/CertificateSamples.h"

#include "kit/RecordRows.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/placings.h"

namespace zor::forms {

namespace {

using zor::placings::TextVarTable;
using zor::rows::Record;

// 0-based places in the table, in the order of the certificate variables.
enum SampleVar {
    // These numbers index TextVarTable::values directly and must stay in step with the order
    // CCertificateVars uses. Slots without a name here keep the value from there, except 25 and
    // 26, which Build reaches as SPlayer3 + 1 and SPlayer3 + 2.
    SClass = 7,
    SCompType = 8,
    SCompDetail = 9,
    SComp = 10,
    SNumber = 11,
    SRank = 12,
    SPart1 = 13,
    SPart2 = 14,
    SPart = 15,
    SClub1 = 16,
    SClub2 = 17,
    SClub = 18,
    STeam = 21,
    SPlayer1 = 22,
    SPlayer2 = 23,
    SPlayer3 = 24,
    SPlayer6 = 27,
    STeamStrength = 28,
    SPlaySystem = 29,
    STeamLetter = 30,
    SDistrict = 31,
    SRegion = 32,
    SAlternative = 33,
    SStage = 34,
    SCompDate = 35,
    SCompTime = 36
};

QString certSampleText(const char* text)
{
    // Decoding as UTF-8 keeps the umlauts and the sharp s in the sample names intact.
    return QString::fromUtf8(text);
}

}  // namespace

TextVarTable CCertificateSamples::Build(int selection)
{
    // Without an entry the variables carry the tournament's own values.
    TextVarTable t = zor::placings::CCertificateVars(m_doc).Build(zor::placings::CertificateRequest{});
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    CDaoDatabase* db = m_doc.GetDatabase();
    t.values[SNumber] = QStringLiteral("2");
    t.values[SRank] = zor::FormatString(IDS_PL_PLACE_TEXT, 2);
    t.values[SClub1] = certSampleText("TTC Blau-Weiß Neustadt");
    t.values[SDistrict] = certSampleText("Kreis Neustadt");
    t.values[SRegion] = certSampleText("Bezirk Oberland");
    t.values[SAlternative] = team ? QStringLiteral("2") : QStringLiteral("1");
    t.values[SStage] = QStringLiteral("1");
    // Clears slots 24 to 27 for every kind of tournament; the team branch below fills them again,
    // so an individual tournament keeps them empty.
    for (int v = SPlayer3; v <= SPlayer6; ++v)
        t.values[v].clear();
    if (team) {
        t.values[SPart1] = certSampleText("Jan Berger");
        t.values[SPart2] = certSampleText("Tom Keller");
        t.values[STeam] = certSampleText("TTC Neustadt / TSV Bergheim B");
        t.values[SPlayer3] = certSampleText("Ole Brandt");
        t.values[SPlayer3 + 1] = certSampleText("Nils Vogt");
        t.values[SPlayer3 + 2] = certSampleText("Max Roth");
        t.values[SPlayer6] = certSampleText("Lars Wolf");
        t.values[STeamStrength] = QStringLiteral("2er");
        t.values[SPlaySystem] = QStringLiteral("Corbillon-Cup");
        t.values[STeamLetter] = QStringLiteral("B");
    } else {
        t.values[SPart1] = certSampleText("Friederike Sophie Müller-Lüdenscheidt");
        t.values[STeam].clear();
        t.values[STeamStrength].clear();
        t.values[SPlaySystem].clear();
        t.values[STeamLetter].clear();
    }

    // The first class and competition by name stand for the tournament's.
    const Record cls = zor::rows::ReadRecord(db, QStringLiteral("Classes"), QString(), QStringLiteral("Name"));
    QString className = zor::rows::Text(cls, "Name");
    // The invented class name is needed only while the tournament has no classes, and it follows
    // the document kind.
    if (cls.isEmpty())
        className = m_doc.GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? certSampleText("Jungen 11-12")
                                                                     : certSampleText("Herren A-Klasse");
    t.values[SClass] = className;
    const Record comp = zor::rows::ReadRecord(db, QStringLiteral("Competitions"), QString(), QStringLiteral("Name"));
    // Three cases: with no competition at all, the date comes from slot 19 of the table and the
    // time is 09:00; a competition without a start leaves both empty; otherwise both are formatted
    // from StartDate.
    if (comp.isEmpty() || zor::rows::IsNull(comp, "StartDate")) {
        t.values[SCompDate] = comp.isEmpty() ? t.values[19] : QString();
        t.values[SCompTime] = comp.isEmpty() ? QStringLiteral("09:00") : QString();
    } else {
        const COleDateTime start = comp.value(QStringLiteral("StartDate")).ToDateTime();
        t.values[SCompDate] = start.Format(QStringLiteral("%d.%m.%Y"));
        t.values[SCompTime] = start.Format(QStringLiteral("%H:%M"));
    }
    // Must come last, because Update reads the class, first participant and first club set above.
    Update(t, selection);
    return t;
}

void CCertificateSamples::Update(TextVarTable& t, int selection)
{
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    // Only kCertSingles is tested, so kCertAll gets the same samples as kCertDoubles.
    const bool singles = selection == kCertSingles;
    // In a team tournament the type text ignores the selection.
    const QString type = zor::LoadString(team ? IDS_TEAM : singles ? IDS_SINGLES : IDS_DOUBLES);
    t.values[SCompType] = type;
    // Built from the class slot, which Update never changes, so repeated calls do not pile up
    // text. With class "Jungen 11-12" and a type text T, this gives "Jungen 11-12 T", and the
    // detail adds " (Endrunde)".
    t.values[SComp] = t.values[SClass] + QLatin1Char(' ') + type;
    t.values[SCompDetail] = t.values[SComp] + certSampleText(" (Endrunde)");
    // The second participant has to be settled before the joined name and SPlayer2, which both
    // read it.
    if (team)
        t.values[SPart2] = certSampleText("Tom Keller");
    else
        t.values[SPart2] = singles ? QString() : certSampleText("Karl-Theodor Freiherr von Wiesenthal");
    t.values[SPart] = singles ? t.values[SPart1] : t.values[SPart1] + QStringLiteral(" / ") + t.values[SPart2];
    t.values[SPlayer1] = t.values[SPart1];
    t.values[SPlayer2] = t.values[SPart2];
    t.values[SClub2] = singles ? QString() : certSampleText("TSV Grün-Gold Bergheim");
    // Two clubs are joined only for a pair in an individual tournament; teams and singles show the
    // first club alone.
    t.values[SClub] =
        !team && !singles ? t.values[SClub1] + QStringLiteral(" / ") + t.values[SClub2] : t.values[SClub1];
}

TextVarTable CertificateEntryValues(CZorDocument& doc, long entryId, const TextVarTable& previous)
{
    CDaoDatabase* db = doc.GetDatabase();
    const bool team = doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    const Record entry =
        zor::rows::ById(db, team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers"), entryId);
    // Returning the caller's table keeps the view showing its last values instead of blanks when
    // the row has been deleted.
    if (entry.isEmpty())
        return previous;
    const Record comp = zor::rows::ById(db, QStringLiteral("Competitions"), zor::rows::Number(entry, "CompID"));
    if (comp.isEmpty())
        return previous;
    zor::placings::CertificateRequest request;
    request.entryId = entryId;
    // The offset of a stage's places counts only without groups or with one.
    request.maxGroupCount = zor::rows::IsNull(comp, "GroupCnt") ? 1 : int(zor::rows::Number(comp, "GroupCnt"));
    request.firstCompType = int(zor::rows::Number(comp, "CompType"));
    TextVarTable t = zor::placings::CCertificateVars(doc).Build(request);
    // An entry without a place has no number and no "n. Platz".
    if (zor::rows::IsNull(entry, "Rank")) {
        // Done after Build, so whatever it put into these two slots for an unranked entry is
        // removed.
        t.values[SNumber].clear();
        t.values[SRank].clear();
    }
    return t;
}

QList<unsigned> CertificateDesignerOrder()
{
    // Positions here are not indexes into the values table: the class is at position 11 in this
    // list but at SClass, 7, in the table. Match entries by string id, and keep all 37 variables
    // listed when changing the order.
    return {IDS_PL_VAR_TOURNEY_NAME, IDS_PL_VAR_TITLE,        IDS_PL_VAR_SUBTITLE,      IDS_PL_VAR_YEAR,
            IDS_PL_VAR_CITY,         IDS_PL_VAR_DATE,         IDS_PL_VAR_CITY_DATE,     IDS_PL_VAR_START_DATE,
            IDS_PL_VAR_END_DATE,     IDS_PL_VAR_COMP,         IDS_PL_VAR_COMP_DETAIL,   IDS_PL_VAR_CLASS,
            IDS_PL_VAR_COMP_TYPE,    IDS_PL_VAR_RANK,         IDS_PL_VAR_NUMBER,        IDS_PL_VAR_PARTICIPANT,
            IDS_PL_VAR_PARTICIPANT1, IDS_PL_VAR_PARTICIPANT2, IDS_PL_VAR_TEAM,          IDS_PL_VAR_PLAYER1,
            IDS_PL_VAR_PLAYER2,      IDS_PL_VAR_PLAYER3,      IDS_PL_VAR_PLAYER4,       IDS_PL_VAR_PLAYER5,
            IDS_PL_VAR_PLAYER6,      IDS_PL_VAR_CLUB,         IDS_PL_VAR_CLUB1,         IDS_PL_VAR_CLUB2,
            IDS_PL_VAR_DISTRICT,     IDS_PL_VAR_REGION,       IDS_PL_VAR_TEAM_STRENGTH, IDS_PL_VAR_PLAY_SYSTEM,
            IDS_PL_VAR_TEAM_LETTER,  IDS_PL_VAR_ALTERNATIVE,  IDS_PL_VAR_STAGE,         IDS_PL_VAR_COMP_DATE,
            IDS_PL_VAR_COMP_TIME};
}

}  // namespace zor::forms
