#pragma once
// One or more inputs a caller could really give, for every dialog request the
// program registers: each request's fields filled as its callers fill them,
// over the small tournament files of DialogFiles. A request whose dialog
// takes different templates or lists has an input per template.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace everydlg {

class DialogFiles;

struct DialogInput
{
    QString dialog;  // the request's dialog name
    QString label;   // names the case (letters, digits and underscores)
    std::function<QVariantMap(DialogFiles&)> inputs;
    int cancelled = IDCANCEL;  // the end code of Escape
};

// The input with the end code its dialog gives on Escape.
inline DialogInput CancelledWith(DialogInput input, int code)
{
    input.cancelled = code;
    return input;
}

// Every input, in the order of the requests' subsystems.
const QList<DialogInput>& AllDialogInputs();

// An input of request R: make fills the request.
template <zor::DialogRequest R> DialogInput InputOf(const char* variant, std::function<R(DialogFiles&)> make)
{
    QString label = zor::DialogName<R>();
    if (*variant)
        label += QLatin1Char('_') + QLatin1String(variant);
    return {zor::DialogName<R>(), label,
            [make = std::move(make)](DialogFiles& files) { return zor::InputsToWire<R>(make(files)); }};
}

}  // namespace everydlg
