#pragma once
// A function whose part of the program is not built yet must not look done:
// it calls ServiceNotBuilt with its German name and then returns its failure
// value. By default the user is told (60002); the tests' main turns every
// call into a failed test unless the test expects it (ExpectNotBuilt).

#include <QString>

#include <functional>

namespace zor {

void ServiceNotBuilt(const QString& service);

using NotBuiltHandler = std::function<void(const QString& service)>;
// Replaces the handler (empty: the message to the user); returns the previous one.
NotBuiltHandler SetNotBuiltHandler(NotBuiltHandler handler);

}  // namespace zor
