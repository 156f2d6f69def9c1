#pragma once
#include "ui/UiOnly.h"
// "Turnierdaten aus xml-Datei importieren - Wettbewerbe selektieren" (335):
// the competitions of a federation file, several chosen; "Alle wählen",
// "Nur Einzel", "Nur Doppel", "Nur Mixed" and "Vorhandene" (the tournament's
// own competitions) choose at once. OK returns the chosen lines.

#include "exchange/XmlImportCompRequest.h"

#include "ui/Dialog.h"

#include <functional>

class QListWidget;

class CXmlImportCompDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CXmlImportCompDlg(XmlImportCompRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* list() const;
    // Chooses exactly the lines for which pick is true.
    void choose(const std::function<bool(int line)>& pick);

    XmlImportCompRequest& m_r;
};
