// Stands in for Qt's own qtwidgetsglobal.h on the include path of core code (ZorCore,
// ZorAppCore; cmake/ZorCoreCode.cmake): every QtWidgets header reads it first, so
// including one from core code stops here, whatever path it is named by.
#error                                                                                                                 \
    "Core code includes a QtWidgets header: core code asks the user through port/UiPort.h and draws through canvas/Canvas.h (docs/ARCHITECTURE.md, Layers and targets)."
