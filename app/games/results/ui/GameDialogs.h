#pragma once
#include "ui/UiOnly.h"
// The two dialogs of one game: the common part (the two names and the
// table), the calling dialog "Spiel aufrufen" (201) and the result dialog
// "Spielergebnis eintragen" (202). They show and read the controls; what is
// checked and written is done by the core classes CGameCalling and
// CGameResultEntry.

#include "games/results/GameCalling.h"
#include "games/results/GameResultEntry.h"
#include "ui/Dialog.h"

#include <QString>

class CViewBase;
class CZorDocument;

namespace zor {
class QtUiPort;
}

class CGameCommonDlg : public CDialog
{
    Q_OBJECT
public:
    CGameCommonDlg(unsigned templateId, QWidget* parent);

    QString m_strName1;
    QString m_strName2;
    QString m_strTable;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CGameCallingDlg : public CGameCommonDlg
{
    Q_OBJECT
public:
    CGameCallingDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent = nullptr);

    // Reads the game; false when it is not found.
    bool Load(long gameID, bool secondSideFirst);
    // In automatic table mode, the free table proposed; false when none is
    // free (after the message): the dialog is not shown then.
    bool ProposeTable();
    CGameCalling& Calling() { return m_calling; }

    bool m_bPrintRefereePaper = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CGameCalling m_calling;
    QString m_proposed;
};

class CGameResultDlg : public CGameCommonDlg
{
    Q_OBJECT
public:
    CGameResultDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent = nullptr);

    bool Load(long gameID, bool secondSideFirst);
    CGameResultEntry& Entry() { return m_entry; }

    QString m_strResult;
    QString m_strSets[CGameResultEntry::kSetFields];
    bool m_bGiveUpMode = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnKillFocusResult();
    void OnKillFocusSet(int index);
    void OnDelete();

    CGameResultEntry m_entry;
};

// The runners the program's UI port shows for the two requests.
void RegisterGameResultDialogs(zor::QtUiPort& port);
