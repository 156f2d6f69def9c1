#pragma once
#include "ui/UiOnly.h"
// The text-variable picker (template 349) of the text properties: a sorted
// drop-down list of the form view's variables at a given screen point (or the
// mouse position). OK hands back the chosen name and its string id; the list
// variable "$Alternativtext(" comes with its default list "Frau; Mann; Team)".
// Without a chosen entry OK is disabled.

#include "forms/props/ui/TextVarChoice.h"

#include "kit/ui/EnterParamDlg.h"

class CSelectTextVarDlg : public CEnterParamDlg
{
    Q_OBJECT
public:
    CSelectTextVarDlg(const QList<zor::forms::TextVarChoice>& list, QWidget* parent = nullptr);

    QString m_strText;  // in: the preselection; out: the chosen variable
    int m_nStringId = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelChange();
    QList<zor::forms::TextVarChoice> m_list;
};
