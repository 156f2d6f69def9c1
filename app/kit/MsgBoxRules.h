#pragma once
// What the question box with "Antwort für alle Datensätze übernehmen" shows
// for a style word (MB_ icon, button and default-button bits), and how its
// text and button row are laid out. Pure rules; CMsgBox applies them.

#include <QList>

namespace zor::shell {

enum class MsgBoxIcon { Question, Information, Error, Warning };

struct MsgBoxRules
{
    MsgBoxIcon icon = MsgBoxIcon::Warning;
    QList<int> buttons;      // IDYES, IDOK, IDNO, IDCANCEL in the order shown
    bool forAllBox = false;  // the check box is shown
    int defaultButton = 0;   // 0 when no button is shown
};

MsgBoxRules MsgBoxRulesFor(unsigned type);

// Left edges (dialog units) of the shown buttons, from the template's
// positions of "Ja", "OK", "Nein" and "Abbrechen".
struct MsgBoxButtonColumns
{
    int yes = 74;
    int ok = 107;
    int no = 141;
    int cancel = 208;
};
QList<int> MsgBoxButtonLefts(int count, const MsgBoxButtonColumns& columns = {});

// Lines of the text: its width over the control's width plus one, one more
// when it holds an empty line ("\n\n").
int MsgBoxTextLines(int textWidth, int controlWidth, bool hasEmptyLine);

}  // namespace zor::shell
