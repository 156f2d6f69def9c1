/*
 * Checks the texts of an edited row and normalises them in place, for one cell or for all shown
 * columns in column order. Both entry points reset the state of the last check and then go through
 * check(), which applies the rule of the column; the first refusal shows its message and ends the
 * run. Class and type also rewrite the cells that depend on them. The column bits collected on the
 * way describe the last check only, so the caller must fetch them before starting another.
 */
#include "competitions/view/CompRowChecker.h"

#include "competitions/view/CompLookups.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompetitionsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/compview.h"

namespace compview {

CCompRowChecker::CCompRowChecker(CZorDoc& doc, const CCompLookups& lookups, bool team)
    : m_doc(doc), m_lookups(lookups), m_team(team)
{}

// The result is false in every case, so that a check can show its message and refuse in one return
// statement.
bool CCompRowChecker::refuse(unsigned message, const QString& arg)
{
    AfxMessageBox(zor::FormatString(message, arg), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CCompRowChecker::loadRecord(long id)
{
    // One check reads the record at most once, however many columns need it; the entry points set
    // m_loaded to -1 to force a fresh read. The values are reset before the query, so a new row or
    // a deleted competition leaves 0 entries, type -1 and no times.
    if (m_loaded == id)
        return;
    m_loaded = id;
    m_entries = 0;
    m_compType = -1;
    m_start.reset();
    m_end.reset();
    if (id <= 0)
        return;
    CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
    s.m_strFilter = QStringLiteral("ID = %1").arg(id);
    s.Open();
    if (s.IsEOF())
        return;
    m_entries = s.IsFieldNull(&s.m_ParticipCnt) ? 0 : s.m_ParticipCnt;
    m_compType = s.IsFieldNull(&s.m_CompType) ? -1 : s.m_CompType;
    if (!s.IsFieldNull(&s.m_StartDate))
        m_start = s.m_StartDate;
    if (!s.IsFieldNull(&s.m_EndTime))
        m_end = s.m_EndTime;
}

bool CCompRowChecker::notStarted(int column, const RowContext& c)
{
    // Only a column changed in this edit of a stored competition is tested. A started competition
    // can therefore still be committed when the changes lie in columns that do not ask here, such
    // as the name or the fee.
    if (!(c.changed & Bit(column)) || c.id <= 0)
        return true;
    if (m_doc.GetCompetitionStatus(c.id) == COMP_STATUS_NOT_STARTED)
        return true;
    m_takenBack |= Bit(column);
    return refuse(IDS_COMPVIEW_STARTED, c.listName);
}

void CCompRowChecker::followClass(RowCells& cells, const RowContext& c)
{
    const ClassInfo* cls = m_lookups.ClassOf(cells[Class], cells.chosen[size_t(Class)]);
    // The type editor's type; with the type column hidden, the stored competition's.
    int type = COMP_TYPE_TEAM;
    if (!m_team && cells.Shown(Type)) {
        type = IndexOfText(TypeTexts(), cells[Type]);
    } else if (!m_team) {
        // Here a new row has type -1, which is not mixed, so its second class is emptied below.
        loadRecord(c.id);
        type = m_compType;
    }
    if (cells.Shown(Sex))
        cells[Sex] = SexText(cls ? cls->sex : std::nullopt, type);
    // The second class is filled for a mixed competition with a known class and emptied otherwise,
    // so changing the type from mixed to singles also removes the old partner.
    if (!m_team && cells.Shown(Class2))
        cells[Class2] =
            type == COMP_TYPE_MIXED && cls ? m_lookups.ClassName(m_lookups.PartnerClass(cls->id)) : QString();
}

bool CCompRowChecker::check(int column, RowCells& cells, const RowContext& c, bool whole)
{
    // A reference into the row: trimming and normalising reach the caller's cells directly.
    QString& text = cells[column];
    text = text.trimmed();
    switch (column) {
    case Name: {
        if (text.isEmpty())
            return true;
        if (Refusal r = CheckStagePart(text); r)
            return refuse(r.message, r.arg);
        // No value means that the part column is hidden, which the clash rule can tell from a part
        // that is shown but empty.
        const std::optional<QString> part =
            cells.Shown(Part) ? std::optional<QString>(cells[Part].trimmed()) : std::nullopt;
        if (Refusal r = CheckNameClash(text, c.others, c.partShown, part); r)
            return refuse(r.message, r.arg);
        return true;
    }
    case Class:
        if (!notStarted(column, c))
            return false;
        if (!m_lookups.ClassOf(text, cells.chosen[size_t(Class)]))
            return refuse(IDS_COMPVIEW_BAD_CLASS, text);
        followClass(cells, c);
        return true;
    case Type:
        if (!notStarted(column, c))
            return false;
        if (m_team) {
            if (m_lookups.PlaySystemCode(text) < 0) {
                AfxMessageBox(zor::FormatString(IDS_BAD_PLAY_SYSTEM, text) + QStringLiteral("\n\n") +
                                  zor::LoadString(IDS_PRESS_F1),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            return true;
        }
        if (IndexOfText(TypeTexts(), text) < 0)
            return refuse(IDS_BAD_COMP_TYPE, text);
        // A mixed competition needs a partner class to put in the second class cell, so the type
        // is refused before followClass would leave that cell empty. With the column hidden this
        // is not asked.
        if (IndexOfText(TypeTexts(), text) == COMP_TYPE_MIXED && cells.Shown(Class2)) {
            const ClassInfo* cls = m_lookups.ClassOf(cells[Class], cells.chosen[size_t(Class)]);
            if (!cls || !m_lookups.PartnerClass(cls->id)) {
                AfxMessageBox(zor::FormatString(IDS_COMPVIEW_NO_PARTNER_CLASS, zor::LoadString(IDS_MIXED),
                                                cls ? cls->name : cells[Class]),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
        followClass(cells, c);
        return true;
    case PlayMode:
        if (!notStarted(column, c))
            return false;
        if (IndexOfText(PlayModeTexts(), text) < 0)
            return refuse(IDS_COMPVIEW_BAD_PLAY_MODE, text);
        return true;
    case WinSets:
        if (!NormalizeWinSets(text))
            return refuse(IDS_COMPVIEW_BAD_WIN_SETS, text);
        return true;
    case Participants:
        if (text.isEmpty())
            text = QStringLiteral("0");
        return true;
    case Start:
    case End: {
        if (text.isEmpty())
            return true;
        loadRecord(c.id);
        const std::optional<COleDateTime>& stored = column == Start ? m_start : m_end;
        // The parser works on a copy, so the refusal below still quotes the text as the user typed
        // it.
        QString typed = text;
        const COleDateTime t = m_doc.ParseStartTime(typed, stored ? &*stored : nullptr);
        if (t.GetStatus() != COleDateTime::valid)
            return refuse(column == Start ? IDS_COMPVIEW_BAD_START : IDS_COMPVIEW_BAD_END, text);
        text = m_doc.FormatStartTime(t);
        return true;
    }
    case Fee:
        if (!NormalizeFee(text))
            return refuse(IDS_COMPVIEW_BAD_FEE, text);
        return true;
    case Stage:
        // Only the commit fills in the default; a cell that is merely left may stay empty.
        if (whole && text.isEmpty())
            text = QStringLiteral("1");
        return true;
    case Limit: {
        int limit = 0;
        if (!ParseLimit(text, limit))
            return refuse(m_team ? IDS_COMPVIEW_BAD_TEAM_LIMIT : IDS_COMPVIEW_BAD_LIMIT, text);
        if (!notStarted(column, c))
            return false;
        loadRecord(c.id);
        // Asked only for a limit changed in this edit: with 20 entries, 16 brings the question,
        // while 20 or 0 (no limit) passes. No is the default button and refuses.
        if ((c.changed & Bit(Limit)) && limit > 0 && limit < m_entries) {
            const QString q = zor::FormatString(m_team ? IDS_COMPVIEW_TEAM_LIMIT_BELOW : IDS_COMPVIEW_LIMIT_BELOW,
                                                c.listName, limit, m_entries);
            if (AfxMessageBox(q, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
                return false;
            m_cleared |= Bit(Limit);  // asked once: the row's commit does not ask again
        }
        text = limit > 0 ? QString::number(limit) : QString();
        return true;
    }
    default: return true;
    }
}

bool CCompRowChecker::CheckRow(RowCells& cells, const RowContext& context)
{
    m_loaded = -1;
    m_cleared = 0;
    m_takenBack = 0;
    // An empty name is settled before the loop, because check() accepts one.
    if (cells[Name].trimmed().isEmpty()) {
        if (context.id > 0)
            cells[Name] = context.listName;  // a stored name is never emptied
        else
            return true;
    }
    // A refusal stops the loop, but the columns before it keep their normalised texts.
    for (int column = 0; column < ColumnCount; ++column)
        if (cells.Shown(column) && !check(column, cells, context, true))
            return false;
    return true;
}

bool CCompRowChecker::CheckCell(int column, RowCells& cells, const RowContext& context)
{
    m_loaded = -1;
    m_cleared = 0;
    m_takenBack = 0;
    if (!cells.Shown(column))
        return true;
    return check(column, cells, context, false);
}

}  // namespace compview
