#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The competition chooser of the federation file's export (352,
// "Spielergebnisse in xml-Datei speichern - Wettbewerbe selektieren"): the
// tournament's competitions, all chosen when it opens, the quick choices of
// the competition chooser, and what the file is for in the federation's
// system ("Ergebnisse löschen" only where the request offers it). OK with
// no competition chosen does nothing.

#include "exchange/XmlExportCompRequest.h"

#include "ui/Dialog.h"

class QListWidget;

class CXmlExportCompDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CXmlExportCompDlg(XmlExportCompRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* List() const;
    void SelectByText(unsigned stringId);

    XmlExportCompRequest& m_r;
};
