#pragma once
#include "ui/UiOnly.h"
// "Zahl der Tische konfigurieren": first and last table number, the tables a
// team match takes (team tournaments) and the automatic table numbering; the
// checks and the writing are CTablesConfig's.

#include "games/TablesConfig.h"

#include "ui/Dialog.h"

class CZorDoc;

class CTablesDlg : public CDialog
{
    Q_OBJECT
public:
    CTablesDlg(CZorDoc* doc, QWidget* parent = nullptr);

    gameopts::TablesValues Shown() const { return m_shown; }
    // The range shown when the file has no tables yet.
    void PresetRange(int first, int last)
    {
        m_presetFirst = first;
        m_presetLast = last;
    }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    gameopts::CTablesConfig m_config;
    gameopts::TablesValues m_initial;
    gameopts::TablesValues m_shown;
    int m_presetFirst = 0;
    int m_presetLast = 0;
};
