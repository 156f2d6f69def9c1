#pragma once
#include "ui/UiOnly.h"
// Opening a page of the maker's web site in the user's browser: only http and
// https addresses are handed on (never to a shell); an empty address starts
// the browser without one; another kind of address or a missing browser is
// told to the user.

#include <QString>

// True when the browser was asked to show the address.
bool OpenWebAddress(const QString& address);
