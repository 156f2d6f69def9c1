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

// The list variable whose entry shows its default list: "$Alternativtext(".
inline constexpr int kAlternativeTextVar = IDS_PL_VAR_ALTERNATIVE;

}  // namespace zor::forms
