#pragma once
#include "ui/UiOnly.h"
// 263 "Vereinsname nicht gefunden": a club of an imported file that the
// tournament does not hold; starts on adding it as a new club.

#include "players/ui/SimNameDlg.h"

namespace zor {
class QtUiPort;
}

class CSimClub2Dlg : public CSimNameDlg
{
    Q_OBJECT
public:
    explicit CSimClub2Dlg(QWidget* parent = nullptr);
};

// Answers SimilarClub2Request and SimilarPartRequest (foundation/lists/SimilarNameRequest.h).
void RegisterSimilarNameDialogs(zor::QtUiPort& port);
