#pragma once
// Included by every header of the UI libraries: core code (ZorCore, ZorAppCore)
// is compiled with ZOR_CORE_CODE and must not see any of them, also those that
// happen to name no widget.
#ifdef ZOR_CORE_CODE
#error "A UI header is included from core code; ask the user through port/UiPort.h instead."
#endif
