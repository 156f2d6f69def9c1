#pragma once
#include "ui/UiOnly.h"
// What a row of the time plan's list shows: the texts of its columns, the
// sides' names (read by one statement, once more for entries made since),
// the placeholders of sides not yet known (the previews of the competitions,
// kept while the file is as it was), and the marks the list colours by: both
// sides of one club, and a Swiss game whose result is taken over from the
// groups (grey, not selectable; a fill stores the mark, a row only shown does
// not).

#include "timeplan/GameLabel.h"
#include "timeplan/TimePlanRows.h"

#include "games/SameClubMarks.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class ITimePlanHost;
namespace zor::timeplan {
class CParticipantTexts;
}

class CTimePlanRowTexts
{
public:
    explicit CTimePlanRowTexts(ITimePlanHost& view);
    ~CTimePlanRowTexts();

    // The texts of a row's columns (ITimePlanHost::Column order). showOnly: a changed taken-over mark is
    // shown, not stored (a refresh of named rows, a pending row's texts made).
    QStringList Texts(const zor::timeplan::TimePlanRow& g, bool showOnly);
    // A row whose texts come later: what colours and selects it now (its sides' club, no taken-over mark).
    void NoteRow(const zor::timeplan::TimePlanRow& g);
    // A row left the list.
    void RowGone(long game) { m_takenOver.remove(game); }

    // The placeholders of the sides of a game whose participants are not known;
    // played becomes false for a Swiss game taken over from the groups.
    QPair<QString, QString> Placeholders(const zor::timeplan::GameLabelInput& game, bool* played = nullptr);
    // The previews the placeholders come from (the game window's too).
    zor::timeplan::CParticipantTexts& Previews();
    // A Swiss game whose result is taken over: grey, and its row cannot be selected.
    bool IsTakenOver(long game) const { return m_takenOver.contains(game); }
    // Both sides of the same club (coloured with "ColorSameClubs").
    const gamelist::CSameClubMarks& SameClub() const { return m_sameClub; }
    // A row just selected that shows a taken-over game leaves the selection again.
    void KeepOutOfSelection(int row);

    // The same-club options read again.
    void ReadSameClubs();
    // A rebuild: names and marks read anew, the previews only when the file changed.
    void StartOver();
    // Competitions or their entries changed: the sides' names are read anew.
    void NamesChanged() { m_sideNames.Clear(); }
    // Only the named games changed (table: their view, ids: their list): the previews of their competitions
    // are made again, those of the others still hold (a result changes no draw).
    void GamesChanged(const QString& table, const QString& ids);
    // Entries made since the names were read are read once more.
    void AllowNamesReread() { m_sideNames.AllowReread(); }

private:
    // The sides' names of a row, its same-club mark noted.
    QPair<QString, QString> sidesOf(const zor::timeplan::TimePlanRow& g);

    ITimePlanHost& m_view;
    zor::timeplan::CSideNames m_sideNames;
    std::unique_ptr<zor::timeplan::CParticipantTexts> m_previews;
    gamelist::CSameClubMarks m_sameClub;
    QSet<long> m_takenOver;
};
