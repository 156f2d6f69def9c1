#pragma once
#include "ui/UiOnly.h"
// The base of the shell's resizable dialogs: it keeps the dialog's place,
// size and show state per user (section m_strSection, "Dialog<subject>"),
// puts a stored place that lies off the main window's monitor back onto it,
// never lets the dialog get smaller than its template, and keeps the column
// widths of its lists. Derived dialogs move their controls in
// ResizeControls and spread their columns in FitColumnWidths.

#include "kit/DialogGeometry.h"
#include "ui/Dialog.h"

#include <QTimer>

class CListCtrl;

class CResizeDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CResizeDlg(unsigned templateId, QWidget* parent = nullptr);

    virtual void SavePlacement();
    // rect receives the stored rectangle (empty when none was stored) as used.
    virtual void LoadPlacement(zor::shell::WinRect* rect);
    virtual void ResizeControls(int cx, int cy);
    virtual void FitColumnWidths();

    // Bit i of hiddenMask: column i of the full set is not in the list; a
    // count of 0 means the list's columns.
    void SaveColumnWidths(CListCtrl* list, const QString& listName, unsigned hiddenMask, int columnCount);
    void LoadColumnWidths(CListCtrl* list, const QString& listName, unsigned hiddenMask, int columnCount);

    QSize MinimumSize() const { return m_sizeMin; }
    // The monitor of the main window (else of the cursor, else the primary one).
    static zor::shell::WinRect MainMonitorRect();

    QString m_strSection;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize m_sizeMin;
    bool m_bBelowMinimum = false;  // restored smaller than the template, until the user sizes it
    QSize m_sizeRestored;
    QTimer m_sizeMoveEnd;  // the end of the user's sizing: a short pause after the last size change
};
