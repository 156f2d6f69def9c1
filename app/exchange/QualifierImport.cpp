#include "QualifierImport.h"

#include "foundation/vocab/UpdateHints.h"
#include "ExchangeHost.h"
#include "ImportCommand.h"

#include "QualifierRecord.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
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
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QFile>

namespace {

QString qualifierCriteria(const char* field, const QString& value)
{
    return QString::fromLatin1(field) + QStringLiteral(" = '") + zor::dao::CriteriaText(value) + QLatin1Char('\'');
}

long leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        ++i;
    return i ? text.left(std::min(i, 9)).toLong() : 0;
}

}  // namespace

CQualifierImport::CQualifierImport(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

int CQualifierImport::Run(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet)
{
    CImportCommand command(m_pDoc, m_host, CImportCommand::Backup::None);
    const bool showNotes = m_bShowNotes;
    m_bShowNotes = false;
    const int result = command.Run([&](QStringList& notes) {
        const int imported = Import(path, qualified, clubList, ruleSet);
        if (imported)
            m_host.AfterImport();
        notes << m_notes;
        return imported;
    });
    m_bShowNotes = showNotes;
    return result;
}

int CQualifierImport::DefaultQualifiedCount(const CZorDocument* doc)
{
    return doc->GetMiniChampLevel() > 3 ? 1 : 4;
}

void CQualifierImport::note(int line, const QString& text)
{
    m_notes << zor::FormatString(IDS_IMPORT_NOTE_LINE, line, text);
}

int CQualifierImport::Import(const QString& path, int qualified, CTTClubList* clubList, const QString& ruleSet)
{
    m_notes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return 0;
    }
    const QStringList lines = zor::SplitLines(zor::DecodeTextFile(file.readAll()));
    file.close();

    CDaoDatabase* db = m_pDoc->GetDatabase();
    CPersonsSet persons(m_pDoc, db);
    CClubsSet clubs(m_pDoc, db);
    CCompPlayersSet entries(m_pDoc, db);
    CClassesSet classes(m_pDoc, db);
    CCompetitionsSet comps(m_pDoc, db);
    const QString local = QStringLiteral("Ortsentscheid");
    zor::UiPort().BeginWaitCursor();

    // Text cut to the field's size, with a note.
    auto fit = [this](CZorSet& set, const char* field, const QString& text, int line) {
        CDaoFieldInfo info;
        set.GetFieldInfo(QString::fromLatin1(field), info);
        if (info.m_lSize > 0 && text.size() > info.m_lSize) {
            const QString cut = text.left(info.m_lSize);
            note(line, zor::FormatString(IDS_IMPORT_TEXT_CUT, text, int(info.m_lSize), cut));
            return cut;
        }
        return text;
    };

    try {
        persons.Open();
        clubs.Open();
        entries.Open();
        classes.Open();
        comps.Open();
        for (int i = 1; i < lines.size(); ++i) {
            const int lineNo = i + 1;
            if (lines[i].isEmpty())
                continue;
            QualifierRecord rec;
            const int fields = rec.Parse(lines[i]);
            const long place = leadingNumber(rec.Get(7));
            if (place == 0 || place > qualified)
                continue;
            if (fields < 9) {
                note(lineNo, zor::FormatString(IDS_IMPORT_TOO_FEW_FIELDS, fields));
                continue;
            }
            const QString first = fit(persons, "PreName", rec.Get(8), lineNo);
            const QString last = fit(persons, "Name", rec.Get(9), lineNo);

            // The class of the age class text.
            const QString className = CZorDocument::GetTTClassName(rec.Get(5));
            if (!classes.FindFirst(qualifierCriteria("Name", className))) {
                if (AfxMessageBox(zor::FormatString(IDS_UNKNOWN_AGE_CLASS, last, first, rec.Get(5)),
                                  MB_ICONEXCLAMATION | MB_OKCANCEL) == IDCANCEL)
                    break;
                continue;
            }
            const long classId = classes.m_ID;
            const QString personFilter = qualifierCriteria("Name", last) + QStringLiteral(" And ") + qualifierCriteria("PreName", first) +
                                         QStringLiteral(" And ClassID = %1").arg(classId);
            const bool personFound = persons.FindFirst(personFilter);
            if (!personFound && m_host.ClassStatus(classId, 0)) {
                if (AfxMessageBox(zor::FormatString(IDS_PLAYER_CLASS_STARTED, last, first, rec.Get(5)), MB_ICONEXCLAMATION | MB_OKCANCEL) ==
                    IDCANCEL)
                    break;
                continue;
            }

            // District and club number from the federation's club list.
            QString clubNum = rec.Get(17);
            if (clubList) {
                const QString clubName = rec.Get(16);
                if (!clubName.isEmpty()) {
                    const int k = clubList->FindClub(clubName);
                    if (k >= 0) {
                        rec.Set(18, clubList->GetDistrict(k));
                        if (clubNum.isEmpty())
                            clubNum = clubList->GetClubNumStr(k);
                    }
                } else if (rec.Get(3).isEmpty() || rec.Get(1) != local) {
                    const QString town = rec.Get(13);
                    if (!town.isEmpty()) {
                        for (int k = clubList->FindCity(town);
                             k >= 0 && k < clubList->GetCount() && clubList->GetCityName(k) == town; ++k) {
                            if (clubList->GetRegion(k) == rec.Get(2)) {
                                rec.Set(18, clubList->GetDistrict(k));
                                if (clubNum.isEmpty())
                                    clubNum = clubList->GetClubNumStr(k);
                                break;
                            }
                        }
                    }
                } else {
                    const int k = clubList->FindClub(rec.Get(3));
                    if (k >= 0)
                        rec.Set(18, clubList->GetDistrict(k));
                }
            }

            // The club record: the player's town.
            QString m;
            if (rec.Get(13).size() >= 2)
                m = rec.Get(13);
            else if (rec.Get(16).size() >= 2)
                m = CClubsSet::DetCityName(rec.Get(16));
            else if (rec.Get(3).isEmpty() || rec.Get(1) != local)
                m = zor::LoadString(IDS_UNKNOWN);
            else
                m = CClubsSet::DetCityName(rec.Get(3));
            m = fit(clubs, "Name", m, lineNo);
            const QString region = fit(clubs, "Region", rec.Get(2), lineNo);
            const QString district = fit(clubs, "District", rec.Get(18), lineNo);
            QString clubFilter = qualifierCriteria("Name", m) + QStringLiteral(" And ") + qualifierCriteria("Region", region);
            if (!district.isEmpty())
                clubFilter += QStringLiteral(" And ") + qualifierCriteria("District", district);
            long clubId = 0;
            if (clubs.FindFirst(clubFilter)) {
                clubs.Edit();
            } else {
                clubId = clubs.GetNextKeyID();
                clubs.AddNew();
                clubs.m_ID = clubId;
                clubs.m_Name = m;
                clubs.m_Region = region;
                if (!district.isEmpty())
                    clubs.m_District = district;
            }
            if (!clubs.IsEditing()) {
                note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                continue;
            }
            clubId = clubs.m_ID;
            clubs.m_City = fit(clubs, "City", m, lineNo);
            if (!ruleSet.isEmpty())
                clubs.m_Federation = fit(clubs, "Federation", ruleSet, lineNo);
            if (!clubNum.isEmpty())
                clubs.m_ClubNum = fit(clubs, "ClubNum", clubNum, lineNo);
            if (!rec.Get(16).isEmpty())
                clubs.m_ShortName = fit(clubs, "ShortName", rec.Get(16), lineNo);
            clubs.Update();

            // The person.
            if (persons.FindFirst(personFilter)) {
                persons.Edit();
            } else {
                const long id = persons.GetNextKeyID();
                persons.AddNew();
                persons.m_ID = id;
                persons.m_Name = last;
                persons.m_PreName = first;
                persons.m_ClassID = classId;
            }
            if (!persons.IsEditing()) {
                note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                continue;
            }
            if (clubId > 0)
                persons.m_ClubID = clubId;
            if (rec.Get(6) == QLatin1String("m"))
                persons.m_Sex = 1;
            else if (rec.Get(6) == QLatin1String("w"))
                persons.m_Sex = 0;
            persons.m_Announced = 1;
            persons.m_PlaysSingle = 1;
            if (!rec.Get(10).isEmpty()) {
                COleDateTime date;
                if (date.ParseDateTime(rec.Get(10), VAR_DATEVALUEONLY) && date.GetStatus() == COleDateTime::valid)
                    persons.m_BirthDate = date;
                else
                    note(lineNo, zor::FormatString(IDS_IMPORT_BAD_DATE, rec.Get(10)));
            }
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
            if (address != rec.Get(13))
                persons.m_TextField = fit(persons, "TextField", address, lineNo);
            persons.m_Organizer = fit(persons, "Organizer", rec.Get(3), lineNo);
            persons.Update();
            const long personId = persons.m_ID;

            // The entry into the first-stage singles of the class.
            if (comps.FindFirst(QStringLiteral("ClassID = %1 And CompType = 0 And TourneyStage = 1").arg(classId))) {
                const long compId = comps.m_ID;
                const QString name = m_host.PlayerName(personId);
                if (entries.FindFirst(QStringLiteral("CompID = %1 And PartID1 = %2").arg(QString::number(compId), QString::number(personId)))) {
                    entries.Edit();
                } else {
                    const long id = entries.GetNextKeyID();
                    entries.AddNew();
                    entries.m_ID = id;
                    entries.m_PartID1 = personId;
                    entries.m_CompID = compId;
                }
                if (!entries.IsEditing()) {
                    note(lineNo, zor::LoadString(IDS_IMPORT_ENTRY_LOCKED));
                    continue;
                }
                entries.m_Name = fit(entries, "Name", name, lineNo);
                entries.m_PrevGroupRank = short(place);
                entries.Update();
            }
        }
    } catch (const CDaoException& e) {
        zor::UiPort().EndWaitCursor();
        // Inside the import command a lock rolls the command back, which runs it again.
        if (e.GetEngineError() == zor::dao::errLocked && m_pDoc->GetDatabase()->InTransaction())
            throw;
        DisplayDaoException(&e);
        return 0;
    }
    persons.Close();
    clubs.Close();
    entries.Close();
    classes.Close();
    comps.Close();
    m_pDoc->ExecUpdateAllViews(nullptr, hint::Participants | hint::Clubs | hint::Classes);
    zor::UiPort().EndWaitCursor();
    if (m_bShowNotes)
        CImportCommand::ShowNotes(m_notes);
    return 1;
}
