#pragma once
#include "ui/UiOnly.h"
// The steps of the main frame's idle warm-up (ui/IdleWarmUp.h): what the
// first open of a view pays once per process and no open needs to pay
// before the user asks for it.

class CZorDoc;

namespace zor {
class IdleWarmUp;
}

namespace zor::shell {

// The resource scripts not parsed yet (the views' bars, menus and dialogs),
// one script a step; the windows' fonts (the application's plain and bold,
// the lists' rows and bold headers, the dialogs'), the draw sheet display's
// fonts in the layouts it reads and the monitor's at every size its fitting to
// the screen can give them, at the screen's resolution with their digits and
// letters drawn at each quarter pixel, a quarter of a font a step; the
// placings' hint in one step.
void AddFirstOpenSteps(zor::IdleWarmUp& warmUp);
// What opening the views of this file pays once: the heap's pages its
// largest first open fills, a megabyte a step; on its connection the
// plans of the sets they open first (translated statement, columns,
// prepared statements), one set a step; the statements the draw sheet's
// round choosers and the participants' print checks prepare, one view's a
// step; the plans of the sets a sheet reads a stage by, for each number of
// groups the file's stages have, and of its two lengths of person lists;
// replaces the steps of a file before.
void AddFileSteps(zor::IdleWarmUp& warmUp, CZorDoc& doc);

}  // namespace zor::shell
