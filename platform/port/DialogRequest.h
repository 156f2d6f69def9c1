#pragma once
// Typed questions to named dialogs. A request is a plain struct: the dialog's
// name as kDialog, its input and answer fields, its result codes, and two
// member templates that list the fields once for both directions:
//
//   struct ColourRequest
//   {
//       static constexpr const char* kDialog = "ColourDlg";
//       enum Result { Reset = 1000 };
//       QString caption;             // in
//       int colour = -1;             // out
//       template <class Wire> void Inputs(Wire& w) { w("caption", caption); }
//       template <class Wire> void Answers(Wire& w) { w("colour", colour); }
//   };
//
// Core code calls zor::AskDialog(request): the inputs travel to the port as a
// QVariantMap, the answers come back into the request. Dialogs register with
// QtUiPort::RegisterDialog<Request>(runner) and see the same struct, so no
// key is spelled anywhere but in the request's own field list.

#include "port/UiPort.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <concepts>
#include <type_traits>

namespace zor {

// What a port answers for a dialog it cannot show (never a user's choice).
constexpr int kDialogUnavailable = -1;

namespace wire {

// Puts each listed field into the map.
class Writer
{
public:
    explicit Writer(QVariantMap& map) : m_map(map) {}
    template <class T> void operator()(const char* key, const T& value)
    {
        if constexpr (std::is_pointer_v<T>)
            m_map.insert(QLatin1String(key), QVariant::fromValue(const_cast<void*>(static_cast<const void*>(value))));
        else if constexpr (std::is_enum_v<T>)
            m_map.insert(QLatin1String(key), int(value));
        else
            m_map.insert(QLatin1String(key), QVariant::fromValue(value));
    }

private:
    QVariantMap& m_map;
};

// Takes each listed field from the map; a field the map lacks keeps its value.
class Reader
{
public:
    explicit Reader(const QVariantMap& map) : m_map(map) {}
    template <class T> void operator()(const char* key, T& value)
    {
        const auto it = m_map.constFind(QLatin1String(key));
        if (it == m_map.constEnd())
            return;
        if constexpr (std::is_pointer_v<T>)
            value = static_cast<T>(it->template value<void*>());
        else if constexpr (std::is_enum_v<T>)
            value = T(it->toInt());
        else
            value = it->template value<T>();
    }

private:
    const QVariantMap& m_map;
};

}  // namespace wire

template <class R>
concept DialogRequest = std::default_initializable<R> && std::copyable<R> &&
    requires(R r, wire::Writer& w, wire::Reader& rd)
{
    {
        R::kDialog
        } -> std::convertible_to<const char*>;
    r.Inputs(w);
    r.Inputs(rd);
    r.Answers(w);
    r.Answers(rd);
};

template <DialogRequest R> QString DialogName()
{
    return QLatin1String(R::kDialog);
}

// The wire form of a request's inputs, and the way back (both used by ports).
template <DialogRequest R> QVariantMap InputsToWire(R request)
{
    QVariantMap map;
    wire::Writer w(map);
    request.Inputs(w);
    return map;
}
template <DialogRequest R> R RequestFromWire(const QVariantMap& map)
{
    R request;
    wire::Reader r(map);
    request.Inputs(r);
    return request;
}
template <DialogRequest R> void AnswersToWire(R& request, QVariantMap& map)
{
    wire::Writer w(map);
    request.Answers(w);
}
template <DialogRequest R> void AnswersFromWire(R& request, const QVariantMap& map)
{
    wire::Reader r(map);
    request.Answers(r);
}

// Runs the request's dialog through the UI port; returns the dialog's end
// code (kDialogUnavailable when the port has no such dialog) and fills the
// request's answer fields.
template <class Request>
requires DialogRequest<std::remove_cvref_t<Request>>
int AskDialog(Request&& request)
{
    using R = std::remove_cvref_t<Request>;
    QVariantMap map = InputsToWire<R>(request);
    const int result = UiPort().DoModal(DialogName<R>(), map);
    if constexpr (!std::is_const_v<std::remove_reference_t<Request>>)
        AnswersFromWire<R>(request, map);
    return result;
}

}  // namespace zor
