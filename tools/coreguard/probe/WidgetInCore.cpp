// Compiled with the core targets' settings by the CoreIncludeGuard test, which
// expects the build to stop at this include.
#include <QtWidgets/QWidget>

int zorCoreGuardProbe()
{
    return sizeof(QWidget) > 0 ? 1 : 0;
}
