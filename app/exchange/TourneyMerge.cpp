/*
 * Merges two files of the same tournament into a third. MergeFiles asks for the paths, copies the
 * first source to the target, opens that copy as the document and lets CopyTourneyData bring in
 * the second source. There a list of Rules, one per table, drives copyTable, which finds or adds a
 * target row for each source row and notes the pair of identifiers in m_maps. Later tables
 * translate their references through those maps, so the order of the rules matters. References
 * that point to rows not yet copied are left out at first and filled by followUps.
 */
#include "TourneyMerge.h"

#include "ExchangeHost.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "dao/FileHolders.h"
#include "dao/DaoRecordset.h"
#include "dao/JetSql.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/sets/WriteRetry.h"
#include "foundation/util/ErrorDisplay.h"
#include "runtime/SystemErrors.h"
#include "strings/Sprintf.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"
#include "foundation/names/ClassNames.h"
#include "foundation/names/FreeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

namespace {

using Row = QHash<QString, COleVariant>;

// The identifiers of one table, handed out from this computer's block.
class CTableKeySet : public CZorSet
{
public:
    CTableKeySet(IRecordsetDocument* doc, CDaoDatabase* db, const QString& table) : CZorSet(doc, db), m_table(table) {}
    // The brackets let a table name stand as the whole query, so one class serves whichever table
    // copyTable is working on.
    QString GetDefaultSQL() override { return QLatin1Char('[') + m_table + QLatin1Char(']'); }
    QString GetName() override { return QString(); }

private:
    QString m_table;
};

QString eq(const QString& field, long id)
{
    return field + QStringLiteral(" = ") + QString::number(id);
}

// An empty value needs "Is Null", since a comparison with = does not find nulls. With ClubID 12
// this gives "ClubID = 12", without a club "ClubID Is Null". mapId returns null for an unknown
// identifier, which therefore also searches for an empty field.
QString eqOrNull(const QString& field, const COleVariant& id)
{
    return id.IsNullOrEmpty() ? field + QStringLiteral(" Is Null") : eq(field, id.ToLong());
}

// The value stands between single quotes, so it has to go through CriteriaText first; a name with
// an apostrophe would otherwise end the string early.
QString text(const QString& field, const COleVariant& v)
{
    return field + QStringLiteral(" = '") + zor::dao::CriteriaText(v.ToString()) + QLatin1Char('\'');
}

// Null counts as false, so a flag that was not filled in behaves like one that is not set.
bool isTrue(const COleVariant& v)
{
    return !v.IsNullOrEmpty() && v.ToBool();
}
// "cup.2.zorx" gives "zorx", a name without a dot gives an empty string. The case is kept, so the
// comparisons in MergeFiles are exact.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A file dialog of the merge; false when cancelled (a dialog error is shown).
bool askFile(bool open, const QString& title, const QString& lastFolder, QString& path)
{
    zor::FileDialogRequest request;
    request.open = open;
    request.title = title;
    request.filter = zor::LoadString(IDS_FILTER_TOURNEY);
    request.defaultExt = QStringLiteral("zorx");
    request.initialDir = lastFolder;
    // A source has to exist; a target may exist, but then the dialog asks before it is
    // overwritten.
    request.mustExist = open;
    request.confirmOverwrite = !open;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return false;
    }
    return true;
}

// A file another window or program holds open: said, true.
bool refuseHeld(const QString& path)
{
    if (!zor::dao::IsFileHeld(path))
        return false;
    AfxMessageBox(zor::FormatString(IDS_FILE_HELD_ELSEWHERE, QDir::toNativeSeparators(path)),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

}  // namespace

// How a matched target row takes over source values. FillNull fills just the empty fields,
// WriteNonNull lets the source overwrite with whatever it has, Status compares the Status fields
// to see which file leads, and Match treats result fields apart from the rest. Rows without a
// match are added in full, whatever the mode.
enum class Mode { FillNull, WriteNonNull, Status, Match };

// What copyTable has to know about one table. The rules are written as brace lists, so a new or
// moved member here shifts the values in each of them.
struct CTourneyMerge::Rule
{
    Table table;
    QString name;
    Mode mode;
    // Flags that stay true once the target has them true, whatever the source says.
    QStringList keepTrue;
    QStringList notCopied;                      // includes the fields of the follow-up passes
    QList<QPair<QString, Table>> mapped;        // reference fields and the map that translates them
    QStringList results;                        // Match: the result fields
    std::function<QString(const Row&)> filter;  // empty: no match possible
};

CTourneyMerge::CTourneyMerge(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host)
{}

// Title, subtitle, both dates and the kind must agree, and both files must have a tournament row;
// otherwise the merge is refused. Different tournament identifiers only lead to a question.
bool CTourneyMerge::CheckCompatible(CDaoDatabase* first, CDaoDatabase* second)
{
    CTourneySet a(nullptr, first);
    CTourneySet b(nullptr, second);
    a.Open();
    b.Open();
    const bool same =
        !a.IsEOF() && !b.IsEOF() && a.m_TourneyTitle == b.m_TourneyTitle &&
        a.m_TourneySubTitle == b.m_TourneySubTitle &&
        a.GetFieldValue(QStringLiteral("TourneyStartDate")) == b.GetFieldValue(QStringLiteral("TourneyStartDate")) &&
        a.GetFieldValue(QStringLiteral("TourneyEndDate")) == b.GetFieldValue(QStringLiteral("TourneyEndDate")) &&
        a.GetFieldValue(QStringLiteral("TourneyKind")) == b.GetFieldValue(QStringLiteral("TourneyKind"));
    if (!same) {
        AfxMessageBox(IDS_MERGE_FILES_DIFFER, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The default button is No, so a hasty Enter does not merge files with different identifiers.
    if (a.m_TourneyID != b.m_TourneyID &&
        AfxMessageBox(IDS_MERGE_OTHER_PARTICIPANTS, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    return true;
}

bool CTourneyMerge::CopyTourneyFile(const QString& source, const QString& target, unsigned long* error)
{
    const unsigned long code = zor::dao::CopyDatabaseFile(source, target, 0);
    // The code is handed out on success too, as 0, so the caller's variable has a defined value
    // either way.
    if (error)
        *error = code;
    return code == 0;
}

// Runs the rules inside one transaction on the document's database. An exception skips the Commit,
// is shown and gives 0; MergeFiles then deletes the target, so no half-merged file remains.
int CTourneyMerge::CopyTourneyData(CDaoDatabase* source)
{
    m_pSrc = source;
    // Identifiers noted for an earlier source would translate this one's references to the wrong
    // rows.
    for (auto& map : m_maps)
        map.RemoveAll();
    // Must be set before the first copyTable: the competition filter and the stage test both
    // search names for this text.
    m_stageWord = QStringLiteral(" (") + zor::LoadString(IDS_PRELIMINARY_ROUND) + QLatin1Char(')');

    // Referenced tables come before those that refer to them: classes before competitions, clubs
    // before teams, teams before persons, participants before entries, entries before matches. A
    // table moved ahead of one it refers to would find an empty map and lose those references.
    QList<Rule> rules = structureRules();
    rules << participantRules();
    rules << resultRules();

    CDaoDatabase* db = m_pDoc->GetDatabase();
    try {
        CDaoTransaction trans(db);
        for (const Rule& rule : rules) {
            copyTable(rule);
            // Directly after its table, when that table's map is complete and before later tables
            // are copied.
            followUps(rule.table);
        }
        trans.Commit();
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        return 0;
    }
    // Reached only after the Commit, so the host sees the merged data.
    m_host.AfterMerge();
    return 1;
}

// Classes, competitions and their sub-competitions. Classes are recognised by name alone and keep
// what the first file says; the other two let the Status field decide.
QList<CTourneyMerge::Rule> CTourneyMerge::structureRules()
{
    QList<Rule> rules;
    rules << Rule{Classes,
                  "Classes",
                  Mode::FillNull,
                  {"SingleCompetition", "DoubleCompetition", "MixedCompetition"},
                  {},
                  {},
                  {},
                  [](const Row& r) { return text("Name", r.value("Name")); }};
    // NextCompID and LooserCompIDList name other competitions, which may come later in the same
    // table, so followUps fills them. The filter is left empty here and set below.
    rules << Rule{Competitions,
                  "Competitions",
                  Mode::Status,
                  {"TakeOverResults", "LooserRounds", "Match3rdRank", "NextMatch3rdRank", "TopPlayersQualified"},
                  {"NextCompID", "LooserCompIDList"},
                  {{"ClassID", Classes}, {"ClassID2", Classes}},
                  {},
                  {}};
    // Groups of one competition can share a name, so the group number takes part in the search,
    // next to the translated competition.
    rules << Rule{SubCompetitions,
                  "SubCompetitions",
                  Mode::Status,
                  {},
                  {"RefSubCompID"},
                  {{"CompID", Competitions}},
                  {},
                  [this](const Row& r) {
                      return text("Name", r.value("Name")) + " And " +
                             eqOrNull("CompID", mapId(Competitions, r.value("CompID"))) + " And " +
                             eqOrNull("GroupNum", r.value("GroupNum"));
                  }};
    // Competitions: by base name, class and second class, stages kept apart.
    rules[1].filter = [this](const Row& r) {
        // Only the preliminary-round text is cut off; a name with another stage text stays whole.
        // If m_stageWord were " (X)", "Men A (X)" would become "Men A" and search for names like
        // "Men A*", which finds the competition with or without the suffix. The later stages this
        // also finds are passed over in copyTable.
        const QString name = r.value("Name").ToString();
        QString base = name;
        const int pos = name.indexOf(m_stageWord);
        if (pos >= 0) {
            base = name.left(pos);
            while (base.endsWith(QLatin1Char(' ')))
                base.chop(1);
        }
        return "Name Like '" + zor::dao::CriteriaLikeText(base) + "*' And " +
               eqOrNull("ClassID", mapId(Classes, r.value("ClassID"))) + " And " +
               eqOrNull("ClassID2", mapId(Classes, r.value("ClassID2")));
    };
    return rules;
}

// Clubs, teams, persons and line-ups, in the order in which they refer to each other. Apart from
// clubs, what the second file has replaces what the first one says.
QList<CTourneyMerge::Rule> CTourneyMerge::participantRules()
{
    QList<Rule> rules;
    rules << Rule{
        Clubs, "Clubs", Mode::FillNull, {}, {}, {}, {}, [](const Row& r) { return text("Name", r.value("Name")); }};
    // Active and MultiStart are not carried over: a matched team keeps its own, an added one
    // starts without them. TeamSelectionID waits until the line-ups exist.
    rules << Rule{Teams,
                  "Teams",
                  Mode::WriteNonNull,
                  {"Announced", "Present", "Paid"},
                  {"Active", "MultiStart", "TeamSelectionID"},
                  {{"ClubID", Clubs}, {"ClubID2", Clubs}, {"ClassID", Classes}},
                  {},
                  [this](const Row& r) {
                      QString f =
                          text("Name", r.value("Name")) + " And " + eqOrNull("ClubID", mapId(Clubs, r.value("ClubID")));
                      // The second club and the class narrow the search only if the source has
                      // them, so a team without a class still finds its counterpart that has one.
                      // The first club is compared even when empty.
                      if (!r.value("ClubID2").IsNullOrEmpty())
                          f += " And " + eqOrNull("ClubID2", mapId(Clubs, r.value("ClubID2")));
                      if (!r.value("ClassID").IsNullOrEmpty())
                          f += " And " + eqOrNull("ClassID", mapId(Classes, r.value("ClassID")));
                      return f;
                  }};
    // Teams are already copied, so TeamID can be translated at once. The partners are persons
    // themselves and are set by followUps after the last person.
    rules << Rule{Persons,
                  "Persons",
                  Mode::WriteNonNull,
                  {"Announced", "Present", "Paid"},
                  {"Active", "MultiStart", "DoublePartnerID", "MixedPartnerID"},
                  {{"ClubID", Clubs},
                   {"ClassID", Classes},
                   {"DoubleClassID", Classes},
                   {"MixedClassID", Classes},
                   {"TeamID", Teams}},
                  {},
                  [this](const Row& r) {
                      QString f = text("Name", r.value("Name")) + " And " + text("PreName", r.value("PreName")) +
                                  " And " + eqOrNull("ClubID", mapId(Clubs, r.value("ClubID")));
                      // As with teams, a missing class in the source does not prevent a match.
                      if (!r.value("ClassID").IsNullOrEmpty())
                          f += " And " + eqOrNull("ClassID", mapId(Classes, r.value("ClassID")));
                      return f;
                  }};
    // The team plus 6 singles and 5 doubles of two players: 17 references, 16 of them to persons.
    QList<QPair<QString, Table>> lineUp{{"TeamID", Teams}};
    QStringList lineUpFields;
    for (int i = 1; i <= 6; ++i)
        lineUpFields << QStringLiteral("Single%1_ID").arg(i);
    for (int i = 1; i <= 5; ++i)
        lineUpFields << QStringLiteral("Double%1_ID1").arg(i) << QStringLiteral("Double%1_ID2").arg(i);
    for (const QString& f : lineUpFields)
        lineUp << qMakePair(f, Persons);
    rules << Rule{TeamSelections, "TeamSelections", Mode::WriteNonNull, {}, {}, lineUp, {}, [this](const Row& r) {
                      QStringList parts;
                      // The singles count up to the first gap: with Single1 to Single3 set and
                      // Single4 empty, three conditions result and a later Single5 is not looked
                      // at.
                      for (int i = 1; i <= 6; ++i) {
                          const QString f = QStringLiteral("Single%1_ID").arg(i);
                          if (r.value(f).IsNullOrEmpty())
                              break;
                          parts << eqOrNull(f, mapId(Persons, r.value(f)));
                      }
                      for (int i = 1; i <= 3; ++i) {
                          // An empty place ends the doubles too. If Double1_ID1 is set and
                          // Double1_ID2 is empty, the condition for the first player stays and
                          // nothing further is added.
                          bool stop = false;
                          for (int j = 1; j <= 2 && !stop; ++j) {
                              const QString f =
                                  QStringLiteral("Double%1_ID%2").arg(QString::number(i), QString::number(j));
                              if (r.value(f).IsNullOrEmpty())
                                  stop = true;
                              else
                                  parts << eqOrNull(f, mapId(Persons, r.value(f)));
                          }
                          if (stop)
                              break;
                      }
                      // No players: nothing to tell two line-ups apart by.
                      return parts.join(" And ");
                  }};
    return rules;
}

// Entries first, then the matches that refer to them. Entries are recognised by competition and
// participants, matches by their place in the draw.
QList<CTourneyMerge::Rule> CTourneyMerge::resultRules()
{
    QList<Rule> rules;
    rules << Rule{CompTeams,
                  "CompTeams",
                  Mode::WriteNonNull,
                  {},
                  {},
                  {{"PartID1", Teams}, {"CompID", Competitions}, {"SubCompID", SubCompetitions}},
                  {},
                  [this](const Row& r) {
                      return eqOrNull("CompID", mapId(Competitions, r.value("CompID"))) + " And " +
                             eqOrNull("PartID1", mapId(Teams, r.value("PartID1")));
                  }};
    rules << Rule{
        CompPlayers,
        "CompPlayers",
        Mode::WriteNonNull,
        {"Present", "Registered", "Qualified"},
        {},
        {{"PartID1", Persons}, {"PartID2", Persons}, {"CompID", Competitions}, {"SubCompID", SubCompetitions}},
        {},
        [this](const Row& r) {
            // A single entry is compared by its first player alone. A pair matches in either
            // order: if the source pair translates to 13 and 18, a target entry with 18 and 13 is
            // the same one.
            const QString comp = eqOrNull("CompID", mapId(Competitions, r.value("CompID"))) + " And ";
            const COleVariant p1 = mapId(Persons, r.value("PartID1"));
            if (r.value("PartID2").IsNullOrEmpty())
                return comp + eqOrNull("PartID1", p1);
            const COleVariant p2 = mapId(Persons, r.value("PartID2"));
            return comp + "((" + eqOrNull("PartID1", p1) + " And " + eqOrNull("PartID2", p2) + ") Or (" +
                   eqOrNull("PartID1", p2) + " And " + eqOrNull("PartID2", p1) + "))";
        }};
    // Shared by team matches and games: sub-competition, round and match number give the place.
    // Two target rows can share a place, which copyTable sorts out by their OnlyFor flags.
    auto matchFilter = [this](const Row& r) {
        return eqOrNull("SubCompID", mapId(SubCompetitions, r.value("SubCompID"))) + " And " +
               eqOrNull("Round", r.value("Round")) + " And " + eqOrNull("MatchNum", r.value("MatchNum"));
    };
    rules << Rule{TeamMatches,
                  "TeamMatches",
                  Mode::Match,
                  {"Printed", "OnlyForTourney", "OnlyForClickTT"},
                  {"WinnerMatchID", "LooserMatchID"},
                  {{"SubCompID", SubCompetitions},
                   {"RefID1", CompTeams},
                   {"RefID2", CompTeams},
                   {"TeamSelectionID1", TeamSelections},
                   {"TeamSelectionID2", TeamSelections}},
                  {"ResultWon", "ResultLost", "SetsWon", "SetsLost", "SetPtsWon", "SetPtsLost"},
                  matchFilter};
    // Two totals and seven sets of two values make 16 result fields; copyTable treats these
    // differently from the rest of a game.
    QStringList gameResults{"ResultWon", "ResultLost"};
    for (int i = 1; i <= 7; ++i)
        gameResults << QStringLiteral("Set%1Won").arg(i) << QStringLiteral("Set%1Lost").arg(i);
    // Has to follow TeamMatches, because TeamMatchID is translated through that table's map.
    rules << Rule{Games,
                  "Games",
                  Mode::Match,
                  {"Printed", "OnlyForTourney", "OnlyForClickTT"},
                  {"WinnerMatchID", "LooserMatchID"},
                  {{"SubCompID", SubCompetitions},
                   {"RefID1", CompPlayers},
                   {"RefID2", CompPlayers},
                   {"TeamMatchID", TeamMatches}},
                  gameResults,
                  matchFilter};
    return rules;
}

// Translates a source identifier into the target's. GetDstID answers 0 for an unknown one, which
// becomes null here, so a foreign number is not written into the target.
COleVariant CTourneyMerge::mapId(Table table, const COleVariant& id)
{
    if (id.IsNullOrEmpty())
        return COleVariant::Null();
    const long dst = m_maps[table].GetDstID(id.ToLong());
    return dst ? COleVariant(dst) : COleVariant::Null();
}

// Takes the source rows in order of ID, looks for a counterpart with the rule's filter, then
// updates it by the rule's mode or adds a new row. In both cases the pair of identifiers goes into
// the table's map, on which later rules and followUps depend.
void CTourneyMerge::copyTable(const Rule& rule)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    // The first free identifier is fetched once and counted up here: if it is 501, the added rows
    // get 501, 502 and so on.
    long next = 0;
    {
        CTableKeySet keys(m_pDoc, db, rule.name);
        keys.Open();
        next = keys.GetNextKeyID();
        keys.Close();
    }
    const QString from = QLatin1Char('[') + rule.name + QLatin1Char(']');
    CDaoRecordset src(m_pSrc);
    src.m_strSort = QStringLiteral("ID");
    src.Open(dbOpenDynaset, from);
    CLockedRecordset dst(db);
    dst.Open(dbOpenDynaset, from);

    QSet<QString> targetFields;
    QSet<QString> boolFields;
    for (int i = 0; i < dst.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        dst.GetFieldInfo(i, info);
        targetFields.insert(info.m_strName);
        if (info.m_nType == dbBoolean)
            boolFields.insert(info.m_strName);
    }
    // Only fields that both files have are copied, so tables with different columns can still be
    // merged. ID is left out because the target assigns its own.
    QStringList fields;
    for (int i = 0; i < src.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        src.GetFieldInfo(i, info);
        if (info.m_strName.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 &&
            !rule.notCopied.contains(info.m_strName) && targetFields.contains(info.m_strName))
            fields << info.m_strName;
    }
    QHash<QString, Table> mapOf;
    for (const auto& m : rule.mapped)
        mapOf.insert(m.first, m.second);

    auto set = [&](const QString& f, const COleVariant& v) {
        if (v.IsNullOrEmpty())
            dst.SetFieldValueNull(f);
        else
            dst.SetFieldValue(f, v);
    };

    for (; !src.IsEOF(); src.MoveNext()) {
        Row r;
        // The row keeps the source's own values, untranslated; filters and value() translate them
        // when needed. ID is fetched separately because it is not among the fields.
        r.insert(QStringLiteral("ID"), src.GetFieldValue(QStringLiteral("ID")));
        for (const QString& f : fields)
            r.insert(f, src.GetFieldValue(f));
        for (const QString& f : rule.notCopied)
            if (targetFields.contains(f))
                r.insert(f, src.GetFieldValue(f));
        auto value = [&](const QString& f) {
            const auto it = mapOf.constFind(f);
            return it == mapOf.constEnd() ? r.value(f) : mapId(it.value(), r.value(f));
        };

        // An empty filter text means that nothing identifies the row, such as a line-up without
        // players; it is then added without a search.
        const QString criteria = rule.filter ? rule.filter(r) : QString();
        bool found = !criteria.isEmpty() && dst.FindFirst(criteria);
        if (found && rule.table == Competitions) {
            // A first stage never matches a later stage of the same name.
            const QString name = r.value("Name").ToString();
            // True for a name with a stage text other than the preliminary round. Such a source
            // row accepts the first hit, while others walk on until the target name is a
            // preliminary round or has no stage text.
            const bool later = !name.contains(m_stageWord) && CClassNames::FindPosTourneyStageText(name) >= 0;
            while (found && !later) {
                const QString t = dst.GetFieldValue(QStringLiteral("Name")).ToString();
                if (t.contains(m_stageWord) || CClassNames::FindPosTourneyStageText(t) < 0)
                    break;
                found = dst.FindNext(criteria);
            }
        }
        bool sT = false, tT = false;
        if (found && rule.mode == Mode::Match) {
            sT = isTrue(r.value("OnlyForTourney"));
            const bool sC = isTrue(r.value("OnlyForClickTT"));
            tT = isTrue(dst.GetFieldValue(QStringLiteral("OnlyForTourney")));
            const bool tC = isTrue(dst.GetFieldValue(QStringLiteral("OnlyForClickTT")));
            // Flags agree on OnlyForTourney: the hit stands, unless neither row has it and only
            // the source is OnlyForClickTT. That row is then added beside the target's.
            if (sT == tT) {
                if (!sT && sC && !tC)
                    found = false;
            } else if (sC != tC) {
                // Both flags differ, so the hit is the other half of a split match. A source row
                // with only OnlyForTourney that meets one with only OnlyForClickTT tries the next
                // row at the same place; if there is none, it is added. tT must then follow the
                // new row, since it protects results below.
                found = dst.FindNext(criteria);
                if (found)
                    tT = isTrue(dst.GetFieldValue(QStringLiteral("OnlyForTourney")));
            }
        }

        long dstId = 0;
        if (found) {
            // The source leads if only it has a status, or if the target has 2 and the source 1.
            // In other cases, equal values included, the target's own fields stay.
            bool sourceWins = false;
            if (rule.mode == Mode::Status) {
                const COleVariant ts = dst.GetFieldValue(QStringLiteral("Status"));
                const COleVariant ss = r.value("Status");
                sourceWins = (ts.IsNullOrEmpty() && !ss.IsNullOrEmpty()) ||
                             (!ts.IsNullOrEmpty() && ts.ToLong() == 2 && !ss.IsNullOrEmpty() && ss.ToLong() == 1);
            }
            dstId = dst.GetFieldValue(QStringLiteral("ID")).ToLong();
            dst.Edit();
            for (const QString& f : fields) {
                const COleVariant v = value(f);
                // With Paid true in the target, a false from the source is ignored. With Paid
                // false there, the code goes on to the mode, and WriteNonNull takes over the
                // source's true.
                if (rule.keepTrue.contains(f) && (isTrue(dst.GetFieldValue(f)) || rule.mode == Mode::FillNull)) {
                    if (!isTrue(dst.GetFieldValue(f)) && !v.IsNullOrEmpty())  // classes: true in either file
                        set(f, v);
                    continue;  // a true flag stays; else the table's rule (the status rule) decides
                }
                switch (rule.mode) {
                case Mode::FillNull:
                    if (!v.IsNullOrEmpty() && dst.GetFieldValue(f).IsNullOrEmpty())
                        set(f, v);
                    break;
                case Mode::WriteNonNull:
                    if (!v.IsNullOrEmpty())
                        set(f, v);
                    break;
                case Mode::Status:
                    // Translated references are written even when the target leads, provided the
                    // source has one that could be translated.
                    if (!v.IsNullOrEmpty() && (sourceWins || mapOf.contains(f)))
                        set(f, v);
                    break;
                case Mode::Match:
                    // Results of a target row marked OnlyForTourney are kept. A source row so
                    // marked replaces them completely, writing its empty fields too, so that no
                    // old set remains beside the new result. Otherwise just filled source fields
                    // are written.
                    if (rule.results.contains(f)) {
                        if (tT)
                            break;
                        if (sT)
                            set(f, v);
                        else if (!v.IsNullOrEmpty())
                            set(f, v);
                    } else if (!v.IsNullOrEmpty()) {
                        set(f, v);
                    }
                    break;
                }
            }
            dst.Update();
        } else {
            dst.AddNew();
            // The number is used up only for added rows; matched ones keep theirs.
            dstId = next++;
            dst.SetFieldValue(QStringLiteral("ID"), COleVariant(dstId));
            for (const QString& f : fields) {
                const COleVariant v = value(f);
                // Empty values are written as null, except for yes/no fields, which are left at
                // what the new row starts with.
                if (!v.IsNullOrEmpty() || !boolFields.contains(f))
                    set(f, v);
            }
            // Comes after the loop because it replaces the name just set. The class is passed
            // translated, as the search for taken names runs in the target.
            if (rule.table == Teams && fields.contains(QStringLiteral("Name")))
                set(QStringLiteral("Name"), COleVariant(freeTeamName(value(QStringLiteral("Name")).ToString(),
                                                                     value(QStringLiteral("ClassID")))));
            dst.Update();
        }
        // Several source rows may lead to the same target row; their references then meet there.
        m_maps[rule.table].Add(r.value("ID").ToLong(), dstId);
    }
}

// Finds a name that no team of the same class has yet in the target. Names may repeat across
// classes, and teams without a class form a group of their own, compared as class 0. An empty name
// is left empty.
QString CTourneyMerge::freeTeamName(const QString& name, const COleVariant& classId)
{
    if (name.isEmpty())
        return name;
    zor::dao::Statement taken = m_pDoc->GetDatabase()->GetConnection().Prepare(
        QStringLiteral("SELECT 1 FROM Teams WHERE Name = ?1 AND IFNULL(ClassID, 0) = ?2"));
    const qint64 cls = classId.IsNullOrEmpty() ? 0 : classId.ToInt64();
    return zor::names::FirstFreeName(name, [&](const QString& candidate) {
        // One prepared statement serves the candidates in turn, so it has to be reset before new
        // values are bound. A row found means that the name is taken.
        taken.Reset();
        taken.BindText(1, candidate);
        taken.BindInt64(2, cls);
        return taken.Step();
    });
}

// Second pass over a table whose rows are already mapped. The map of rows finds the target row,
// the map beside each field translates the reference: if source row 4 points to 9 and the map
// holds 4 to 14 and 9 to 19, row 14 gets 19. References that cannot be translated do not clear
// anything. Without overwrite, filled target fields stay.
void CTourneyMerge::fillReferences(const QString& table, Table rows, const QList<QPair<QString, Table>>& refs,
                                   bool overwrite)
{
    const QString from = QLatin1Char('[') + table + QLatin1Char(']');
    CDaoRecordset src(m_pSrc);
    src.m_strSort = QStringLiteral("ID");
    src.Open(dbOpenDynaset, from);
    CLockedRecordset dst(m_pDoc->GetDatabase());
    dst.Open(dbOpenDynaset, from);
    for (; !src.IsEOF(); src.MoveNext()) {
        QList<QPair<QString, COleVariant>> changes;
        for (const auto& ref : refs) {
            const COleVariant v = mapId(ref.second, src.GetFieldValue(ref.first));
            if (!v.IsNullOrEmpty())
                changes << qMakePair(ref.first, v);
        }
        if (changes.isEmpty())
            continue;
        const long id = m_maps[rows].GetDstID(src.GetFieldValue(QStringLiteral("ID")).ToLong());
        // A row without a counterpart is passed over instead of being added; adding is copyTable's
        // task.
        if (!id || !dst.FindFirst(eq(QStringLiteral("ID"), id)))
            continue;
        bool editing = false;
        for (const auto& c : changes) {
            if (!overwrite && !dst.GetFieldValue(c.first).IsNullOrEmpty())
                continue;
            // Edit starts with the first field that really changes, so untouched rows are neither
            // edited nor updated.
            if (!editing) {
                dst.Edit();
                editing = true;
            }
            dst.SetFieldValue(c.first, c.second);
        }
        if (editing)
            dst.Update();
    }
}

// Fills the references copyTable had to leave out, once the table they point into is mapped.
// Tables without such references fall through to the default.
void CTourneyMerge::followUps(Table table)
{
    switch (table) {
    case Competitions: {
        fillReferences(QStringLiteral("Competitions"), Competitions, {{QStringLiteral("NextCompID"), Competitions}},
                       false);
        // The loser list: every identifier mapped, those without a counterpart left out.
        CDaoRecordset src(m_pSrc);
        src.m_strSort = QStringLiteral("ID");
        src.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        CLockedRecordset dst(m_pDoc->GetDatabase());
        dst.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        for (; !src.IsEOF(); src.MoveNext()) {
            const QString list = src.GetFieldValue(QStringLiteral("LooserCompIDList")).ToString();
            if (list.isEmpty())
                continue;
            const long id = m_maps[Competitions].GetDstID(src.GetFieldValue(QStringLiteral("ID")).ToLong());
            // A list already present in the target stays as a whole; the two lists are not joined.
            if (!id || !dst.FindFirst(eq(QStringLiteral("ID"), id)) ||
                !dst.GetFieldValue(QStringLiteral("LooserCompIDList")).ToString().isEmpty())
                continue;
            QString mappedList;
            // With 3 mapped to 13, 9 to 19 and 7 unknown, "3;7;9" becomes "13;19;". If nothing can
            // be translated, the field is not touched.
            for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const long to = m_maps[Competitions].GetDstID(item.trimmed().toLong());
                if (to)
                    mappedList += QString::number(to) + QLatin1Char(';');
            }
            if (mappedList.isEmpty())
                continue;
            dst.Edit();
            dst.SetFieldValue(QStringLiteral("LooserCompIDList"), COleVariant(mappedList));
            dst.Update();
        }
        break;
    }
    case SubCompetitions:
        fillReferences(QStringLiteral("SubCompetitions"), SubCompetitions,
                       {{QStringLiteral("RefSubCompID"), SubCompetitions}}, false);
        break;
    // The only case that overwrites: like the other person fields, a partner given by the second
    // file replaces the first file's.
    case Persons:
        fillReferences(QStringLiteral("Persons"), Persons,
                       {{QStringLiteral("DoublePartnerID"), Persons}, {QStringLiteral("MixedPartnerID"), Persons}},
                       true);
        break;
    // Writes into Teams, not into the line-ups: the two tables refer to each other, so the teams
    // had to be copied first and get their line-up now.
    case TeamSelections:
        fillReferences(QStringLiteral("Teams"), Teams, {{QStringLiteral("TeamSelectionID"), TeamSelections}}, false);
        break;
    // A match names the matches its winner and loser go on to, which lie in the same table; hence
    // the same map for both the rows and the references.
    case TeamMatches:
    case Games:
        fillReferences(table == Games ? QStringLiteral("Games") : QStringLiteral("TeamMatches"), table,
                       {{QStringLiteral("WinnerMatchID"), table}, {QStringLiteral("LooserMatchID"), table}}, false);
        break;
    default: break;
    }
}

// Returns 0 on each cancel, refusal or failure. On success the merged target stays open as the
// document. Both sources are compared before a target is asked for, so nothing is written for
// files that do not belong together.
int CTourneyMerge::MergeFiles(const QString& first, QString& lastFolder,
                              const std::function<std::shared_ptr<CDaoDatabase>(const QString&)>& openSource)
{
    const QString ext = extensionOf(first);
    QString second;
    if (!askFile(true, zor::FormatString(IDS_MERGE_SOURCE_TITLE, 2), lastFolder, second))
        return 0;
    if (zor::IsSameFile(first, second)) {
        AfxMessageBox(IDS_MERGE_SAME_SOURCES, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    lastFolder = QFileInfo(second).absolutePath();
    if (extensionOf(second) != ext) {
        AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, extensionOf(second)), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The second source is only read: another program or window may hold it.

    // Both sources must hold the same tournament.
    bool compatible = false;
    // The first source is opened as the document just for the comparison and closed again below,
    // whatever the outcome.
    if (m_pDoc->OpenDatabase(first)) {
        if (const std::shared_ptr<CDaoDatabase> src = openSource(second)) {
            try {
                compatible = CheckCompatible(m_pDoc->GetDatabase(), src.get());
            } catch (const CDaoException& e) {
                DisplayDaoException(&e);
            }
            // Stands after the catch, so the second source is closed even if the comparison failed
            // with an exception.
            src->Close();
        }
    }
    m_pDoc->CloseDatabase();
    if (!compatible)
        return 0;

    QString target;
    if (!askFile(false, zor::LoadString(IDS_MERGE_TARGET_TITLE), lastFolder, target))
        return 0;
    // The target is overwritten by the first source; choosing the second one would destroy its
    // data before it is read.
    if (zor::IsSameFile(target, first) || zor::IsSameFile(target, second)) {
        AfxMessageBox(IDS_MERGE_TARGET_IS_SOURCE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    lastFolder = QFileInfo(target).absolutePath();
    if (extensionOf(target) != ext) {
        AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, extensionOf(target)), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The copy of the first source would replace the file under the program that holds it.
    if (refuseHeld(target))
        return 0;

    m_pDoc->SetTitle(QFileInfo(target).fileName());
    unsigned long error = 0;
    bool copied = false;
    {
        zor::WaitCursor wait;
        copied = CopyTourneyFile(first, target, &error);
    }
    if (!copied) {
        DisplayLastError(error);
        return 0;
    }
    zor::IUiPort& ui = zor::UiPort();
    ui.SetMainWindowTitle(ui.MainWindowTitle() + QStringLiteral(" - ") + QFileInfo(target).fileName());
    // From here on the document works on the copy, so the merge does not change the first source.
    if (!m_pDoc->OpenDatabase(target))
        return 0;
    const std::shared_ptr<CDaoDatabase> src = openSource(second);
    if (!src) {
        // The database is closed before its file is removed. The copy holds just the first
        // source's data at this point and would pass for a merged file.
        m_pDoc->CloseDatabase();
        QFile::remove(target);
        return 0;
    }
    int result = 0;
    {
        zor::WaitCursor wait;
        result = CopyTourneyData(src.get());
    }
    // The source is closed before the result is judged, so both outcomes leave it closed.
    src->Close();
    if (!result) {
        m_pDoc->CloseDatabase();
        QFile::remove(target);
    }
    return result;
}
