#pragma once
// Showing database errors to the user.

class CDaoException;

// The SCODE of the last error DisplayDaoException showed in this program
// since ForgetShownScode (0: none); callers read it after a failed open
// (3051: the file cannot be opened).
long LastShownScode();
void ForgetShownScode();

// One message box (OK only) with the engine's description and number
// ("%s   (%d)"), or the SCODE's parts when the error carries no description.
// Never throws.
void DisplayDaoException(const CDaoException* e);
