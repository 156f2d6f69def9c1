#pragma once
#include "ui/UiOnly.h"
// "Startzeit eines Spiels": the modeless window of a grid cell's game, made
// at the first click and used again. OK with "Aus Zeitplan entfernen" ticked
// hands the removal to the time plan; OK and Cancel hide it.

#include "timeplan/GameWindow.h"

#include "ui/Dialog.h"

#include <functional>

class CGameTimePlanDlg : public CDialog
{
    Q_OBJECT
public:
    using RemoveHandler = std::function<void()>;
    CGameTimePlanDlg(RemoveHandler onRemove, QWidget* parent = nullptr);

    // The texts of the game now shown; the check box cleared.
    void ShowGame(const zor::timeplan::GameWindowRequest& texts);
    const zor::timeplan::GameWindowRequest& Result() const { return m_request; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    RemoveHandler m_onRemove;
    zor::timeplan::GameWindowRequest m_request;
};
