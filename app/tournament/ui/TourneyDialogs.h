#pragma once
#include "ui/UiOnly.h"
// The tournament data dialogs: the kind (317), the proposed names (215), and
// the read-only venue (398) and organiser (399) of a tournament taken from a
// federation file.

#include "kit/ui/ResizeDlg.h"

#include "ui/Dialog.h"

class CListCtrl;
class CZorDoc;
namespace zor {
class QtUiPort;
}

class CTourneyKindDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTourneyKindDlg(QWidget* parent = nullptr);
    int m_nKind = 0;  // the choice after IDOK

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CTourneySelectDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CTourneySelectDlg(QWidget* parent = nullptr);

    QString m_strTitle;     // in: without its number; out: the chosen one
    QString m_strSubtitle;  // in and out
    int m_nKind = 0;        // in
    CZorDoc* m_pDoc = nullptr;

    CListCtrl* List() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;
};

// Shows texts in the read-only edits of a template; nothing comes back.
class CTourneyInfoDlg : public CDialog
{
    Q_OBJECT
public:
    // Venue: name, street, zip code, place. Organiser: organiser, district, place.
    static CTourneyInfoDlg* Location(const QString& name, const QString& street, const QString& zip,
                                     const QString& place, QWidget* parent = nullptr);
    static CTourneyInfoDlg* Organizer(const QString& organizer, const QString& region, const QString& place,
                                      QWidget* parent = nullptr);

protected:
    CTourneyInfoDlg(unsigned templateId, QList<QPair<int, QString>> texts, QWidget* parent);
    bool OnInitDialog() override;

private:
    QList<QPair<int, QString>> m_texts;
};

// Registers the dialogs core code asks (kind, proposals).
void RegisterTourneyDialogs(zor::QtUiPort& port);
