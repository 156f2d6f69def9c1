// Reference lists and file services of the document: the federation
// structure, the club and region lists of a rule set (loaded once per
// document), files the tournament refers to, and small services of the
// imports and exports.

#include "document/ZorDoc.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "document/DocServices.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/names/TourneyNames.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TourneySet.h"
#include "runtime/SystemErrors.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Marks the user's own list where a rule-set name is expected. listName() returns it and
// GetListFilePath() compares against it before any registry key is built from the name.
const QString kOwnList = QStringLiteral("OwnList");
// The list name of a kind when the caller gives none: the user's own list or the default rule set.
QString listName(const QString& kind, const QString& name)
{
    // Only a null name asks for the settings. An empty but non-null name is kept, fails
    // isRuleSetName() later and so yields no file.
    if (!name.isNull())
        return name;
    CRegistry reg;
    const QString useOwn =
        kind == QLatin1String("zev") ? QStringLiteral("GetClubList") : QStringLiteral("GetRegionList");
    // Only the value 1 selects the own list; a missing entry reads as 0 and falls through to the
    // default rule set.
    if (reg.GetProfileInt(QStringLiteral("ViewClubs"), useOwn, 0) == 1)
        return kOwnList;
    return reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
}

// A rule-set name is one key below "WO"; a name with a key separator names none.
bool isRuleSetName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}

// Copies source to target; with overwrite an existing target is replaced only
// by a complete copy. The system error code, 0 on success.
unsigned long copyFile(const QString& source, const QString& target, bool overwrite)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return zor::FileOpenErrorCode(source);
    // This has to come before the commit, because QSaveFile replaces an existing target without
    // asking. The caller recognises this code and may call again with overwrite set.
    if (!overwrite && QFileInfo::exists(target))
        return ERROR_FILE_EXISTS;
    // QSaveFile writes to a temporary file and renames it in commit(). Each early return below
    // therefore drops the partial copy and leaves an existing target as it was.
    QSaveFile out(target);
    // The temporary file is created in the target's folder, so the error code is taken from that
    // folder; a bare file name has none and stands for itself.
    if (!out.open(QIODevice::WriteOnly))
        return zor::FileOpenErrorCode(zor::FolderOf(target).isEmpty() ? target : zor::FolderOf(target));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk alone is no error, so the device's error state is asked as well before
        // the copy is given up.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return ERROR_INVALID_DATA;
        if (out.write(chunk) != chunk.size())
            return ERROR_WRITE_FAULT;
    }
    return out.commit() ? 0 : ERROR_WRITE_FAULT;
}

}  // namespace

// --- Federation structure ---------------------------------------------------

int CZorDoc::GetFederationStructure(const QString& name, CTTFederationList* list, bool ignoreSetting)
{
    CRegistry reg;
    // The list is read only while it is empty, so a caller can pass the same list again without
    // another read of the file.
    if (list && list->GetCount() == 0) {
        const QString file = reg.RegGetString(QStringLiteral("FederationList"), QString());
        if (!file.isEmpty())
            list->Read(file);
    }
    // Without a tournament file nothing tells the structure: the older one.
    if (!m_pDB || !m_pDB->IsOpen())
        return 2;
    int structure = int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("FederationStructure"), 0));
    if (structure == 0 || ignoreSetting) {
        if (list) {
            // Starts again from 0 so that a setting read above doesn't hide the outcome of the
            // search: if FindFederation leaves the 0, the date rule below decides.
            structure = 0;
            list->FindFederation(name, &structure);
        }
        if (structure == 0)
            structure = GetFederationStructureByDate(name);
    }
    return structure;
}

int GetFederationStructureByDate(const QString& name)
{
    if (name.compare(QLatin1String("DeZED"), Qt::CaseInsensitive) != 0)
        return 0;
    CRegistry reg;
    const QString switchText = reg.GetProfileString(
        QStringLiteral("Settings"), QStringLiteral("NewFederationStructureDate"), QStringLiteral("15.05.2018"));
    COleDateTime switchDate;
    if (!switchDate.ParseDateTime(switchText, VAR_DATEVALUEONLY))
        switchDate.SetStatus(COleDateTime::invalid);

    // Today is only the fallback for when no active document has a current tournament record;
    // otherwise the season, or else the start date, replaces it.
    COleDateTime reference = COleDateTime::GetCurrentTime();
    if (CZorDoc* doc = CZorDoc::GetActive()) {
        CTourneySet* set = doc->GetTourneySet();
        if (set && set->IsOpen() && !set->IsEOF() && !set->IsBOF()) {
            const qsizetype slash = set->m_TourneyYear.indexOf(u'/');
            if (slash >= 0) {
                // A season such as 2018/2019 begins on 1 July of its first year.
                const int year = int(CTTList::ParseLong(QStringView(set->m_TourneyYear).left(slash)));
                reference.SetDate(year, 7, 1);
            } else if (set->IsFieldNull(&set->m_TourneyStartDate)) {
                // Without a season and a start date the reference becomes invalid instead of
                // staying today, which leads to structure 1 below.
                reference.SetStatus(COleDateTime::invalid);
            } else {
                reference = set->m_TourneyStartDate;
            }
        }
    }
    const bool valid = reference.GetStatus() == COleDateTime::valid && switchDate.GetStatus() == COleDateTime::valid;
    return valid && reference < switchDate ? 2 : 1;
}

// Reads the unnamed value of the rule set's key. The name is checked first because it is appended
// to the key path, where a separator would lead to a different key. An invalid name or a key that
// can't be opened gives an empty text.
QString GetFederationKeyValue(const QString& name)
{
    if (!isRuleSetName(name))
        return QString();
    CRegistry reg;
    if (reg.OpenAppKey(false, QStringLiteral("WO\\") + name, HKEY_LOCAL_MACHINE) != ERROR_SUCCESS)
        return QString();
    return reg.RegGetString(QString(), QString());
}

// --- List files -------------------------------------------------------------

QString GetListFilePath(const QString& kind, const QString& name)
{
    const QString list = listName(kind, name);
    const bool clubs = kind == QLatin1String("zev");
    CRegistry reg;
    // The own list's path is returned as it is stored, without a check that the file exists; a
    // rule set's path is cleared below if its file is missing.
    if (list == kOwnList)
        return reg.GetProfileString(QStringLiteral("ViewClubs"),
                                    clubs ? QStringLiteral("ClubList") : QStringLiteral("RegionList"));
    if (!isRuleSetName(list))
        return QString();
    if (reg.OpenAppKey(false, QStringLiteral("WO\\") + list, HKEY_LOCAL_MACHINE) != ERROR_SUCCESS)
        return QString();
    QString path = reg.RegGetString(clubs ? QStringLiteral("ClubList") : QStringLiteral("RegionList"), QString());
    if (!path.isEmpty() && !QFileInfo::exists(path))
        path.clear();
    return path;
}

// The cache is searched by the resolved name, so a null name and the explicit name of the same
// list share one entry. The document keeps ownership: the pointer stays valid when further lists
// are added, but not after FreeClubLists(). Null means no path or an unreadable file, and callers
// have to expect it.
CTTClubList* CZorDoc::GetClubList(const QString& name)
{
    const QString list = listName(QStringLiteral("zev"), name);
    for (const ClubListParam& cached : m_clubLists)
        if (cached.name == list)
            return cached.list.get();
    auto loaded = std::make_unique<CTTClubList>();
    const QString path = GetListFilePath(QStringLiteral("zev"), list);
    if (path.isEmpty() || !loaded->Read(path))
        return nullptr;  // tried again at the next call
    m_clubLists.push_back({list, std::move(loaded)});
    return m_clubLists.back().list.get();
}

// Works like GetClubList() with its own cache, including the retry: a failed load isn't stored, so
// the next call tries the file again.
CTTRegionList* CZorDoc::GetRegionList(const QString& name)
{
    const QString list = listName(QStringLiteral("rgn"), name);
    for (const RegionListParam& cached : m_regionLists)
        if (cached.name == list)
            return cached.list.get();
    auto loaded = std::make_unique<CTTRegionList>();
    const QString path = GetListFilePath(QStringLiteral("rgn"), list);
    if (path.isEmpty() || !loaded->Read(path))
        return nullptr;
    m_regionLists.push_back({list, std::move(loaded)});
    return m_regionLists.back().list.get();
}

// Invalidates each pointer GetClubList() has handed out. The next call reads the file again, which
// is how a changed path or content of the own list takes effect.
void CZorDoc::FreeClubLists()
{
    m_clubLists.clear();
}

void CZorDoc::FreeRegionLists()
{
    m_regionLists.clear();
}

// The path is both the suggested name and the result, and it changes only when IDOK is returned. A
// kind other than "zev" and "rgn" gets the QTTR texts, and the kind itself serves as the default
// extension.
int SelectListFile(QString& path, const QString& kind, bool open)
{
    unsigned title = IDS_QTTR_TITLE, filter = IDS_QTTR_FILTER;
    if (kind == QLatin1String("zev")) {
        title = IDS_CLUBLIST_TITLE;
        filter = IDS_CLUBLIST_FILTER;
    } else if (kind == QLatin1String("rgn")) {
        title = IDS_REGIONLIST_TITLE;
        filter = IDS_REGIONLIST_FILTER;
    }
    zor::FileDialogRequest request;
    request.open = open;
    request.title = zor::LoadString(title);
    request.filter = zor::LoadString(filter);
    request.defaultExt = kind;
    request.fileName = path;
    request.mustExist = open;
    request.confirmOverwrite = !open;
    CRegistry reg;
    request.initialDir = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    QString chosen;
    unsigned error = 0;
    if (zor::UiPort().GetFileName(request, chosen, error)) {
        path = chosen;
        return IDOK;
    }
    // The dialog also fails when the user cancels; only a non-zero code is an error worth a
    // message. Both cases return IDCANCEL.
    if (error != 0)
        AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
    return IDCANCEL;
}

// --- File services ----------------------------------------------------------

bool CZorDoc::CopyFileToTourneyFolder(QString& path, unsigned question)
{
    // On the same device nothing is copied and the path stays unchanged, wherever on that device
    // the file lies.
    if (CTourneyNames::GetDeviceString(path).compare(CTourneyNames::GetDeviceString(m_strDBPath),
                                                     Qt::CaseInsensitive) == 0)
        return true;  // a relative name reaches it
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const QString folder = zor::FolderOf(m_strDBPath);
    const QString target = (folder.isEmpty() ? QString() : folder + u'/') + zor::FileNameOf(path);
    // The first try never overwrites, so an existing file shows up as ERROR_FILE_EXISTS and the
    // user is asked before the second try replaces it.
    unsigned long error = copyFile(path, target, false);
    if (error == ERROR_FILE_EXISTS) {
        if (AfxMessageBox(IDS_OVERWRITE_FILE, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        error = copyFile(path, target, true);
    }
    if (error != 0) {
        DisplayLastError(error);
        return false;
    }
    // Set only after a complete copy; whenever false is returned the caller still holds the
    // original path.
    path = target;
    return true;
}

// The message id does double duty as the help context of the box. The field's size is put into the
// text, or 0 when the tournament set isn't open.
void CZorDoc::ShowFieldMessage(const QString& field, unsigned message)
{
    long size = 0;
    if (CTourneySet* set = GetTourneySet(); set && set->IsOpen()) {
        CDaoFieldInfo info;
        set->GetFieldInfo(field, info);
        size = info.m_lSize;
    }
    AfxMessageBox(zor::FormatString(message, int(size)) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1), MB_OK,
                  message);
}

// Takes over only the lowest and highest number and fills the range between them: tables 1, 2 and
// 5 in the other database become 1 to 5 here. Without another database, or if it has no tables,
// the call succeeds and the own tables stay.
bool CZorDoc::CopyTableNumbers(CDaoDatabase* other)
{
    if (!other)
        return true;
    CTablesSet source(this, other);
    source.m_strSort = QStringLiteral("TableNum");
    source.Open(dbOpenSnapshot);
    if (source.IsEOF())
        return true;
    // The member follows the current record, so the first number has to be saved before MoveLast()
    // overwrites it.
    const long first = source.m_TableNum;
    source.Position().MoveLast();
    const long last = source.m_TableNum;
    source.Close();

    // All tables or none: a failure leaves the tournament's tables as they were.
    CDaoTransaction trans(m_pDB);
    {
        CTablesSet tables(this, m_pDB);
        tables.Open();
        while (!tables.IsEOF()) {
            // A deleted record stays current until the set moves on, hence the MoveNext() after
            // each Delete().
            tables.Delete();
            tables.MoveNext();
        }
        for (long number = first; number <= last; ++number) {
            tables.AddNew();
            tables.SetValue(tables.m_TableNum, number);
            tables.SetNull(tables.m_MatchID);
            tables.SetValue(tables.m_Blocked, 0);
            tables.Update();
        }
        tables.Close();
    }
    trans.Commit();
    return true;
}

// Ends the line with a line feed instead of a separator and empties the fields for the next line
// while keeping their count: "a" and "b" with ";" give "a;b\n". An empty list gives an empty text
// without a line feed.
QString JoinFields(QStringList& fields, const QString& separator)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        line += fields[i];
        line += i + 1 < fields.size() ? separator : QStringLiteral("\n");
        fields[i].clear();
    }
    return line;
}

// Empty fields at the start and in the middle are kept, but a separator at the end opens no
// further field: "a;;b" gives three fields, "a;b;" gives two. A line feed at the end isn't removed
// and stays in the last field. The result is the number of fields.
int SplitFields(const QString& line, const QString& separator, QStringList* fields)
{
    if (!fields)
        return 0;
    fields->clear();
    if (separator.isEmpty()) {
        if (!line.isEmpty())
            fields->append(line);
        return int(fields->size());
    }
    qsizetype pos = 0;
    while (pos < line.size()) {
        const qsizetype next = line.indexOf(separator, pos);
        if (next < 0) {
            fields->append(line.mid(pos));
            break;
        }
        fields->append(line.mid(pos, next - pos));
        pos = next + separator.size();
    }
    return int(fields->size());
}
