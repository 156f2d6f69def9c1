/*
 * Checks the cells of a team row under edit, accepting a value with 0 and refusing it with -1.
 * Begin records the unit and class texts the row starts from, and CheckCell sends an open editor's
 * text to the check of its column. An accepted unit or class becomes the new old text, so checking
 * the same value again asks nothing, while a No to a question puts the old text back. Accepted
 * changes of a stored team go to the view through RowQuestionAnswered, together with the data the
 * questions rested on.
 */
#include "clubs/ui/TeamCellChecks.h"
#include "clubs/ui/TeamsViewHost.h"

#include "clubs/TeamsColumns.h"
#include "kit/ColumnModel.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include "clubs/TeamChecks.h"
#include "clubs/TeamClasses.h"
#include "clubs/TeamCommands.h"
#include "clubs/TeamUnits.h"
#include "kit/RecordRows.h"
#include "players/ClubByName.h"

#include "document/ZorDoc.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teams.h"

void CTeamCellChecks::Begin(int row, long startClassID)
{
    // Matches no stored team, so a class change noted in an earlier edit is not taken for one of
    // this edit.
    m_classFrom = {0, 0};
    m_oldClassText = m_view.CellOf(row, zor::clubs::ColClass);
    m_oldUnitText[0] = m_view.CellOf(row, zor::clubs::ColUnit);
    m_oldUnitText[1] = m_view.CellOf(row, zor::clubs::ColUnit2);
    if (startClassID > 0)
        if (CCtrlElem* editor = Editor(zor::clubs::ColClass)) {
            editor->SetText(m_classes.NameOf(startClassID));
            // With the old text empty, the preset class counts as a change and CheckClass does not
            // pass over it.
            m_oldClassText.clear();
        }
}

CCtrlElem* CTeamCellChecks::Editor(int column) const
{
    const CColumnModel& columns = m_view.ListColumns();
    // The list's editors are found by visible position, so the column number is translated first,
    // and a hidden column gives null.
    if (!columns.IsShown(column))
        return nullptr;
    return m_view.List()->GetCtrlElem(columns.VisiblePos(column));
}

int CTeamCellChecks::EditedRow() const
{
    const CRepListCtrl& list = *m_view.List();
    // With neither an edited nor a focused row the result is -1, which must be tested before item
    // data is read.
    const int edited = list.GetEditItem();
    return edited >= 0 ? edited : list.GetNextItem(-1, LVNI_FOCUSED);
}

QString CTeamCellChecks::teamName(int row) const
{
    const CCtrlElem* name = Editor(zor::clubs::ColName);
    // An open editor wins over the cell, so questions name the team as typed so far.
    return name ? name->GetText() : m_view.CellOf(row, zor::clubs::ColName);
}

int CTeamCellChecks::CheckCell(int column, CCtrlElem* editor)
{
    QString text = editor->GetText().trimmed();
    switch (column) {
    case zor::clubs::ColName:
        // A unit's name as team name fills the unit cell.
        if (m_units.IdOf(text))
            if (CCtrlElem* unit = Editor(zor::clubs::ColUnit))
                unit->SetText(text);
        return 0;
    case zor::clubs::ColUnit:
    case zor::clubs::ColUnit2: return CheckUnit(column, text, editor);
    case zor::clubs::ColClass: return CheckClass(text, editor);
    case zor::clubs::ColPresent: return CheckPresent(text, false);
    case zor::clubs::ColPaid:
        // Works in one direction: clearing paid leaves presence as it is.
        if (text == QLatin1String("1"))
            if (CCtrlElem* present = Editor(zor::clubs::ColPresent))
                present->SetText(QStringLiteral("1"));
        return 0;
    default: return 0;
    }
}

int CTeamCellChecks::CheckUnit(int column, QString& text, CCtrlElem* editor)
{
    CZorDoc* d = m_view.doc();
    const int kind = m_view.TeamKind();
    QString& old = m_oldUnitText[column == zor::clubs::ColUnit ? 0 : 1];
    const QString word = zor::clubs::UnitWord(kind);
    if (column == zor::clubs::ColUnit && text.isEmpty()) {
        const unsigned message = kind == TEAM_KIND_DISTRICTS ? IDS_TV_NO_DISTRICT
                                 : kind == TEAM_KIND_REGIONS ? IDS_TV_NO_REGION
                                                             : IDS_TV_NO_CLUB;
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    const int row = EditedRow();
    const long teamID = row >= 0 ? long(m_view.List()->GetItemData(row)) : 0;
    // Only a stored team that already had a unit counts as changing it; a new row with id 0 or a
    // first entry in an empty cell asks nothing.
    const bool unitChanges = !old.isEmpty() && old != text && teamID > 0;
    // The players who follow the unit change are the ones its question saw.
    const zor::kit::CQuestionBasis seen =
        unitChanges ? zor::kit::CQuestionBasis([this, teamID] { return teamPlayersBasis(teamID); })
                    : zor::kit::CQuestionBasis();
    // With a count of 0 the question is left out, but accept still reports the change to the view.
    if (unitChanges && m_units.CountTeamPlayers(teamID, m_units.IdOf(old)) > 0) {
        if (AfxMessageBox(zor::FormatString(IDS_TV_UNIT_CHANGE, teamName(row), word, word),
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
            if (editor)
                editor->SetText(old);
            // text is put back as well as the editor, since a caller may pass no editor.
            text = old;
            return -1;
        }
    }
    // Accepted: what the unit change's question rested on goes with the row's edit.
    const auto accept = [&] {
        if (unitChanges)
            m_view.RowQuestionAnswered(column, text, seen);
        // old refers to the member for this column, so the next check compares with the value
        // accepted here.
        old = text;
        return 0;
    };
    // Only the second unit can be empty here, as an empty first unit was refused above.
    if (text.isEmpty() || m_units.IdOf(text))
        return accept();
    // Districts and regions are not created from here: a name still unknown after the reload is
    // refused. Clubs go on to SetClubByName.
    if (kind != TEAM_KIND_CLUBS) {
        // A district or region another computer made meanwhile is one the units do not know yet.
        m_units.Reload();
        if (m_units.IdOf(text))
            return accept();
        AfxMessageBox(zor::FormatString(IDS_TV_UNIT_NOT_FOUND, word, text), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // An unknown club: a similar one, one of a federation's list, or a new one.
    const players::ClubEntry entry = CClubByName(d, &m_view.Window()).SetClubByName(text);
    if (entry.result < 0)
        return -1;
    // The club settled on may be written differently from what was typed, so text and editor take
    // its name before the last lookup.
    text = entry.text;
    if (editor)
        editor->SetText(text);
    // A club another computer made meanwhile is one the units do not know yet.
    if (entry.created || entry.clubID)
        m_units.Reload();
    // A name the units still lack is refused without accept, so the old text stays the one to
    // compare with.
    if (!m_units.IdOf(text))
        return -1;
    return accept();
}

int CTeamCellChecks::CheckClass(QString& text, CCtrlElem* editor)
{
    // An empty text skips the lookup and is not refused as unknown.
    if (!text.isEmpty() && !m_classes.IdOf(text)) {
        // A class another computer made meanwhile is one the view's names do not know yet.
        m_classes.Load(m_view.doc());
        if (!m_classes.IdOf(text)) {
            AfxMessageBox(zor::FormatString(IDS_TV_ILLEGAL_CLASS, text), MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    if (text == m_oldClassText)
        return 0;
    const int row = EditedRow();
    const long teamID = row >= 0 ? long(m_view.List()->GetItemData(row)) : 0;
    const QString team = teamName(row);
    auto restore = [&] {
        text = m_oldClassText;
        if (editor)
            editor->SetText(m_oldClassText);
        return -1;
    };
    if (teamID > 0) {
        CTeamCommands commands(m_view.doc());
        // Example: team 7 goes from class 3 to 4 and then to 5 within one edit. At the second
        // check from is 4, but m_classFrom still holds {7, 3}, so stored is 3 and the basis covers
        // 3 to 5 while the question speaks of 4 to 5.
        const long from = m_classes.IdOf(m_oldClassText);
        const long to = m_classes.IdOf(text);
        // The write takes the team from the class it left first in this edit.
        const long stored = m_classFrom.first == teamID ? m_classFrom.second : from;
        CZorDoc* d = m_view.doc();
        // Made before the first question and handed to the view only after the last one is passed.
        const zor::kit::CQuestionBasis seen(
            [d, teamID, stored, to] { return CTeamCommands(d).ClassChangeBasis(teamID, stored, to); });
        if (commands.AskClassChange(from, to, m_oldClassText, text, team, false, true) != IDYES)
            return restore();
        if (m_units.CountTeamPlayers(teamID, 0) > 0 &&
            AfxMessageBox(zor::FormatString(IDS_TV_CLASS_WITH_PLAYERS, m_oldClassText, team),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return restore();
        // Reached only when no question was refused, so a refusal leaves the class noted earlier
        // untouched.
        m_classFrom = {teamID, stored};
        m_view.RowQuestionAnswered(zor::clubs::ColClass, text, seen);
    }
    m_oldClassText = text;
    return 0;
}

QString CTeamCellChecks::teamPlayersBasis(long teamID) const
{
    // Only the players' ids and clubs are read, so a changed player name has no part in the basis.
    return zor::rows::RowsBasis(m_view.doc()->GetDatabase(), QStringLiteral("Persons"),
                                QStringLiteral("TeamID = %1").arg(teamID),
                                {QStringLiteral("ID"), QStringLiteral("ClubID")});
}

int CTeamCellChecks::CheckPresent(const QString& text, bool reset)
{
    const int row = EditedRow();
    if (row < 0)
        return 0;
    const long teamID = long(m_view.List()->GetItemData(row));
    // Compares with the cell, not the editor: only a change from "1" to "0" or from another value
    // to "1" is checked, and the rest is accepted.
    const bool wasPresent = m_view.CellOf(row, zor::clubs::ColPresent) == QLatin1String("1");
    const QString team = teamName(row);
    CTeamChecks checks(m_view.doc());
    if (text == QLatin1String("0") && wasPresent) {
        zor::kit::CBasisRun run;
        return checks.WithdrawTeam(teamID, team, IDS_TV_DRAWN_ABSENT, reset, nullptr, run) == zor::clubs::TeamMayGo
                   ? 0
                   : -1;
    }
    if (text == QLatin1String("1") && !wasPresent) {
        if (checks.CheckTeamHasPlayers(teamID, team, MB_OK | MB_ICONEXCLAMATION) != zor::clubs::kTeamGoOn)
            return -1;
        if (reset)  // announces itself
            checks.ResetClassCompetitionStatus(m_classes.IdOf(m_view.CellOf(row, zor::clubs::ColClass)));
    }
    return 0;
}
