/*
 * Builds the short texts a draw sheet shows for entries and games: names, clubs, tables, start
 * times and results. The result texts are made from the record the games set stands on; the Find
 * methods move the set to a game, so the lookup comes before the texts of that game. A flag for
 * the second side turns won and lost round to suit the entry the text is for. Missing results give
 * an empty text, and the tournament kind decides between team and individual forms.
 */
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/EntryNames.h"

#include "document/ZorDoc.h"
#include "drawsheets/MatchPlanData.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Sprintf.h"

#include <QStringList>

namespace zor::drawsheets {

namespace {

// Both pointers must be addresses of g's own members, because IsFieldNull knows a field by its
// address.
bool textsSet(const CMatchesSet& g, const void* a, const void* b)
{
    return !g.IsFieldNull(a) && !g.IsFieldNull(b);
}

// The number's decimal digits appended, as QString::number writes them.
void appendNumber(QString& text, int n)
{
    // Ten digits and a sign need 11 places. They are written from the back, so 105 stores 5, 0, 1;
    // the loop runs at least once so that 0 gives a digit.
    char16_t digits[12];
    int at = 12;
    // Negated as unsigned, because the smallest int has no positive counterpart.
    unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        digits[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (n < 0)
        digits[--at] = u'-';
    text.append(QStringView(digits + at, 12 - at));
}

// The member comes by reference since its address is what the null test needs; a copy would have
// another one.
long textsValue(const CMatchesSet& g, const long& member)
{
    return g.IsFieldNull(&member) ? 0 : member;
}

}  // namespace

CSheetTexts::CSheetTexts(CZorDoc* doc, int planType) : m_pDoc(doc), m_planType(planType)
{}

CSheetTexts::~CSheetTexts() = default;

bool CSheetTexts::IsTeamTournament() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

QString CSheetTexts::GetEntryName(CCompParticipantsSet& entry)
{
    QString name;
    if (IsTeamTournament()) {
        name = entry.m_Name;
        // "Team (Club)" is cut to "Team"; a name with the bracket at its very start is kept whole.
        const qsizetype cut = name.indexOf(QStringLiteral(" ("));
        if (cut > 0)
            name.truncate(cut);
    } else {
        const long second = entry.IsFieldNull(&entry.m_PartID2) ? 0 : entry.m_PartID2;
        // names() is evaluated before the arguments (C++17), and its first call sets the
        // m_nameForm passed here.
        name = names().Name(entry.m_PartID1, second, m_nameForm);
    }
    // A set position of 3 adds " [3]", for teams and persons alike.
    if (!entry.IsFieldNull(&entry.m_SetPosition))
        name += zor::Sprintf(QStringLiteral(" [%hd]"), int(entry.m_SetPosition));
    return name;
}

zor::CEntryNames& CSheetTexts::names()
{
    if (!m_names) {
        m_names = std::make_unique<zor::CEntryNames>(m_pDoc, m_pDoc->GetDatabase());
        // Read once per sheet, not once per name.
        m_nameForm = zor::EntryNameFirstNameForm();
    }
    return *m_names;
}

void CSheetTexts::ReadEntryPersons(const QList<long>& personIDs)
{
    // Team names come from the entry itself, so no persons are read for them.
    if (!IsTeamTournament())
        names().Read(personIDs);
}

QString CSheetTexts::GetEntryClub(const CCompParticipantsSet& entry)
{
    const QString& name = entry.m_Name;
    // In "Name (Club)" open is 4 and the length 11, so 11 - 4 - 3 = 4 characters from index 6 are
    // the club.
    const qsizetype open = name.indexOf(QStringLiteral(" ("));
    if (open < 0)
        return QString();
    // The last character is taken to be the closing parenthesis.
    return name.mid(open + 2, name.size() - open - 3);
}

QString CSheetTexts::GetTablesText(const CMatchesSet& g)
{
    const long t1 = textsValue(g, g.m_Table1);
    const long t2 = textsValue(g, g.m_Table2);
    // Null and 0 both count as no table here. Tables 4 and 5 give "4,5", a single one just its
    // number.
    if (t1 && t2)
        return zor::Sprintf(QStringLiteral("%ld,%ld"), t1, t2);
    if (t1 || t2)
        return zor::Sprintf(QStringLiteral("%ld"), t1 ? t1 : t2);
    return QString();
}

QString CSheetTexts::GetStartTimeText(const CMatchesSet& g)
{
    if (g.IsFieldNull(&g.m_StartTime))
        return QString();
    QString tables;
    // Planned tables are tested for null alone, so a stored 0 would be written out.
    const bool p1 = !g.IsFieldNull(&g.m_PlannedTable1);
    const bool p2 = !g.IsFieldNull(&g.m_PlannedTable2);
    if (p1 && p2)
        tables = zor::Sprintf(QStringLiteral(" %ld,%ld"), g.m_PlannedTable1, g.m_PlannedTable2);
    else if (p1 || p2)
        tables = zor::Sprintf(QStringLiteral(" %ld"), p1 ? g.m_PlannedTable1 : g.m_PlannedTable2);
    QString time = m_pDoc->FormatStartTime(g.m_StartTime);
    // Tables of groups and Swiss rounds have no room for a date.
    if ((m_planType == kGroupPlan || m_planType == kSwissPlan) && m_pDoc->GetStartTimeFormat() < 2)
        time = g.m_StartTime.Format(QStringLiteral("%a %H:%M"));
    // The semicolon stands even without tables, so the time is what follows it: " 3,4;" or ";"
    // comes first.
    return tables + QLatin1Char(';') + time;
}

QString CSheetTexts::GetGameResultText(const CMatchesSet& g, bool swapped)
{
    if (!textsSet(g, &g.m_ResultWon, &g.m_ResultLost))
        return QString();
    // Written straight into the text, as the round texts: one per game of a group sheet's cells.
    QString text;
    appendNumber(text, swapped ? g.m_ResultLost : g.m_ResultWon);
    text += QLatin1Char(':');
    appendNumber(text, swapped ? g.m_ResultWon : g.m_ResultLost);
    return text;
}

QString CSheetTexts::SwapResultText(const QString& text)
{
    // Meant for a single pair: "3:1" becomes "1:3". A text without a colon comes back unchanged.
    const qsizetype i = text.indexOf(QLatin1Char(':'));
    if (i < 0)
        return text;
    return text.mid(i + 1) + QLatin1Char(':') + text.left(i);
}

QString CSheetTexts::GetRoundResultText(int round, long entryID, CMatchesSet& games)
{
    bool second = false;
    // The entry is sought on the first side, then on the second. games stays on the game found,
    // which RoundResultText reads.
    if (!games.FindFirst(zor::Sprintf(QStringLiteral("Round = %d And RefID1 = %ld"), round, entryID))) {
        if (!games.FindFirst(zor::Sprintf(QStringLiteral("Round = %d And RefID2 = %ld"), round, entryID)))
            return QString();
        second = true;
    }
    return RoundResultText(games, second);
}

QString CSheetTexts::RoundResultText(const CMatchesSet& g, bool second) const
{
    // With second the entry is RefID2, so the opponent tested is RefID1. A game without an
    // opponent has no text even if a result is stored.
    if (g.IsFieldNull(second ? &g.m_RefID1 : &g.m_RefID2) || !textsSet(g, &g.m_ResultWon, &g.m_ResultLost))
        return QString();
    // "%d:%d" written straight into the text: a sheet makes a text per set of every game, and a string per
    // number and per set joined afterwards were most of reading a stage's games.
    QString text;
    text.reserve(48);
    const auto fromEntry = [second, &text](int won, int lost) {
        appendNumber(text, second ? lost : won);
        text += QLatin1Char(':');
        appendNumber(text, second ? won : lost);
    };
    fromEntry(g.m_ResultWon, g.m_ResultLost);
    if (!IsTeamTournament()) {
        // Addresses are kept because a field serves both the null test and the value. The first
        // set with a missing side ends the list. A 3:1 with sets 11:5, 9:11, 11:7, 11:8 reads "1:3
        // (5:11, 11:9, 7:11, 8:11)" from the second side.
        const short* sets[7][2] = {{&g.m_Set1Won, &g.m_Set1Lost}, {&g.m_Set2Won, &g.m_Set2Lost},
                                   {&g.m_Set3Won, &g.m_Set3Lost}, {&g.m_Set4Won, &g.m_Set4Lost},
                                   {&g.m_Set5Won, &g.m_Set5Lost}, {&g.m_Set6Won, &g.m_Set6Lost},
                                   {&g.m_Set7Won, &g.m_Set7Lost}};
        bool any = false;
        for (const auto& s : sets) {
            if (!textsSet(g, s[0], s[1]))
                break;
            text += any ? QStringLiteral(", ") : QStringLiteral(" (");
            fromEntry(*s[0], *s[1]);
            any = true;
        }
        if (any)
            text += QLatin1Char(')');
        return text;
    }
    if (textsSet(g, &g.m_SetsWon, &g.m_SetsLost)) {
        text += QStringLiteral(" (");
        fromEntry(g.m_SetsWon, g.m_SetsLost);
        text += QLatin1Char(')');
        // Set points are added only when result and sets are both level, as in "8:8 (28:28)
        // [510:498]".
        if (g.m_ResultWon == g.m_ResultLost && g.m_SetsWon == g.m_SetsLost &&
            textsSet(g, &g.m_SetPtsWon, &g.m_SetPtsLost)) {
            text += QStringLiteral(" [");
            fromEntry(g.m_SetPtsWon, g.m_SetPtsLost);
            text += QLatin1Char(']');
        }
    }
    return text;
}

QString CSheetTexts::GetSetPointsText(const CMatchesSet& g, bool secondSide)
{
    if (!textsSet(g, &g.m_SetsWon, &g.m_SetsLost))
        return QString();
    auto seen = [secondSide](int won, int lost) {
        return secondSide ? std::pair<int, int>{lost, won} : std::pair<int, int>{won, lost};
    };
    // Sets of 30:28 give ";(28:30)" for the second side. Level sets give way to the set points in
    // square brackets, and without those the text is empty.
    if (g.m_SetsWon != g.m_SetsLost) {
        const auto [a, b] = seen(g.m_SetsWon, g.m_SetsLost);
        return zor::Sprintf(QStringLiteral(";(%hd:%hd)"), a, b);
    }
    if (!textsSet(g, &g.m_SetPtsWon, &g.m_SetPtsLost))
        return QString();
    const auto [a, b] = seen(g.m_SetPtsWon, g.m_SetPtsLost);
    return zor::Sprintf(QStringLiteral(";[%hd:%hd]"), a, b);
}

bool CSheetTexts::FindGameOfPair(long id1, long id2, CMatchesSet& games, bool& swapped)
{
    // swapped is left true when neither search finds a game, so it means something only with a
    // true result.
    swapped = false;
    if (games.FindFirst(
            zor::Sprintf(QStringLiteral("RefID1 = %ld And RefID2 = %ld And OnlyForClickTT = No"), id1, id2)))
        return true;
    swapped = true;
    return games.FindFirst(
        zor::Sprintf(QStringLiteral("RefID2 = %ld And RefID1 = %ld And OnlyForClickTT = No"), id1, id2));
}

bool CSheetTexts::FindGameOfRound(long entryID, int round, CMatchesSet& games, bool& secondSide,
                                  CCompParticipantsSet& entries, int& opponentPosition)
{
    // 0 stands for a missing opponent or one without a position; the game still counts as found.
    // The search for the opponent moves entries, so the caller's record there is not kept.
    opponentPosition = 0;
    secondSide = false;
    if (!games.FindFirst(
            zor::Sprintf(QStringLiteral("RefID1 = %ld And Round = %hd And OnlyForClickTT = No"), entryID, round))) {
        if (!games.FindFirst(
                zor::Sprintf(QStringLiteral("RefID2 = %ld And Round = %hd And OnlyForClickTT = No"), entryID, round)))
            return false;
        secondSide = true;
    }
    const long* opponent = secondSide ? &games.m_RefID1 : &games.m_RefID2;
    if (!games.IsFieldNull(opponent) && entries.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), *opponent)))
        opponentPosition = entries.IsFieldNull(&entries.m_Position) ? 0 : entries.m_Position;
    return true;
}

}  // namespace zor::drawsheets
