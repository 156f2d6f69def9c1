#pragma once
// System error codes the system reports, and their German texts (what the
// original platform's message table gave).

#include <QString>

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_PATH_NOT_FOUND = 3;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr long ERROR_INVALID_DATA = 13;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_SHARING_VIOLATION = 32;
constexpr long ERROR_FILE_EXISTS = 80;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_BAD_PATHNAME = 161;
constexpr long ERROR_ALREADY_EXISTS = 183;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_NO_MORE_ITEMS = 259;
constexpr long ERROR_CANTWRITE = 1013;
constexpr long ERROR_KEY_HAS_CHILDREN = 1020;
constexpr long ERROR_INVALID_DATATYPE = 1804;
constexpr long ERROR_INCORRECT_SIZE = 1462;
constexpr long WSAEMSGSIZE = 10040;
constexpr long WSAEADDRINUSE = 10048;

namespace zor {

// German text for a system error code; empty when the code is unknown.
QString SystemErrorText(unsigned long code);

// The system error code for a file that cannot be opened: a missing file (2)
// is told from a missing folder (3); anything else is access denied (5).
unsigned long FileOpenErrorCode(const QString& path);

// The system error code that matches the last C library error (errno).
unsigned long SystemErrorFromErrno(int err);

}  // namespace zor
