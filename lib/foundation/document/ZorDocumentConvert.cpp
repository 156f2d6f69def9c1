// Conversion of the two older file formats (".zor" individual, ".zorm" team
// tournaments) into a current file, along the mapping file named by the
// machine-wide value "MapDatabaseFields" (the shipped res/schema/mapfields.txt
// when the value is not set).
//
// Mapping file: pairs of lines "table;field;field;..." (old side first), empty
// names skipped; "*" is no field, and "*" against TourneyKind writes the kind
// that the old file's extension gives.

#include "foundation/document/ZorDocument.h"
#include "foundation/document/WriteChecks.h"
#include "foundation/vocab/Kinds.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "dao/DaoTransaction.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

namespace {

// More lines than this are summed up in the message.
constexpr int kMaxReportLines = 15;

struct TableMapping
{
    QString sourceTable;
    QStringList sourceFields;
    QString targetTable;
    QStringList targetFields;
};

QString mappingFilePath()
{
    CRegistry reg;
    const QString path = reg.RegGetString(QStringLiteral("MapDatabaseFields"), QString());
    return path.isEmpty() ? QStringLiteral(":/res/schema/mapfields.txt") : path;
}

// Reads the mapping; false (and the message shown) when the file cannot be
// read or its pairs do not match.
bool readMapping(bool reversed, QList<TableMapping>& mappings)
{
    const QString path = mappingFilePath();
    QStringList lines;
    if (!zor::ReadTextFileLines(path, lines)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return false;
    }
    QList<QStringList> named;
    for (const QString& line : lines) {
        QStringList names;
        for (const QString& name : zor::TokenizeAll(line, QStringLiteral(";")))
            if (!name.trimmed().isEmpty())
                names << name.trimmed();
        if (!names.isEmpty())
            named << names;
    }
    // Both checks come before any file is touched.
    if (named.size() % 2 != 0) {
        DisplayLastError(ERROR_INCORRECT_SIZE);
        return false;
    }
    for (qsizetype i = 0; i < named.size(); i += 2) {
        const QStringList& first = named.at(i);
        const QStringList& second = named.at(i + 1);
        if (first.size() != second.size()) {
            DisplayLastError(ERROR_INCORRECT_SIZE);
            return false;
        }
        const QStringList& source = reversed ? second : first;
        const QStringList& target = reversed ? first : second;
        mappings.append({source.first(), source.mid(1), target.first(), target.mid(1)});
    }
    return true;
}

// 4 for ".zor", 3 for ".zorm" (exactly, lower case), else 0.
int kindOfExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1);
    if (ext == QLatin1String("zor"))
        return TOURNEY_KIND_INDIVIDUAL;
    if (ext == QLatin1String("zorm"))
        return TOURNEY_KIND_TEAM;
    return TOURNEY_KIND_NONE;
}

QString errorText(const CDaoException& e)
{
    return e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString::number(e.GetEngineError());
}

// Copies base into a new temporary file beside target; its path, or empty
// (the error shown) when that fails.
QString makeWorkingCopy(const QString& base, const QString& target)
{
    QFile in(base);
    if (!in.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(base));
        return QString();
    }
    const QFileInfo info(target);
    QTemporaryFile out(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".convert-XXXXXX"));
    out.setAutoRemove(false);
    if (!out.open()) {
        DisplayLastError(zor::FileOpenErrorCode(info.absolutePath()));
        return QString();
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            DisplayLastError(ERROR_WRITE_FAULT);
            out.remove();
            return QString();
        }
    }
    out.close();
    return out.fileName();
}

class Converter
{
public:
    Converter(CDaoDatabase& source, CDaoDatabase& target, int kind) : m_source(source), m_target(target), m_kind(kind)
    {}

    void CopyTable(const TableMapping& map)
    {
        CDaoTableDef sourceDef(&m_source);
        CDaoTableDef targetDef(&m_target);
        CDaoRecordset in(&m_source);
        CDaoRecordset out(&m_target);
        try {
            sourceDef.Open(map.sourceTable);
            targetDef.Open(map.targetTable);
            in.Open(&sourceDef, dbOpenDynaset);
            out.Open(&targetDef, dbOpenDynaset);
        } catch (const CDaoException& e) {
            m_report << zor::FormatString(IDS_CONVERT_TABLE_MISSING, map.sourceTable, errorText(e));
            return;
        }

        // Positions that copy: the source field, or the kind for "*" -> TourneyKind.
        struct Position
        {
            int source = -1;  // -1: the tournament kind
            QString sourceName;
            QString target;
        };
        QList<Position> positions;
        for (qsizetype i = 0; i < map.sourceFields.size(); ++i) {
            const QString& from = map.sourceFields.at(i);
            const QString& to = map.targetFields.at(i);
            const bool fromNone = from == QLatin1String("*");
            const bool toNone = to == QLatin1String("*");
            if (fromNone != toNone && to.compare(QLatin1String("TourneyKind"), Qt::CaseInsensitive) == 0) {
                positions.append({-1, from, to});
                continue;
            }
            if (fromNone || toNone)
                continue;
            const int source = fieldIndex(in, from);
            if (source < 0 || fieldIndex(out, to) < 0) {
                skipField(map.sourceTable, from);
                continue;
            }
            positions.append({source, from, to});
        }

        long copied = 0;
        try {
            for (; !in.IsEOF(); in.MoveNext()) {
                out.AddNew();
                for (const Position& p : positions) {
                    try {
                        if (p.source < 0)
                            out.SetFieldValue(p.target, COleVariant(long(m_kind)));
                        else
                            out.SetFieldValue(p.target, in.GetFieldValue(p.source));
                    } catch (const CDaoException&) {
                        skipField(map.sourceTable, p.sourceName);
                    }
                }
                out.Update();
                ++copied;
            }
        } catch (const CDaoException& e) {
            try {
                out.CancelUpdate();
            } catch (const CDaoException&) {
                // Nothing pending.
            }
            m_report << zor::FormatString(IDS_CONVERT_TABLE_STOPPED, map.sourceTable, copied, errorText(e));
        }
    }

    const QStringList& Report() const { return m_report; }

private:
    static int fieldIndex(CDaoRecordset& set, const QString& name)
    {
        for (int i = 0; i < set.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            set.GetFieldInfo(i, info);
            if (info.m_strName.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void skipField(const QString& table, const QString& field)
    {
        const QString line = zor::FormatString(IDS_CONVERT_FIELD_SKIPPED, field, table);
        if (!m_report.contains(line))
            m_report << line;
    }

    CDaoDatabase& m_source;
    CDaoDatabase& m_target;
    int m_kind;
    QStringList m_report;
};

// Replaces target by the finished working copy; false (shown) when that fails.
bool replaceFile(const QString& working, const QString& target, QFileDevice::Permissions permissions)
{
    QFile::setPermissions(working, permissions);
    if (const unsigned long error = zor::dao::RemoveStaleCompanions(target)) {
        DisplayLastError(error);
        return false;
    }
    if (std::rename(QFile::encodeName(working).constData(), QFile::encodeName(target).constData()) != 0) {
        DisplayLastError(zor::SystemErrorFromErrno(errno));
        return false;
    }
    return true;
}

}  // namespace

bool CZorDocument::ConvertDatabase(const QString& oldPath, const QString& newPath, bool reversed)
{
    QList<TableMapping> mappings;
    if (!readMapping(reversed, mappings))
        return false;

    m_nTourneyKind = kindOfExtension(oldPath);

    // The rows go into a copy of the new file (or of the template when there is
    // none yet); only a finished conversion takes the new file's place.
    const bool targetExists = QFileInfo::exists(newPath);
    CRegistry reg;
    const QString base = targetExists ? newPath : reg.RegGetString(QStringLiteral("DatabaseTemplate"), QString());
    const QString working = makeWorkingCopy(base, newPath);
    if (working.isEmpty())
        return false;
    const QFileDevice::Permissions permissions =
        targetExists ? QFileInfo(newPath).permissions()
                     : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup | QFileDevice::ReadOther);

    QStringList report;
    {
        CDaoDatabase source;
        CDaoDatabase target;
        try {
            source.Open(oldPath, false, true);  // only read
            target.Open(working);
        } catch (const CDaoException& e) {
            DisplayDaoException(&e);
            source.Close();
            target.Close();
            QFile::remove(working);
            return false;
        }
        Converter converter(source, target, m_nTourneyKind);
        try {
            CDaoTransaction trans(target);
            // The old file's rows as they are, table by table (a player before his team, before
            // his partner). The result is a file of the old version: its first opening for writing
            // runs that version's data steps and gives it the checks after them.
            CWriteChecks::Remove(target);
            for (const TableMapping& map : mappings)
                converter.CopyTable(map);
            trans.Commit();
        } catch (const CDaoException& e) {
            DisplayDaoException(&e);
            target.Close();
            source.Close();
            QFile::remove(working);
            return false;
        }
        report = converter.Report();
        target.Close();
        source.Close();
    }

    if (!report.isEmpty()) {
        QStringList lines = report.mid(0, kMaxReportLines);
        if (report.size() > kMaxReportLines)
            lines << zor::FormatString(IDS_CONVERT_MORE, int(report.size() - kMaxReportLines));
        const QString text =
            zor::FormatString(IDS_CONVERT_INCOMPLETE, QFileInfo(oldPath).fileName(), lines.join(QLatin1Char('\n')));
        if (AfxMessageBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            QFile::remove(working);
            return false;
        }
    }
    if (!replaceFile(working, newPath, permissions)) {
        QFile::remove(working);
        return false;
    }
    return true;
}
