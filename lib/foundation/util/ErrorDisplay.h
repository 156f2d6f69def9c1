#pragma once
// Showing operating-system errors to the user.

#include <QString>

// A message box with the prefix and a line break when given, then the
// system's German text for the code, or "System-Fehler. Fehler-Code: 0x%8.8x".
void DisplayLastError(unsigned long code, const QString& prefix = QString());
// The text DisplayLastError shows.
QString LastErrorText(unsigned long code, const QString& prefix = QString());
