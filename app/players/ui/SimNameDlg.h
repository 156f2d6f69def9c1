#pragma once
#include "ui/UiOnly.h"
// The base of the similar-name dialogs (199, 263, 264, 299): the missing name in text
// 1126, the similar names in a list box, and the choice between adding the
// new name (1123) and taking a similar one (1124). Not resizable.

#include "port/UiPort.h"
#include "ui/Dialog.h"

#include <QList>
#include <QStringList>

class QListWidget;

class CSimNameDlg : public CDialog
{
    Q_OBJECT
public:
    CSimNameDlg(unsigned templateId, QWidget* parent = nullptr);

    // In: the missing name; after IDOK the selected similar name, empty when none.
    QString m_strName;
    int m_nChoice = 0;                      // 0 add the new name, 1 take a similar one
    QString m_strSimilarCaption;            // replaces the text of 1124 when not empty
    const QStringList* m_pNames = nullptr;  // not owned; null: no similar names
    const QList<int>* m_pIds = nullptr;     // not owned; the item data of each name
    int m_nItemData = 0;                    // after IDOK: of the selected name, 0 when none

    QString GetName() const { return m_strName; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* list() const;
    int selectedRow() const;
    void onSelectionChange();
    void onAddNew();
    void onTakeSimilar();
};

// Runs a similar-name dialog for a request with the typed name and the
// similar names in, and whether a similar one was taken (and which) out.
// "Nein"/"Abbrechen" leaves the answers as they were.
template <class Request> int RunSimilarChoice(CSimNameDlg& dlg, Request& r)
{
    dlg.m_strName = r.typed;
    dlg.m_pNames = &r.names;
    const int result = dlg.DoModal();
    if (result == IDOK) {
        r.useChosen = dlg.m_nChoice == 1 && !dlg.GetName().isEmpty();
        r.chosen = r.useChosen ? dlg.GetName() : QString();
    }
    return result;
}
