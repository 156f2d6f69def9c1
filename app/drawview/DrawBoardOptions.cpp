/*
 * Loads the board's draw options from the ViewEvaluation profile section, comparing the seeding
 * mode before and after so that only a real change empties a seeding list.
 */
#include "drawview/DrawBoardOptions.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"

#include "competitions/CompEntries.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"

namespace zor::drawview {

namespace {

int drawProfileInt(const char* entry, int defaultValue)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(entry), defaultValue));
}

}  // namespace

int ReadSeedingMode(CZorDoc* doc)
{
    int mode = drawProfileInt("SetModeFinalKO", 0);
    // A stored mode other than 0 is kept as it is; the document decides only for 0.
    if (mode == 0 && doc && !doc->GetRegardTTRValues())
        mode = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? 2 : 1;
    return mode;
}

void ReadBoardOptions(CDrawBoard& board, bool optionsChanged)
{
    BoardOptions& options = board.Options();
    const int before = options.seedingMode;
    options.seedingMode = ReadSeedingMode(board.Doc());
    // The new mode is already stored when the list is emptied, and a board not yet loaded is left
    // alone.
    if (options.seedingMode != before && board.IsLoaded() && board.Stage().followUp && !board.IsGroupField())
        CDrawSeeding(board).ClearSettingList();
    options.clubMatchFirst = drawProfileInt("ClubMatchAtFirst", 1);
    if (optionsChanged && board.IsTeamTourney() && board.Doc())
        CCompEntries(board.Doc()).UpdateTeamTTRValues(0);
}

}  // namespace zor::drawview
