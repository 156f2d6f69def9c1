#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// What is taken over from another tournament file (170, "Daten importieren
// aus einer anderen Turnierdatei"): the data type as radio buttons; for
// competitions, participants and teams a list of the source's competitions
// or classes with several entries chosen (OK only with a choice), for teams
// also "einschließlich Teilnehmer". Choosing a group line of the
// competitions chooses its part competitions with it. Made larger, the list
// and the type frame take the room; OK and Abbrechen keep to the bottom right.

#include "document/ImportSourceRequest.h"
#include "document/ui/ImportDialogLayout.h"

#include "ui/Dialog.h"

#include <QList>

class CImportSourceDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CImportSourceDlg(ImportSourceRequest& request, QWidget* parent = nullptr);

    // The radio button of a data type, in the order of ImportSourceRequest::DataType.
    static int ButtonOf(int dataType);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowType(int dataType);
    void OnSelectionChanged();
    void UpdateOk();
    bool ListShown() const;

    ImportSourceRequest& m_r;
    int m_nType = ImportSourceRequest::Competitions;
    QList<int> m_ids;           // the values of the list's lines (0: a group line)
    QList<bool> m_wasSelected;  // the selection before the last change
    CImportDialogLayout m_layout;
};
