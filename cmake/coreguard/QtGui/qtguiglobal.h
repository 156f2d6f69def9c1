// Stands in for Qt's own qtguiglobal.h on the include path of core code (ZorCore,
// ZorAppCore; cmake/ZorCoreCode.cmake): every QtGui header reads it first, so
// including one from core code stops here, whatever path it is named by.
#error                                                                                                                 \
    "Core code includes a QtGui header: core code asks the user through port/UiPort.h and draws through canvas/Canvas.h (docs/ARCHITECTURE.md, Layers and targets)."
