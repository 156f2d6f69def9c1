/*
 * Turns the confirmed rows of the split dialog into class and competition records and has the
 * match administration distribute the contents among them. SplitCompetitionCommand asks the dialog
 * and calls Run, which opens the transaction, lets prepare write the records and then passes the
 * collected target identifiers to CMatchesAdminEx. The row index ties everything together: names,
 * classes, limits, class identifiers and m_targets all follow the same order. Classes must be
 * written before competitions, because each competition stores the identifier of its class.
 */
#include "assistant/CompSplit.h"

#include "competitions/classes/ClassCellRules.h"
#include "progress/MatchesAdminEx.h"

#include "stringids/split.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/WriteRefusal.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "foundation/names/ClassGroups.h"

#include <stdexcept>

namespace assistant {

namespace {

const QString kCompSplitClasses = QStringLiteral("[Classes]");
const QString kCompSplitComps = QStringLiteral("[Competitions]");

// Null and an empty text come out the same, so callers can compare names without testing for Null
// first.
QString compSplitName(const COleVariant& v)
{
    return v.IsNull() ? QString() : v.ToString();
}

// The identifier of the record of that name (compared here: names are the user's text); 0 when none.
long compSplitFind(CDaoDatabase* db, const QString& table, const QString& name)
{
    CDaoRecordset rs(db);
    // Sorting by ID makes the result definite when several records share a name: the lowest
    // identifier wins.
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(dbOpenDynaset, table);
    for (; !rs.IsEOF(); rs.MoveNext())
        if (compSplitName(rs.GetFieldValue(QStringLiteral("Name"))).compare(name, Qt::CaseInsensitive) == 0)
            return rs.GetFieldValue(QStringLiteral("ID")).ToLong();
    return 0;
}

// Opens the record with the identifier for editing, or adds a new one with
// the next identifier of the set's table (kept in id).
void compSplitEditOrAdd(CDaoRecordset& rs, CZorSet& keys, const QString& table, long& id)
{
    // An id of 0 asks for a new record. The set is opened only so that GetNextKeyID can be called;
    // the key goes back through id, and the caller uses it as the reference to the new record.
    if (!id) {
        keys.m_strFilter = QStringLiteral("ID = 0");
        keys.Open();
        id = keys.GetNextKeyID();
    }
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open(dbOpenDynaset, table);
    // A freshly drawn key finds no record and leads to AddNew. Either way the recordset is left in
    // the middle of an edit, and nothing is stored until the caller calls Update.
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(id));
    } else {
        rs.Edit();
    }
}

// Text that is no date, an empty cell included, becomes Null, which removes the limit from the
// record.
COleVariant compSplitDate(const QString& text)
{
    const std::optional<double> d = classview::ParseDateCell(text);
    return d ? COleVariant(COleDateTime(*d)) : COleVariant::Null();
}

// "1500" is stored as the number 1500; an empty cell or "abc" becomes Null, meaning no limit.
COleVariant compSplitTTR(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? COleVariant(short(v)) : COleVariant::Null();
}

}  // namespace

CCompSplit::CCompSplit(CZorDoc& doc) : m_doc(doc)
{}

// A classID of 0 refuses any existing competition, since a class still to be made cannot own one
// yet.
bool CCompSplit::MayTakeOver(CDaoDatabase* db, long compID, long classID)
{
    CDaoRecordset comp(db);
    comp.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    comp.Open(dbOpenDynaset, kCompSplitComps);
    // No record under this identifier means there is nothing that could be taken over wrongly.
    if (comp.IsEOF())
        return true;
    return comp.GetFieldValue(QStringLiteral("Status")).IsNullOrEmpty() && classID != 0 &&
           comp.GetFieldValue(QStringLiteral("ClassID")).ToLong() == classID;
}

// Uses the same search as prepare, so the dialog's check and the later write agree on which record
// a name means.
long CCompSplit::FindByName(CDaoDatabase* db, bool classes, const QString& name)
{
    return compSplitFind(db, classes ? kCompSplitClasses : kCompSplitComps, name);
}

// Must run inside the transaction of Run: a false result can come after records have already been
// changed, and only the rollback undoes them.
bool CCompSplit::prepare(long compID, const CompSplitRequest& answer)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CDaoRecordset comp(db);
    comp.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    comp.Open(dbOpenDynaset, kCompSplitComps);
    if (comp.IsEOF())
        return false;
    // An empty oldName leaves the name alone. The comparison respects case, so a change of
    // capitals only is still written.
    if (!answer.oldName.isEmpty() && answer.oldName != compSplitName(comp.GetFieldValue(QStringLiteral("Name")))) {
        comp.Edit();
        comp.SetFieldValue(QStringLiteral("Name"), COleVariant(answer.oldName));
        comp.SetFieldValue(QStringLiteral("CommonName"), COleVariant(answer.oldName));
        comp.Update();
    }
    // These values are read once and given to each target below, so the new competitions are
    // played like the old one.
    const COleVariant compType = comp.GetFieldValue(QStringLiteral("CompType"));
    const COleVariant playMode = comp.GetFieldValue(QStringLiteral("PlayMode"));
    const COleVariant teamSystem = comp.GetFieldValue(QStringLiteral("TeamPlaySystem"));
    const COleVariant winSets = comp.GetFieldValue(QStringLiteral("WinSets"));
    const COleVariant startDate = comp.GetFieldValue(QStringLiteral("StartDate"));
    const COleVariant endTime = comp.GetFieldValue(QStringLiteral("EndTime"));
    const COleVariant compSex = comp.GetFieldValue(QStringLiteral("Sex"));
    const long classID = comp.GetFieldValue(QStringLiteral("ClassID")).ToLong();

    CDaoRecordset old(db);
    old.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    old.Open(dbOpenDynaset, kCompSplitClasses);
    if (old.IsEOF())
        return false;
    if (!answer.oldClass.isEmpty() && answer.oldClass != compSplitName(old.GetFieldValue(QStringLiteral("Name")))) {
        // The search ignores case and may return the class itself. That is allowed, so "u15" can
        // become "U15"; any other identifier means the name is taken.
        const long named = compSplitFind(db, kCompSplitClasses, answer.oldClass);
        if (named != 0 && named != classID)
            return false;  // renamed to the name of another class
        old.Edit();
        old.SetFieldValue(QStringLiteral("Name"), COleVariant(answer.oldClass));
        old.Update();
    }
    const int group = old.GetFieldValue(QStringLiteral("GroupCode")).ToLong();
    // These fields pass unchanged from the old class to each row's class, overwriting what a class
    // that already exists held there.
    const QStringList copied{QStringLiteral("SingleCompetition"), QStringLiteral("DoubleCompetition"),
                             QStringLiteral("MixedCompetition"), QStringLiteral("Sex")};
    QList<COleVariant> copiedValues;
    for (const QString& f : copied)
        copiedValues << old.GetFieldValue(f);

    QList<long> classIDs;
    for (qsizetype r = 0; r < answer.classes.size(); ++r) {
        const QString name = answer.classes[r];
        // Searching anew for each row also finds a class added for an earlier row, so a repeated
        // name leads to the same record instead of a second one.
        long id = compSplitFind(db, kCompSplitClasses, name);
        CDaoRecordset cls(db);
        CClassesSet keys(&m_doc, db);
        compSplitEditOrAdd(cls, keys, kCompSplitClasses, id);
        cls.SetFieldValue(QStringLiteral("Name"), COleVariant(name));
        int age = 0;
        // GetStage also reports an age through its last argument. It stays 0 when none is set, and
        // is then stored as Null.
        const int stage = CClassGroups::GetStage(name, group, &age);
        cls.SetFieldValue(QStringLiteral("GroupCode"), COleVariant(short(group)));
        cls.SetFieldValue(QStringLiteral("Stage"), COleVariant(short(stage)));
        cls.SetFieldValue(QStringLiteral("Age"), age > 0 ? COleVariant(short(age)) : COleVariant::Null());
        for (int f = 0; f < copied.size(); ++f)
            cls.SetFieldValue(copied[f], copiedValues[f]);
        // Run compares only the sizes of names and classes. value() gives an empty text when a
        // limit list is shorter, which ends as Null.
        const QString low = answer.lows.value(r), high = answer.highs.value(r);
        if (answer.byTTR) {
            cls.SetFieldValue(QStringLiteral("TTRMin"), compSplitTTR(low));
            cls.SetFieldValue(QStringLiteral("TTRMax"), compSplitTTR(high));
            // The dialog delivers one kind of limit. The other kind is derived from the class name
            // only when both of its fields are empty; a single existing value, say only an
            // UpperDate, keeps both as they are.
            if (cls.GetFieldValue(QStringLiteral("LowerDate")).IsNullOrEmpty() &&
                cls.GetFieldValue(QStringLiteral("UpperDate")).IsNullOrEmpty()) {
                QString lower, upper;
                m_doc.SetAgeLimits(name, group, lower, upper);
                if (!lower.isEmpty())
                    cls.SetFieldValue(QStringLiteral("LowerDate"), compSplitDate(lower));
                if (!upper.isEmpty())
                    cls.SetFieldValue(QStringLiteral("UpperDate"), compSplitDate(upper));
            }
        } else {
            cls.SetFieldValue(QStringLiteral("LowerDate"), compSplitDate(low));
            cls.SetFieldValue(QStringLiteral("UpperDate"), compSplitDate(high));
            // The same rule the other way round: existing TTR limits stay, and missing ones come
            // from the name. An empty result is stored as Null.
            if (cls.GetFieldValue(QStringLiteral("TTRMin")).IsNullOrEmpty() &&
                cls.GetFieldValue(QStringLiteral("TTRMax")).IsNullOrEmpty()) {
                QString min, max;
                CClassGroups::SetTTRLimits(name, min, max);
                cls.SetFieldValue(QStringLiteral("TTRMin"), compSplitTTR(min));
                cls.SetFieldValue(QStringLiteral("TTRMax"), compSplitTTR(max));
            }
        }
        cls.Update();
        // Appended once per row, so classIDs[r] is the class of answer.names[r] in the next loop.
        classIDs << id;
    }

    m_targets.clear();
    for (qsizetype r = 0; r < answer.names.size(); ++r) {
        const QString name = answer.names[r];
        // A competition of that name is taken over; one that began, or of another class, is not
        // (its games and entries would lose their play mode or class): checked again here, in the
        // transaction, as the dialog checked it.
        long id = compSplitFind(db, kCompSplitComps, name);
        if (id != 0 && !CCompSplit::MayTakeOver(db, id, classIDs.value(r)))
            return false;
        // Noted before the call below, which replaces an id of 0 with the new key.
        const bool added = id == 0;
        CDaoRecordset target(db);
        CCompetitionsSet keys(&m_doc, db);
        compSplitEditOrAdd(target, keys, kCompSplitComps, id);
        // Only a new competition gets name, dates and sex. One that is taken over keeps its own
        // and receives just the class and the playing rules below.
        if (added) {
            target.SetFieldValue(QStringLiteral("Name"), COleVariant(name));
            target.SetFieldValue(QStringLiteral("CommonName"), COleVariant(name));
            target.SetFieldValue(QStringLiteral("StartDate"), startDate);
            target.SetFieldValue(QStringLiteral("EndTime"), endTime);
            target.SetFieldValue(QStringLiteral("Sex"), compSex);
        }
        target.SetFieldValue(QStringLiteral("ClassID"), COleVariant(classIDs.value(r)));
        target.SetFieldValue(QStringLiteral("CompType"), compType);
        target.SetFieldValue(QStringLiteral("PlayMode"), playMode);
        target.SetFieldValue(QStringLiteral("WinSets"), winSets);
        // A team play system is kept only for the team type; for the others the field is emptied.
        target.SetFieldValue(QStringLiteral("TeamPlaySystem"),
                             compType.ToLong() == COMP_TYPE_TEAM ? teamSystem : COleVariant::Null());
        target.Update();
        m_targets << id;
    }
    return true;
}

CCompSplit::Outcome CCompSplit::Run(long compID, const CompSplitRequest& answer)
{
    // Names and classes are paired by index, so lists of different length cannot be worked off,
    // and without rows there is nothing to split into.
    if (answer.names.isEmpty() || answer.names.size() != answer.classes.size())
        return Outcome::Failed;
    try {
        // Each return or exception before Commit destroys this object uncommitted, which takes
        // back the writes of prepare as well.
        CDaoTransaction trans(m_doc.GetDatabase());
        if (!prepare(compID, answer))
            return Outcome::Failed;
        switch (CMatchesAdminEx(&m_doc).SplitCompetition(compID, answer.byTTR, m_targets)) {
        case CMatchesAdminEx::SplitOutcome::Split: break;
        case CMatchesAdminEx::SplitOutcome::NobodyFitted: return Outcome::NobodyFitted;
        case CMatchesAdminEx::SplitOutcome::Refused: return Outcome::Failed;
        }
        // Reached only after a successful distribution; the other outcomes have returned without
        // announcing anything.
        m_doc.AnnounceChange(hint::Classes | hint::Competitions | hint::Participants | hint::CompParticipants);
        trans.Commit();
    } catch (const CDaoException& e) {
        // The file's own refusal names the record: the command's dispatch shows it, once.
        if (zor::dao::WriteRefusalOf(e))
            throw;
        return Outcome::Failed;
    } catch (const std::exception&) {  // the transaction is rolled back
        return Outcome::Failed;
    }
    return Outcome::Split;
}

// Returns false for a missing selection, a team tournament, a cancelled dialog and a failed split
// alike. Callers learn only whether a split took place.
bool SplitCompetitionCommand(CZorDoc& doc, long compID, const QString& compName, CViewBase* sender)
{
    if (compID <= 0)
        return false;
    if (doc.GetTourneyKind() == TOURNEY_KIND_TEAM) {
        AfxMessageBox(IDS_SPLIT_COMP_TEAM, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CompSplitRequest request;
    request.doc = &doc;
    request.compID = compID;
    if (zor::AskDialog(request) != IDOK)
        return false;
    // Declared outside the block so that the held updates and the wait cursor have ended before a
    // message box opens.
    CCompSplit::Outcome outcome;
    {
        // The split announces itself; the view that asked for it refreshes itself.
        CUpdatesHeld held(&doc, sender);
        zor::WaitCursor wait;
        outcome = CCompSplit(doc).Run(compID, request);
    }
    // No box here, as the match administration has already told the user.
    if (outcome == CCompSplit::Outcome::NobodyFitted)
        return false;
    if (outcome == CCompSplit::Outcome::Failed) {
        AfxMessageBox(zor::FormatString(IDS_SPLIT_COMP_FAILED, compName), MB_OK | MB_ICONSTOP);
        return false;
    }
    AfxMessageBox(zor::FormatString(IDS_SPLIT_COMP_DONE, compName), MB_OK | MB_ICONINFORMATION);
    return true;
}

}  // namespace assistant
