#include "ui/GuardedApplication.h"

#include "dao/DaoException.h"
#include "ui/CommandGuard.h"

namespace zor {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CDaoException& e) {
        // The last place before the event loop: what no command caught ends here as a message.
        CommandFailed(e);
        return true;
    }
}

}  // namespace zor
