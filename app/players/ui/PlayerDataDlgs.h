#pragma once
#include "ui/UiOnly.h"
// The dialogs of the player data commands and of the club entry by name:
// similar names (199), a name not in the Q-TTR list (251), a club that
// differs from it (252), the club parameters (357) and the class check of a
// TTR value (253) or birth date (247). Each answers its request of
// players/PlayerDataRequests.h.

#include "players/PlayerDataRequests.h"

#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CSimClubDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSimClubDlg(SimilarClubRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    SimilarClubRequest& m_r;
};

// 251 and 252: the entry, the list's proposals, "Ja", "Nein" and "Abbrechen".
class CNotInListDlg : public CDialog
{
    Q_OBJECT
public:
    CNotInListDlg(unsigned templateId, const QString& entry, const QStringList& proposals, QWidget* parent = nullptr);

    int m_nChosen = -1;
    int m_nChoice = ClubNotInListRequest::NewClub;  // 252 only

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The candidate "Ja" takes: the only one, else the selected one; -1 none.
    int chosenRow() const;
    bool clubIsCorrect() const;
    void updateButtons();
    QString m_entry;
    QStringList m_proposals;
};

class CClubParamDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CClubParamDlg(ClubParamRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    ClubParamRequest& m_r;
};

class CInconsClassDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CInconsClassDlg(InconsistentClassRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    InconsistentClassRequest& m_r;
};

void RegisterPlayerDataDialogs(zor::QtUiPort& port);
