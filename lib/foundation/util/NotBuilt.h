#pragma once
// A function whose part of the program is not built yet must not look done:
// it calls ServiceNotBuilt with its German name and then returns its failure
// value. The user is told (60002) unless somebody hands the program another
// handler (zor::ProgramPart<INotBuiltHandler>): the tests' main turns every
// call into a failed test unless the test expects it (ExpectNotBuilt).

#include <QString>

namespace zor {

class INotBuiltHandler
{
public:
    virtual ~INotBuiltHandler() = default;
    virtual void NotBuilt(const QString& service) = 0;
};

void ServiceNotBuilt(const QString& service);

// The message to the user, as when nobody handed in a handler.
void TellUserNotBuilt(const QString& service);

}  // namespace zor
