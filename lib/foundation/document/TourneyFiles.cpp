/*
 * Keeps the paths of a tournament's form and list files in the current configuration record and
 * gives them back as full paths. The setters shorten a path against the database path, measure the
 * result against the field and write it between Edit and Update; the getters read the field and
 * expand it again. Nothing is cached here, so the set must be open and on a record at each call;
 * otherwise setters return false and getters an empty string.
 */
#include "foundation/document/TourneyFiles.h"

#include "dao/DaoDefs.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/names/TourneyNames.h"
#include "foundation/sets/TourneySet.h"

namespace {

bool onConfigurationRecord(const CTourneySet* set)
{
    // The order matters: the set must exist and be open before its position is asked.
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

// The defined size of a text field of [Configuration].
long configurationFieldSize(const CTourneySet& set, const QString& name)
{
    CDaoFieldInfo info;
    set.GetFieldInfo(name, info);
    return info.m_lSize;
}

}  // namespace

QString CTourneyFiles::GetRelFileName(const QString& path) const
{
    return CTourneyNames::GetRelFileName(path, m_doc.GetDatabasePath());
}

QString CTourneyFiles::GetFullFileName(const QString& name) const
{
    return CTourneyNames::GetFullFileName(name, m_doc.GetDatabasePath());
}

bool CTourneyFiles::SetDocFormName(const QString& path, int which)
{
    CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set))
        return false;
    // What counts is the stored form: a long path may fit once shortened. The test comes before
    // Edit, so a refused name leaves the record untouched; a name exactly as long as the field is
    // still taken.
    const QString rel = GetRelFileName(path);
    if (rel.size() > configurationFieldSize(*set, QStringLiteral("TourneyDocument")))
        return false;
    set->Edit();
    // Each condition excludes the other form's number: 1 skips the second field, 2 skips the
    // first, and 0 passes both and stores the same name twice.
    if (which != 2)
        set->SetValue(set->m_TourneyDocument, rel);
    if (which != 1)
        set->SetValue(set->m_TourneyDocument2, rel);
    set->Update();
    return true;
}

QString CTourneyFiles::GetDocFormName(int which) const
{
    const CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set))
        return QString();
    const QString& stored = which == 2 ? set->m_TourneyDocument2 : set->m_TourneyDocument;
    // An empty field is not expanded, so the caller can tell that no form is set.
    return stored.isEmpty() ? QString() : GetFullFileName(stored);
}

bool CTourneyFiles::SetFeeFormName(const QString& path, bool second)
{
    CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set))
        return false;
    const QString rel = GetRelFileName(path);
    if (rel.size() > configurationFieldSize(*set, QStringLiteral("EntryFeeFormFile")))
        return false;
    set->Edit();
    set->SetValue(second ? set->m_EntryFeeFormFile2 : set->m_EntryFeeFormFile, rel);
    set->Update();
    return true;
}

QString CTourneyFiles::GetFeeFormName(bool second) const
{
    const CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set))
        return QString();
    const QString& stored = second ? set->m_EntryFeeFormFile2 : set->m_EntryFeeFormFile;
    return stored.isEmpty() ? QString() : GetFullFileName(stored);
}

bool CTourneyFiles::SetQTTRListName(const QString& path)
{
    CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set))
        return false;
    const QString rel = GetRelFileName(path);
    if (rel.size() > configurationFieldSize(*set, QStringLiteral("QTTRListFile")))
        return false;
    set->Edit();
    set->SetValue(set->m_QTTRListFile, rel);
    set->Update();
    return true;
}

QString CTourneyFiles::GetQTTRListName() const
{
    const CTourneySet* set = m_doc.GetTourneySet();
    if (!onConfigurationRecord(set) || set->m_QTTRListFile.isEmpty())
        return QString();
    return GetFullFileName(set->m_QTTRListFile);
}
