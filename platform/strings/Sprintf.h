#pragma once
// printf-style formatting of the string table's texts ("%s", "%d", "%ld",
// "%8.8x" ...). QString arguments are passed as UTF-8.

#include <QByteArray>
#include <QString>

#include <tuple>
#include <type_traits>

namespace zor {

namespace detail {
inline QByteArray sprintfHold(const QString& s)
{
    return s.toUtf8();
}
inline QByteArray sprintfHold(const char* s)
{
    return QByteArray(s ? s : "");
}
template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> T sprintfHold(T v)
{
    return v;
}
inline const char* sprintfPass(const QByteArray& b)
{
    return b.constData();
}
template <class T> T sprintfPass(T v)
{
    return v;
}
}  // namespace detail

template <class... Args> QString Sprintf(const QString& format, const Args&... args)
{
    const QByteArray fmt = format.toUtf8();
    auto held = std::make_tuple(detail::sprintfHold(args)...);
    return std::apply(
        [&fmt](const auto&... h) { return QString::asprintf(fmt.constData(), detail::sprintfPass(h)...); }, held);
}

}  // namespace zor
