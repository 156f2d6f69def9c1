#pragma once
// The small pick dialog at the mouse position: a drop-down list over the
// given texts, preset with one of them; OK hands back the chosen text.
// templateId names the dialog's look (371: team play systems).

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

struct SelectComboboxRequest
{
    static constexpr const char* kDialog = "CSelectComboboxDlg";

    int templateId = 0;
    QStringList items;
    QString text;  // in: the preset; out: the chosen text

    template <class Wire> void Inputs(Wire& w)
    {
        w("TemplateId", templateId);
        w("Items", items);
        w("Text", text);
    }
    template <class Wire> void Answers(Wire& w) { w("Text", text); }
};
