/*
 * Turns the games of chosen competitions into lines of text and writes them to a file the user
 * picks. Save runs the whole path: file dialog, name width from the settings, Lines, then Write.
 * Lines walks the sorted games once and puts in a heading whenever the competition, group or round
 * differs from the previous game's, so it depends on the sort order of its query. The static line
 * builders need no document and take negative set values as "not there".
 */
#include "games/results/ResultListFile.h"

#include "document/DocServices.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "exchange/TextLines.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/results.h"

#include <algorithm>

using namespace zor::matchadmin;

namespace {

// A name or heading with a line break (or tab) would split its line of the
// file: every such character becomes a blank.
QString ResultFileOneLine(const QString& text)
{
    // Each character is replaced one for one, so the length stays the same and FitName can measure
    // the result.
    QString line = text;
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}

// Both numbers are padded to two places on their outer side, so the colons line up: 11 and 5 give
// " 11:5  ", 9 and 11 give "  9:11 ".
QString ResultFileSetText(int won, int lost)
{
    // " %2d:%-2d "
    return QStringLiteral(" %1:%2 ").arg(QString::number(won).rightJustified(2),
                                         QString::number(lost).leftJustified(2));
}

// The names fill fixed columns but the result is not padded, so a two-digit result moves the sets
// after it one place to the right.
QString ResultFileHead(const QString& name1, const QString& name2, int won, int lost, int width)
{
    return CResultListFile::FitName(name1, width) + QStringLiteral(" - ") + CResultListFile::FitName(name2, width) +
           QStringLiteral("  %1:%2 ").arg(QString::number(won), QString::number(lost));
}

}  // namespace

CResultListFile::CResultListFile(CZorDocument* doc) : m_doc(doc)
{}

QString CResultListFile::FitName(const QString& name, int width)
{
    // The minimum of 4 keeps width - 3 at 1 or more, so a shortened name still shows at least one
    // letter. With width 6, "Abcdefgh" becomes "Abc...".
    width = std::max(width, int(kMinNameWidth));
    const QString line = ResultFileOneLine(name);
    if (line.size() > width)
        return line.left(width - 3) + QStringLiteral("...");
    return line.leftJustified(width, u' ');
}

QString CResultListFile::GameLine(const QString& name1, const QString& name2, int won, int lost, const int* setsWon,
                                  const int* setsLost, int width)
{
    QString line = ResultFileHead(name1, name2, won, lost, width);
    // Both arrays must hold seven entries; if either pointer is null, no sets are written. A pair
    // with a negative half is left out without a gap, so later sets move up.
    for (int i = 0; setsWon && setsLost && i < 7; ++i)
        if (setsWon[i] >= 0 && setsLost[i] >= 0)
            line += ResultFileSetText(setsWon[i], setsLost[i]);
    return line;
}

QString CResultListFile::TeamMatchLine(const QString& name1, const QString& name2, int won, int lost, int setsWon,
                                       int setsLost, int width)
{
    QString line = ResultFileHead(name1, name2, won, lost, width);
    // Both sums must be known; a single one would give half a pair, so the line then ends after
    // the result.
    if (setsWon >= 0 && setsLost >= 0)
        line += QStringLiteral(" %1:%2").arg(QString::number(setsWon).rightJustified(2),
                                             QString::number(setsLost).leftJustified(2));
    return line;
}

int CResultListFile::NameWidth(const QString& section)
{
    // A stored width that is too small is raised here: 2 becomes 4.
    CRegistry reg;
    const int width = int(reg.GetProfileInt(section, QStringLiteral("MaxNameCharCnt"), kDefaultNameWidth));
    return std::max(width, int(kMinNameWidth));
}

QStringList CResultListFile::Lines(const QString& criteria, const QStringList& competitions, int width)
{
    QStringList lines;
    if (!m_doc || !m_doc->GetDatabase())
        return lines;
    width = std::max(width, int(kMinNameWidth));
    const bool team = m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    lines << ResultFileOneLine(m_doc->ConstructTourneyName());

    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    // Sgn before Abs puts positive rounds first, counting up, then 0, then negative ones by
    // distance from 0: 1, 2, 0, -1, -2. CompName has to stay the first key, because the loop below
    // starts a new competition whenever the name changes.
    OpenWhere(game, criteria,
              QStringLiteral("CompName Asc, GroupNum Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, "
                             "MatchNum Asc"));
    QString comp;
    bool chosen = false;
    // comp starts out empty, so without this flag a first game with an empty competition name
    // would not be seen as the start of a competition.
    bool first = true;
    int lastGroup = 0;
    int lastRound = 0;
    for (; !game.IsEOF(); game.MoveNext()) {
        if (first || game.m_CompName != comp) {
            first = false;
            comp = game.m_CompName;
            // Looked up once per competition and kept for its remaining games; the match is exact,
            // including case.
            chosen = competitions.contains(comp);
            if (chosen)
                lines << QString() << ResultFileOneLine(comp);
            // Without this reset, a competition starting with the same group or round number the
            // last one ended with would get no heading.
            lastGroup = 0;
            lastRound = 0;
        }
        // Has to come after the change of competition above, or chosen would never be set again
        // once it was false.
        if (!chosen)
            continue;
        const int mode = ValueOr(game, game.m_PlayMode);
        if (mode == PLAY_MODE_GROUPS) {
            // Group games get a heading per group and their rounds are not looked at. lastGroup
            // starts at 0, so games with group number 0 stand directly under the competition's
            // name.
            if (game.m_GroupNum != lastGroup) {
                lastGroup = game.m_GroupNum;
                lines << QString()
                      << QStringLiteral("%1 %2:").arg(zor::LoadString(IDS_RESULTS_FILE_GROUP),
                                                      QString::number(game.m_GroupNum))
                      << QString();
            }
        } else if (game.m_Round != lastRound) {
            lastRound = game.m_Round;
            // The round's name is looked up from both the round number and the number of entrants.
            const int entrants = ValueOr(game, game.m_ParticipCnt);
            QString round;
            if (mode == PLAY_MODE_KO)
                round = CKoField::GetRoundName(game.m_Round, entrants);
            else if (mode == PLAY_MODE_DOUBLE_KO)
                round = CDoubleKoField::GetRoundName(game.m_Round, entrants);
            lines << QString() << ResultFileOneLine(round) << QString();
        }
        const int won = ValueOr(game, game.m_ResultWon);
        const int lost = ValueOr(game, game.m_ResultLost);
        if (team) {
            // Sums count only when both fields are filled; otherwise -1 makes TeamMatchLine leave
            // them out.
            const bool sums = !game.IsFieldNull(&game.m_SetsWon) && !game.IsFieldNull(&game.m_SetsLost);
            lines << TeamMatchLine(game.m_Name1, game.m_Name2, won, lost, sums ? game.m_SetsWon : -1,
                                   sums ? game.m_SetsLost : -1, width);
        } else {
            // Pointers rather than values, because IsFieldNull identifies a field by its address
            // in the record set.
            const short* wonFields[] = {&game.m_Set1Won, &game.m_Set2Won, &game.m_Set3Won, &game.m_Set4Won,
                                        &game.m_Set5Won, &game.m_Set6Won, &game.m_Set7Won};
            const short* lostFields[] = {&game.m_Set1Lost, &game.m_Set2Lost, &game.m_Set3Lost, &game.m_Set4Lost,
                                         &game.m_Set5Lost, &game.m_Set6Lost, &game.m_Set7Lost};
            int setsWon[7];
            int setsLost[7];
            for (int i = 0; i < 7; ++i) {
                // A set with either half null becomes -1 on both sides, which GameLine skips. A
                // game won 3:0 with only three sets stored thus shows three pairs.
                const bool set = !game.IsFieldNull(wonFields[i]) && !game.IsFieldNull(lostFields[i]);
                setsWon[i] = set ? *wonFields[i] : -1;
                setsLost[i] = set ? *lostFields[i] : -1;
            }
            lines << GameLine(game.m_Name1, game.m_Name2, won, lost, setsWon, setsLost, width);
        }
    }
    return lines;
}

bool CResultListFile::Write(const QString& path, const QStringList& lines)
{
    QString error;
    // A file that cannot be opened is reported with the system's error for that path, a failure
    // while writing with the text the writer returned.
    switch (zor::WriteWindows1252Lines(path, lines, &error)) {
    case zor::LinesWrite::Ok: return true;
    case zor::LinesWrite::OpenFailed: DisplayLastError(zor::FileOpenErrorCode(path)); return false;
    case zor::LinesWrite::WriteFailed:
        AfxMessageBox(zor::FormatString(IDS_RESULTS_FILE_NOT_WRITTEN, error), MB_OK);
        return false;
    }
    return false;
}

bool CResultListFile::Save(IShellServices& shell, const QString& criteria, const QStringList& competitions,
                           const QString& section)
{
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_RESULTS_FILE_TITLE);
    request.filter = zor::LoadString(IDS_RESULTS_FILE_FILTER);
    request.defaultExt = QStringLiteral("txt");
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.initialDir = shell.GetDefaultFolder();
    QString path;
    // Stays 0 when the user simply cancels, which ends quietly; any other value is a failure of
    // the dialog itself and is shown.
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        if (error != 0)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return false;
    }
    // Remembered before writing, so the chosen folder is kept even when the write fails.
    shell.SetDefaultFolder(zor::FolderOf(path));
    // The games are read only after a file has been chosen, so cancelling costs no query and the
    // list shows the results as they stand at that moment.
    return Write(path, Lines(criteria, competitions, NameWidth(section)));
}
