#pragma once
#include "ui/UiOnly.h"
// One entry of a form view's text variables as the text dialog and the
// variable picker offer them: the name ("$Ort") and its string id.

#include <QList>
#include <QString>
#include "stringids/placings.h"

namespace zor::forms {

struct TextVarChoice
{
    QString name;
    int stringId = 0;
};

// The string id of the entry whose name is text, letters' case aside; 0 for none.
inline int TextVarIdOf(const QList<TextVarChoice>& variables, const QString& text)
{
    for (const TextVarChoice& v : variables)
        if (v.name.compare(text, Qt::CaseInsensitive) == 0)
            return v.stringId;
    return 0;
}

// The list variable whose entry shows its default list: "$Alternativtext(".
inline constexpr int kAlternativeTextVar = IDS_PL_VAR_ALTERNATIVE;

}  // namespace zor::forms
