#pragma once
#include "ui/UiOnly.h"
// The filter dialogs of the participant and team lists, one family: each
// class adds its own check boxes (a box per bit of the filter word, the two
// boxes of a pair exclude each other) and the base classes bring the club
// filter and TTR range (CFilterDlg), the presence, payment and registration
// pairs (CFlagsFilterDlg), and sex, single or multiple start and the
// birth-year range (CPlayersFilterDlg). The dialog returns the word and the
// values; the views build the criteria from them.

#include "players/PlayersFilter.h"
#include "ui/Dialog.h"

#include <QList>

class CZorDoc;

class CFilterDlg : public CDialog
{
    Q_OBJECT
public:
    CFilterDlg(unsigned templateId, CZorDoc* doc, QWidget* parent = nullptr);

    unsigned m_dwFilter = 0;
    QString m_strClub;
    long m_lClubID = -1;
    bool m_bClubLocked = false;
    int m_nTTRFrom = players::filter::kTTRLowest;
    int m_nTTRTo = players::filter::kTTRHighest;
    int m_nTTRMax = players::filter::kTTRHighest;

protected:
    // A check box and the bit it stands for; partner is the other box of its pair (0: none).
    struct Box
    {
        int id;
        unsigned bit;
        int partner;
    };
    // The boxes this class and its bases show; each class appends its own.
    virtual void CollectBoxes(QList<Box>& boxes) const;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Enables the value controls of the checked range and filter boxes.
    virtual void UpdateControls();
    bool isChecked(int id) const { return IsDlgButtonChecked(id) == 1; }

    CZorDoc* m_pDoc;

private:
    void connectBox(const Box& box);
    QList<Box> m_boxes;
};

class CFlagsFilterDlg : public CFilterDlg
{
    Q_OBJECT
public:
    using CFilterDlg::CFilterDlg;

protected:
    void CollectBoxes(QList<Box>& boxes) const override;
};

class CPlayersFilterDlg : public CFlagsFilterDlg
{
    Q_OBJECT
public:
    using CFlagsFilterDlg::CFlagsFilterDlg;

    int m_nBirthFrom = players::filter::kBirthFirst;
    int m_nBirthTo = players::filter::kBirthLast;

protected:
    void CollectBoxes(QList<Box>& boxes) const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControls() override;
};

class CIndivPlayersFilterDlg : public CPlayersFilterDlg
{
    Q_OBJECT
public:
    explicit CIndivPlayersFilterDlg(CZorDoc* doc, QWidget* parent = nullptr);

protected:
    void CollectBoxes(QList<Box>& boxes) const override;
    bool OnInitDialog() override;
};

class CTeamPlayersFilterDlg : public CPlayersFilterDlg
{
    Q_OBJECT
public:
    explicit CTeamPlayersFilterDlg(CZorDoc* doc, QWidget* parent = nullptr);

    QString m_strTeam;
    long m_lTeamID = -1;
    long m_lClassID = 0;  // the class whose teams are offered; 0 all

protected:
    void CollectBoxes(QList<Box>& boxes) const override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void UpdateControls() override;
};

class CTeamsFilterDlg : public CFlagsFilterDlg
{
    Q_OBJECT
public:
    explicit CTeamsFilterDlg(CZorDoc* doc, QWidget* parent = nullptr);
};
