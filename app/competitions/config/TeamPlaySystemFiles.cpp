/*
 * Stores the user's team play systems, one file per code, in a single folder. The code is the
 * first three characters of the file name, so finding, drawing and deleting codes work from the
 * directory listing alone without opening a file. Save ties the steps together: it checks folder
 * and name, settles the code, picks the target file, asks if needed and then writes. The object
 * holds only the folder path and reads the listing anew on each call.
 */
#include "competitions/config/TeamPlaySystemFiles.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/ErrorDisplay.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Random.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "stringids/compconfig.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace zor::compconf {

namespace {

QString codeText(int code)
{
    return QString::number(code).rightJustified(3, QLatin1Char(' '));
}

}  // namespace

CTeamPlaySystemFiles::CTeamPlaySystemFiles(const QString& folder) : m_folder(folder)
{}

CTeamPlaySystemFiles::CTeamPlaySystemFiles() : m_folder(CPlaySystem::UserFolder())
{}

// Only the test for emptiness trims the name. Blanks around an accepted name stay and become part
// of the file name.
bool CTeamPlaySystemFiles::IsValidName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(';') ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString CTeamPlaySystemFiles::FileOfCode(int code) const
{
    if (m_folder.isEmpty() || code < PLAY_SYSTEM_USER_FIRST || code > PLAY_SYSTEM_USER_LAST)
        return QString();
    // QDir matches name filters without regard to letter case, and the sort by name makes the
    // choice repeatable if several files carry the same code.
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("%1_*.tmpls").arg(codeText(code))},
                                                       QDir::Files | QDir::Hidden, QDir::Name);
    return files.isEmpty() ? QString() : files.first();
}

QString CTeamPlaySystemFiles::TargetFile(int code, const QString& name) const
{
    // An existing file keeps its name even if the system has been renamed. A file under the new
    // name would leave two files for one code.
    const QString existing = FileOfCode(code);
    if (!existing.isEmpty())
        return existing;
    return QStringLiteral("%1_%2.tmpls").arg(codeText(code), name);
}

int CTeamPlaySystemFiles::DrawCode() const
{
    std::vector<bool> used(PLAY_SYSTEM_USER_LAST + 1, false);
    if (!m_folder.isEmpty())
        for (const QString& file :
             QDir(m_folder).entryList({QStringLiteral("*_*.tmpls")}, QDir::Files | QDir::Hidden)) {
            bool ok = false;
            const int code = file.left(3).trimmed().toInt(&ok);
            // The filter also lets through longer prefixes, so the fourth character is checked:
            // "100_x.tmpls" marks 100 as used, while "1000_x.tmpls" has a 0 there and is ignored.
            if (ok && file.size() > 3 && file[3] == QLatin1Char('_') && code >= PLAY_SYSTEM_USER_FIRST &&
                code <= PLAY_SYSTEM_USER_LAST)
                used[size_t(code)] = true;
        }
    std::vector<int> free;
    for (int code = PLAY_SYSTEM_USER_FIRST; code <= PLAY_SYSTEM_USER_LAST; ++code)
        if (!used[size_t(code)])
            free.push_back(code);
    if (free.empty())
        return -1;
    // Scales the random number to an index from 0 to size - 1. With 15-bit numbers and 900 free
    // codes, 16384 gives 16384 * 900 / 32768 = 450, and the highest number, 32767, gives 899.
    const long long index = (long long)zor::Rand() * (long long)free.size() / (zor::kRandMax + 1);
    return free[size_t(index)];
}

CTeamPlaySystemFiles::SaveResult CTeamPlaySystemFiles::Save(int& code, const PlaySystemFileData& data, bool ask) const
{
    if (m_folder.isEmpty() || !QDir(m_folder).exists()) {
        AfxMessageBox(IDS_TPS_NO_FOLDER, MB_OK | MB_ICONEXCLAMATION);
        return SaveResult::Refused;
    }
    if (!IsValidName(data.name)) {
        AfxMessageBox(IDS_TPS_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
        return SaveResult::Refused;
    }
    // Works on a copy: the caller's code changes only after the file is written, so Refused and
    // Kept leave it as it was. A code above the user range is replaced by a drawn one too.
    int target = code;
    if (target < PLAY_SYSTEM_USER_FIRST || target > PLAY_SYSTEM_USER_LAST)
        target = DrawCode();
    if (target < 0) {
        AfxMessageBox(IDS_TPS_NO_FREE_CODE, MB_OK | MB_ICONEXCLAMATION);
        return SaveResult::Refused;
    }
    const QString path = QDir(m_folder).filePath(TargetFile(target, data.name));
    if (ask && QFile::exists(path) && AfxMessageBox(IDS_TPS_EXISTS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return SaveResult::Kept;
    if (!zor::WriteTextFileLines(path, FormatPlaySystemFile(target, data))) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return SaveResult::Refused;
    }
    code = target;
    return SaveResult::Saved;
}

bool CTeamPlaySystemFiles::Remove(int code) const
{
    const QString file = FileOfCode(code);
    return !file.isEmpty() && QDir(m_folder).remove(file);
}

}  // namespace zor::compconf
