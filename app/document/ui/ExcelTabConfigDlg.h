#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The column layout of a delimited table ("Excel-Format", 233): the table
// (participants, clubs, teams), which column holds each of its slots, the
// separator and the first data row. A changed layout is stored for the
// chosen table on OK; the request gets the table.

#include "document/ExcelTabConfigRequest.h"
#include "exchange/ExcelTableParam.h"

#include "ui/Dialog.h"

#include <array>

class CExcelTabConfigDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CExcelTabConfigDlg(ExcelTabConfigRequest& request, QWidget* parent = nullptr);

    // The table shown (CDelimitedTable::Table).
    int Table() const { return m_nTable; }
    // "b2" -> "B": upper case, the first of the leading letters A to Z.
    static QString ColumnLetter(const QString& typed);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ShowTable(int table);
    void OnUseClicked(int slot);
    void OnLetterChanged(int slot);
    void OnLetterFocus(int slot);
    void OnLetterLeft(int slot);
    QString SeparatorText() const;

    ExcelTabConfigRequest& m_r;
    CExcelTableParam m_param;  // as loaded for the table shown
    int m_nTable = 0;
    int m_nSlots = 0;
    int m_nFirstRow = 2;
    std::array<QString, CExcelTableParam::kSlots> m_focusLetter;  // a field's letter when it got the focus
    bool m_bChanging = false;
};
