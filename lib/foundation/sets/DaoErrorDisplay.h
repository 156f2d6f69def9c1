#pragma once
// Showing database errors to the user.

class CDaoException;

// One message box (OK only) with the engine's description and number
// ("%s   (%d)"), or the SCODE's parts when the error carries no description.
// Never throws. Whoever needs the error afterwards keeps it from the exception.
void DisplayDaoException(const CDaoException* e);
