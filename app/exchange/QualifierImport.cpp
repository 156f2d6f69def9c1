/*
 * Imports a delimited list of placed players in two steps: plan reads the lines into a
 * QualifierPlan and asks the questions, then write applies the planned rows in one transaction.
 * The plan names stored records by their identifier and records still to be added by a negative
 * position, so the reading itself changes nothing. Run wraps both steps in the import command and
 * reads the list again when the database has changed in between, while Import calls them directly.
 * Notes start afresh with each reading, but the answers last until the next Run or Import.
 */
#include "QualifierImport.h"

#include "foundation/vocab/UpdateHints.h"
#include "ExchangeHost.h"
#include "ImportCommand.h"

#include "QualifierRecord.h"
#include "TextLines.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoException.h"
#include "dao/FileStamp.h"
#include "dao/JetSql.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "ole/OleDateTime.h"
#include "runtime/SystemErrors.h"
#include "strings/Collation.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "foundation/names/ClassNames.h"

#include <QFile>

#include <map>

namespace {

// Gives, for example, Name = 'Ulm'. Only the value goes through CriteriaText; the field is
// inserted as it stands and must be a plain column name.
QString qualifierCriteria(const char* field, const QString& value)
{
    return QString::fromLatin1(field) + QStringLiteral(" = '") + zor::dao::CriteriaText(value) + QLatin1Char('\'');
}

// Used against records that are only planned: they are in no table yet, so FindFirst cannot find
// them.
bool sameText(const QString& a, const QString& b)
{
    return zor::CollateNoCase(a, b) == 0;
}

// The stored record id in edit mode, or (id 0 or less) a new one with the
// next identifier that fill sets up; the record's identifier. The set is not
// editing when the stored record is gone or locked.
template <class Set, class Fill> long qualifierEditOrAdd(Set& set, long id, Fill fill)
{
    // For a stored record fill is not called, so its identifying values stay and only what the
    // caller sets afterwards changes.
    if (id > 0) {
        if (set.FindFirst(QStringLiteral("ID = %1").arg(id)))
            set.Edit();
        // The id comes back even when no record was found, so callers must test IsEditing before
        // they set fields.
        return id;
    }
    id = set.GetNextKeyID();
    set.AddNew();
    set.m_ID = id;
    fill();
    return id;
}

}  // namespace

// What reading a qualifier list found: per placed player the club, person and
// entry to change (stored identifiers) or to add (-(n + 1) for the n-th new
// club or person), with the values to write.
struct QualifierPlan
{
    struct NewClub
    {
        QString name, region, district;
    };
    struct NewPerson
    {
        QString last, first;
        long classId = 0;
    };
    struct Row
    {
        int line = 0;
        long place = 0;
        long classId = 0;
        // Above 0 a stored identifier, below 0 a planned record: -1 is clubs[0], -3 is clubs[2]. 0
        // means not settled yet, which planClub has ended by the time the row joins the plan.
        // personRef works the same way with persons.
        long clubRef = 0;
        QString city, federation, clubNum, shortName;  // empty: left as stored (city always set)
        long personRef = 0;
        int sex = -1;  // -1: left as stored
        bool hasBirth = false;
        COleDateTime birth;
        bool setTextField = false;
        QString textField, organizer;
        long compId = 0;   // the class's first-stage singles; 0: no entry
        long entryId = 0;  // the stored entry; 0: one to add (or added by an earlier row)
    };

    // Run compares this with the database's state before writing, to learn whether the plan still
    // fits.
    zor::dao::FileStamp stamp;  // the file before reading
    QList<NewClub> clubs;
    QList<NewPerson> persons;
    QList<Row> rows;
};

CQualifierImport::CQualifierImport(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host)
{}

int CQualifierImport::Run(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet)
{
    CImportCommand command(m_pDoc, m_host, CImportCommand::Backup::None);
    // The notes go into the command's own list here, so write must not show them as well; the
    // setting is put back after the command.
    const bool showNotes = m_bShowNotes;
    m_bShowNotes = false;
    // Cleared once before the command and not in plan, so a second reading inside the command does
    // not ask the same questions again.
    m_answers.clear();
    std::shared_ptr<QualifierPlan> planned;
    const int result = command.Run(
        [&](QStringList&) {
            planned = plan(path, qualified, clubList, ruleSet);
            return planned ? 1 : 0;
        },
        [&](QStringList& notes) {
            // Another instance committed since the list was read: read it again, now under the lock.
            if (!planned || !zor::dao::FileStamp::Of(m_pDoc->GetDatabase()).SameCommits(planned->stamp))
                planned = plan(path, qualified, clubList, ruleSet);
            const int imported = planned ? write(*planned) : 0;
            // A plan is used for one completed write only; if this step is called once more, it
            // finds none and reads the list again.
            planned.reset();
            notes << m_notes;
            return imported;
        });
    m_bShowNotes = showNotes;
    return result;
}

int CQualifierImport::DefaultQualifiedCount(const CZorDocument* doc)
{
    // Level 4 gives 1 qualified player per list, level 3 or lower gives 4.
    return doc->GetMiniChampLevel() > 3 ? 1 : 4;
}

void CQualifierImport::note(int line, const QString& text)
{
    m_notes << zor::FormatString(IDS_IMPORT_NOTE_LINE, line, text);
}

int CQualifierImport::ask(int line, const QString& text)
{
    // The line number is enough as key because both callers in planLine return right after their
    // question, so a line asks at most once per reading.
    if (const auto it = m_answers.constFind(line); it != m_answers.constEnd())
        return it.value();
    const int answer = AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OKCANCEL);
    m_answers.insert(line, answer);
    return answer;
}

QString CQualifierImport::fit(CZorSet& set, const char* field, const QString& text, int line)
{
    // The limit comes from the column itself, and a size of 0 or less counts as unlimited. With a
    // size of 50, a text of 60 characters keeps its first 50 and the note shows both forms.
    CDaoFieldInfo info;
    set.GetFieldInfo(QString::fromLatin1(field), info);
    if (info.m_lSize > 0 && text.size() > info.m_lSize) {
        const QString cut = text.left(info.m_lSize);
        note(line, zor::FormatString(IDS_IMPORT_TEXT_CUT, text, int(info.m_lSize), cut));
        return cut;
    }
    return text;
}

int CQualifierImport::Import(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet)
{
    // Without the import command there is one reading and one write, and no check for commits in
    // between. 0 means that the reading or the writing failed.
    m_answers.clear();
    const std::shared_ptr<QualifierPlan> planned = plan(path, qualified, clubList, ruleSet);
    return planned ? write(*planned) : 0;
}

// The sets a reading of the list looks the rows up in, and what it found so far.
struct QualifierReading
{
    QualifierReading(CZorDocument* doc, CDaoDatabase* db)
        : persons(doc, db), clubs(doc, db), entries(doc, db), classes(doc, db), comps(doc, db)
    {}

    // Shared, because the plan outlives this object: plan returns it while the sets go with the
    // reading.
    std::shared_ptr<QualifierPlan> planned = std::make_shared<QualifierPlan>();
    CPersonsSet persons;
    CClubsSet clubs;
    CCompPlayersSet entries;
    CClassesSet classes;
    CCompetitionsSet comps;
};

// One line of the list as its steps read it.
struct QualifierLine
{
    // Not only the parsed line: completeFromClubList may overwrite field 18, the district, before
    // planClub reads it.
    QualifierRecord rec;
    QualifierPlan::Row row;
    QString clubNum;  // the list's, else the club list's
};

namespace {

// When field 1 holds this text and field 3 is filled, field 3 serves as a club name, both for the
// club list lookup and for deriving the town.
const QString kLocalLevel = QStringLiteral("Ortsentscheid");

// District and club number of the row from the federation's club list.
void completeFromClubList(QualifierRecord& rec, QString& clubNum, CTTClubList& clubList)
{
    // The first source that is filled decides: the club name in field 16, else the town in field
    // 13, else field 3. A club name that the list does not know does not fall back to the town.
    const QString clubName = rec.Get(16);
    if (!clubName.isEmpty()) {
        const int k = clubList.FindClub(clubName);
        if (k >= 0) {
            rec.Set(18, clubList.GetDistrict(k));
            // A number given in the imported list wins; the club list only fills a gap.
            if (clubNum.isEmpty())
                clubNum = clubList.GetClubNumStr(k);
        }
    } else if (rec.Get(3).isEmpty() || rec.Get(1) != kLocalLevel) {
        const QString town = rec.Get(13);
        if (!town.isEmpty()) {
            // FindCity gives a starting index, and the walk goes on only while the following
            // entries have the same town. The first of them whose region equals field 2 supplies
            // the values, so a town of that name in another region is passed over.
            for (int k = clubList.FindCity(town); k >= 0 && k < clubList.GetCount() && clubList.GetCityName(k) == town;
                 ++k) {
                if (clubList.GetRegion(k) == rec.Get(2)) {
                    rec.Set(18, clubList.GetDistrict(k));
                    if (clubNum.isEmpty())
                        clubNum = clubList.GetClubNumStr(k);
                    break;
                }
            }
        }
    } else {
        // Only the district is taken on this path; the club number stays as the list gave it.
        const int k = clubList.FindClub(rec.Get(3));
        if (k >= 0)
            rec.Set(18, clubList.GetDistrict(k));
    }
}

// The person's address as the text field holds it: street, town and the club lines.
QString addressOf(const QualifierRecord& rec)
{
    // Street "Hauptstr. 5", field 12 "89073" and town "Ulm" give "Hauptstr. 5", a line break and
    // "89073 Ulm". With only the town filled the result is the bare town, which planPersonValues
    // relies on.
    const QString crlf = QStringLiteral("\r\n");
    QString address = rec.Get(11);
    if (!rec.Get(12).isEmpty()) {
        if (!address.isEmpty())
            address += crlf;
        address += rec.Get(12) + QLatin1Char(' ');
    } else if (!address.isEmpty()) {
        address += crlf;
    }
    address += rec.Get(13);
    for (int f : {14, 15, 16}) {
        if (rec.Get(f).isEmpty())
            continue;
        if (!address.isEmpty())
            address += crlf;
        address += rec.Get(f);
    }
    return address;
}

}  // namespace

std::shared_ptr<QualifierPlan> CQualifierImport::plan(const QString& path, int qualified, CTTClubList* clubList,
                                                      const QString& ruleSet)
{
    // A second reading goes through every line again, so notes of the first one would otherwise
    // appear twice.
    m_notes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return nullptr;
    }
    // What a spreadsheet on Linux writes (UTF-8 without byte-order mark) as UTF-8, as the tables are read.
    const QStringList lines = zor::SplitLines(zor::DecodeDelimitedText(file.readAll()));
    file.close();

    CDaoDatabase* db = m_pDoc->GetDatabase();
    QualifierReading reading(m_pDoc, db);
    // Taken before the sets are opened: a commit by another instance during the reading then makes
    // the stamp differ, and Run reads again.
    reading.planned->stamp = zor::dao::FileStamp::Of(db);
    zor::UiPort().BeginWaitCursor();
    try {
        reading.persons.Open();
        reading.clubs.Open();
        reading.entries.Open();
        reading.classes.Open();
        reading.comps.Open();
        for (int i = 1; i < lines.size(); ++i) {
            if (!lines[i].isEmpty() && !planLine(reading, lines[i], i + 1, qualified, clubList, ruleSet))
                break;
        }
    } catch (const CDaoException& e) {
        // The wait cursor has to end on this path too, before the error is either passed on or
        // shown.
        zor::UiPort().EndWaitCursor();
        // Read again under the lock inside the import command: a lock rolls the command back, which runs it again.
        if (e.GetEngineError() == zor::dao::errLocked && db->InTransaction())
            throw;
        DisplayDaoException(&e);
        return nullptr;
    }
    zor::UiPort().EndWaitCursor();
    return reading.planned;
}

bool CQualifierImport::planLine(QualifierReading& r, const QString& line, int lineNo, int qualified,
                                CTTClubList* clubList, const QString& ruleSet)
{
    QualifierLine l;
    QualifierRecord& rec = l.rec;
    QualifierPlan::Row& row = l.row;
    const int fields = rec.Parse(line);
    // With qualified at 4, places 1 to 4 go on and 5 is passed over, as is a line whose place
    // yields 0. This comes before the field count, so a short line without a qualifying place
    // leaves no note.
    const long place = zor::LeadingDigitsValue(rec.Get(7));
    if (place == 0 || place > qualified)
        return true;
    if (fields < 9) {
        note(lineNo, zor::FormatString(IDS_IMPORT_TOO_FEW_FIELDS, fields));
        return true;
    }
    row.line = lineNo;
    row.place = place;
    // The names are cut before the lookup, because the table holds the cut form: searching with
    // the full text would miss a person stored by an earlier import and add a second one.
    const QString first = fit(r.persons, "PreName", rec.Get(8), lineNo);
    const QString last = fit(r.persons, "Name", rec.Get(9), lineNo);

    // The class of the age class text.
    const QString className = CClassNames::GetTTClassName(rec.Get(5));
    // Asked per line: OK passes the line over, "Abbrechen" ends the reading (the lines before it are imported).
    if (!r.classes.FindFirst(qualifierCriteria("Name", className)))
        return ask(lineNo, zor::FormatString(IDS_UNKNOWN_AGE_CLASS, last, first, rec.Get(5))) != IDCANCEL;
    row.classId = r.classes.m_ID;
    // The person: stored, else added by an earlier row, else new.
    const QString personFilter = qualifierCriteria("Name", last) + QStringLiteral(" And ") +
                                 qualifierCriteria("PreName", first) +
                                 QStringLiteral(" And ClassID = %1").arg(row.classId);
    if (r.persons.FindFirst(personFilter)) {
        row.personRef = r.persons.m_ID;
    } else {
        // The same person may stand on an earlier line without being stored yet. A match at index
        // 0 gives -1, so both rows lead to one new record.
        for (int k = 0; k < r.planned->persons.size() && !row.personRef; ++k) {
            const QualifierPlan::NewPerson& p = r.planned->persons[k];
            if (p.classId == row.classId && sameText(p.last, last) && sameText(p.first, first))
                row.personRef = -(k + 1);
        }
    }
    // Only a person who would be new is held back by a class that has started; stored persons, and
    // those planned by an earlier row, go on to be updated.
    if (!row.personRef && m_host.ClassStatus(row.classId, 0))
        return ask(lineNo, zor::FormatString(IDS_PLAYER_CLASS_STARTED, last, first, rec.Get(5))) != IDCANCEL;

    l.clubNum = rec.Get(17);
    // Has to run before planClub, which uses the district and club number completed here.
    if (clubList)
        completeFromClubList(rec, l.clubNum, *clubList);
    planClub(r, l, ruleSet);

    // The person's values.
    if (!row.personRef) {
        // Added only now that no check can pass the line over any more, so the plan holds no
        // person without a row. The size after adding gives the reference: the first new person
        // becomes -1.
        r.planned->persons << QualifierPlan::NewPerson{last, first, row.classId};
        row.personRef = -long(r.planned->persons.size());
    }
    planPersonValues(r, l);

    // The entry into the first-stage singles of the class.
    if (r.comps.FindFirst(QStringLiteral("ClassID = %1 And CompType = 0 And TourneyStage = 1").arg(row.classId))) {
        row.compId = r.comps.m_ID;
        // Only a stored person can have a stored entry. For a planned one entryId stays 0, and
        // write looks among the entries it has added itself.
        if (row.personRef > 0 &&
            r.entries.FindFirst(QStringLiteral("CompID = %1 And PartID1 = %2")
                                    .arg(QString::number(row.compId), QString::number(row.personRef))))
            row.entryId = r.entries.m_ID;
    }
    r.planned->rows << row;
    return true;
}

void CQualifierImport::planClub(QualifierReading& r, QualifierLine& l, const QString& ruleSet)
{
    const QualifierRecord& rec = l.rec;
    QualifierPlan::Row& row = l.row;
    const QString& clubNum = l.clubNum;
    const int lineNo = row.line;
    // The club record: the player's town; stored, else added by an earlier row, else new.
    QString m;
    // The town comes from field 13, else from the club name in field 16, else from field 3 of a
    // local list, else it is the text for unknown. A town or club name shorter than two characters
    // counts as missing.
    if (rec.Get(13).size() >= 2)
        m = rec.Get(13);
    else if (rec.Get(16).size() >= 2)
        m = CClubsSet::DetCityName(rec.Get(16));
    else if (rec.Get(3).isEmpty() || rec.Get(1) != kLocalLevel)
        m = zor::LoadString(IDS_UNKNOWN);
    else
        m = CClubsSet::DetCityName(rec.Get(3));
    m = fit(r.clubs, "Name", m, lineNo);
    const QString region = fit(r.clubs, "Region", rec.Get(2), lineNo);
    const QString district = fit(r.clubs, "District", rec.Get(18), lineNo);
    QString clubFilter = qualifierCriteria("Name", m) + QStringLiteral(" And ") + qualifierCriteria("Region", region);
    // Without a district, name and region alone decide and a club of any district matches. The
    // search through the planned clubs below follows the same rule.
    if (!district.isEmpty())
        clubFilter += QStringLiteral(" And ") + qualifierCriteria("District", district);
    if (r.clubs.FindFirst(clubFilter)) {
        row.clubRef = r.clubs.m_ID;
    } else {
        QList<QualifierPlan::NewClub>& added = r.planned->clubs;
        for (int k = 0; k < added.size() && !row.clubRef; ++k) {
            const QualifierPlan::NewClub& c = added[k];
            if (sameText(c.name, m) && sameText(c.region, region) &&
                (district.isEmpty() || sameText(c.district, district)))
                row.clubRef = -(k + 1);
        }
        if (!row.clubRef) {
            added << QualifierPlan::NewClub{m, region, district};
            row.clubRef = -long(added.size());
        }
    }
    // The text was already cut to the size of Name; City is a column of its own and may have
    // another limit.
    row.city = fit(r.clubs, "City", m, lineNo);
    if (!ruleSet.isEmpty())
        row.federation = fit(r.clubs, "Federation", ruleSet, lineNo);
    if (!clubNum.isEmpty())
        row.clubNum = fit(r.clubs, "ClubNum", clubNum, lineNo);
    if (!rec.Get(16).isEmpty())
        row.shortName = fit(r.clubs, "ShortName", rec.Get(16), lineNo);
}

void CQualifierImport::planPersonValues(QualifierReading& r, QualifierLine& l)
{
    const QualifierRecord& rec = l.rec;
    QualifierPlan::Row& row = l.row;
    const int lineNo = row.line;
    // Any other text leaves sex at -1, and write then keeps the stored value.
    if (rec.Get(6) == QLatin1String("m"))
        row.sex = 1;
    else if (rec.Get(6) == QLatin1String("w"))
        row.sex = 0;
    if (!rec.Get(10).isEmpty()) {
        COleDateTime date;
        // A date that cannot be read costs only the birth date: it leaves a note, and the rest of
        // the line is still imported.
        if (date.ParseDateTime(rec.Get(10), VAR_DATEVALUEONLY) && date.GetStatus() == COleDateTime::valid) {
            row.hasBirth = true;
            row.birth = date;
        } else {
            note(lineNo, zor::FormatString(IDS_IMPORT_BAD_DATE, rec.Get(10)));
        }
    }
    const QString address = addressOf(rec);
    // An address that is nothing but the town adds nothing to the club's city, so the stored text
    // field is left alone.
    if (address != rec.Get(13)) {
        row.setTextField = true;
        row.textField = fit(r.persons, "TextField", address, lineNo);
    }
    // Has no flag and no test for empty in write, so an empty field 3 clears a stored organizer.
    row.organizer = fit(r.persons, "Organizer", rec.Get(3), lineNo);
}

int CQualifierImport::write(const QualifierPlan& planned)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CPersonsSet persons(m_pDoc, db);
    CClubsSet clubs(m_pDoc, db);
    CCompPlayersSet entries(m_pDoc, db);
    zor::UiPort().BeginWaitCursor();
    try {
        CDaoTransaction trans(db);
        persons.Open();
        clubs.Open();
        entries.Open();
        // The records added so far, by their place in the plan.
        QList<long> clubIds(planned.clubs.size(), 0);
        // A slot stays 0 until its record is added, which makes qualifierEditOrAdd create it. If
        // the first row with reference -1 adds a person who gets identifier 57, slot 0 becomes 57
        // and later rows with -1 edit record 57.
        QList<long> personIds(planned.persons.size(), 0);
        std::map<std::pair<long, long>, long> addedEntries;  // (competition, person) -> entry
        for (const QualifierPlan::Row& row : planned.rows) {
            const int lineNo = row.line;
            // The club.
            long clubId = qualifierEditOrAdd(clubs, row.clubRef > 0 ? row.clubRef : clubIds[-row.clubRef - 1], [&] {
                // Runs only for a record being added, so clubRef is negative here and the index is
                // valid.
                const QualifierPlan::NewClub& c = planned.clubs[-row.clubRef - 1];
                // The town's name, also where another region has a club of it.
                clubs.m_Name = c.name;
                clubs.m_Region = c.region;
                if (!c.district.isEmpty())
                    clubs.m_District = c.district;
            });
            // Without its club record the whole line is dropped with a note, and the person and
            // entry stay untouched. The other rows still go on.
            if (!clubs.IsEditing()) {
                note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                continue;
            }
            clubId = clubs.m_ID;
            clubs.m_City = row.city;
            if (!row.federation.isEmpty())
                clubs.m_Federation = row.federation;
            if (!row.clubNum.isEmpty())
                clubs.m_ClubNum = row.clubNum;
            if (!row.shortName.isEmpty())
                clubs.m_ShortName = row.shortName;
            clubs.Update();
            if (row.clubRef < 0)
                clubIds[-row.clubRef - 1] = clubId;

            // The person.
            long personId =
                qualifierEditOrAdd(persons, row.personRef > 0 ? row.personRef : personIds[-row.personRef - 1], [&] {
                    const QualifierPlan::NewPerson& p = planned.persons[-row.personRef - 1];
                    persons.m_Name = p.last;
                    persons.m_PreName = p.first;
                    persons.m_ClassID = p.classId;
                });
            if (!persons.IsEditing()) {
                note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                continue;
            }
            if (clubId > 0)
                persons.m_ClubID = clubId;
            if (row.sex >= 0)
                persons.m_Sex = short(row.sex);
            // Set for every imported person, stored or new, whatever the list says otherwise.
            persons.m_Announced = 1;
            persons.m_PlaysSingle = 1;
            if (row.hasBirth)
                persons.m_BirthDate = row.birth;
            if (row.setTextField)
                persons.m_TextField = row.textField;
            persons.m_Organizer = row.organizer;
            persons.Update();
            personId = persons.m_ID;
            if (row.personRef < 0)
                personIds[-row.personRef - 1] = personId;

            // The entry into the first-stage singles of the class.
            if (!row.compId)
                continue;
            // Asked only after the person has been updated, since a new person has no identifier
            // or record before that.
            const QString name = m_host.PlayerName(personId);
            long entryId = row.entryId;
            if (!entryId) {
                // Catches a person who stands in the list twice: the second row edits the entry
                // added by the first instead of adding another for the same competition.
                const auto it = addedEntries.find({row.compId, personId});
                entryId = it == addedEntries.end() ? 0 : it->second;
            }
            entryId = qualifierEditOrAdd(entries, entryId, [&] {
                entries.m_PartID1 = personId;
                entries.m_CompID = row.compId;
            });
            if (!entries.IsEditing()) {
                note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                continue;
            }
            entries.m_Name = fit(entries, "Name", name, lineNo);
            // The place reached in the list is kept with the entry, so a repeated line overwrites
            // it with its own place.
            entries.m_PrevGroupRank = short(row.place);
            entries.Update();
            addedEntries[{row.compId, personId}] = entries.m_ID;
        }
        persons.Close();
        clubs.Close();
        entries.Close();
        m_pDoc->AnnounceChange(hint::Participants | hint::Clubs | hint::Classes);
        trans.Commit();
    } catch (const CDaoException& e) {
        // The local transaction object has left its scope when this handler runs, so the
        // InTransaction test below is about an enclosing transaction.
        zor::UiPort().EndWaitCursor();
        // Inside the import command a lock rolls the command back, which runs it again.
        if (e.GetEngineError() == zor::dao::errLocked && db->InTransaction())
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    zor::UiPort().EndWaitCursor();
    // Reached with the setting on only outside Run, which switches it off and passes the notes to
    // the command.
    if (m_bShowNotes)
        CImportCommand::ShowNotes(m_notes);
    // Success also covers rows that were passed over because a record was locked or gone; only the
    // notes tell of them.
    return 1;
}
