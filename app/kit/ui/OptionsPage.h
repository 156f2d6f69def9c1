#pragma once
#include "ui/UiOnly.h"
// The base of every page of the options sheet: a child dialog over the
// sheet's tab area. On OK the sheet first asks every page to check its
// values (CheckOptions) and only when all agree lets each write them
// (SaveOptions), so a refused value leaves everything unwritten.

#include "ui/Dialog.h"

class COptionsDlg;
class CZorDoc;

class COptionsPage : public CDialog
{
    Q_OBJECT
public:
    // Sources of LoadOptions.
    enum { FromProfile = 0, FromTourneyFile = 1 };

    COptionsPage(unsigned templateId, CZorDoc* doc, COptionsDlg* sheet);

    // Builds the page as a child of the sheet.
    bool CreatePage(QWidget* parent);

    // Takes the values from the controls and checks them; false (after the
    // page's message) keeps the sheet open and nothing is written.
    virtual bool CheckOptions();
    // Writes the values checked before that changed.
    virtual bool SaveOptions();
    // Fills the controls from the tournament file (FromTourneyFile) or the profile.
    virtual void LoadOptions(int source);
    // Back to the defaults; with notifyNow the page sends its hint itself,
    // else it adds it to the sheet's pending hint.
    virtual void ResetOptions(bool notifyNow);

    CZorDoc* m_pDoc = nullptr;
    COptionsDlg* m_pSheet = nullptr;

protected:
    bool OnInitDialog() override;
    // Enter and Escape act on the sheet.
    void OnOK() override;
    void OnCancel() override;
};
