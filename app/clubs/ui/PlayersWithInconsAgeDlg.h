#pragma once
#include "ui/UiOnly.h"
// The list of imported players whose birth years do not fit their classes: the
// five-column person list with its own layout name and column titles.

#include "players/ui/PlayersDlg.h"

class CPlayersWithInconsAgeDlg : public CPlayersExDlg
{
    Q_OBJECT
public:
    explicit CPlayersWithInconsAgeDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
