#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The missing-record question of an import from another tournament file
// ("Daten importieren", 197): the table's title, the record in one list row
// (a column per field), and the answers Ja, Nein, Abbrechen and the two that
// hold for every further missing record. The end code is the answer.

#include "document/TourneyImportRequests.h"

#include "ui/Dialog.h"

#include <QStringList>

class CImportControlDlg : public CDialog
{
    Q_OBJECT
public:

    explicit CImportControlDlg(const ImportControlRequest& request, QWidget* parent = nullptr);

protected:
    CImportControlDlg(unsigned templateId, unsigned caption, const QStringList& fields, const QStringList& values,
                      QWidget* parent);
    bool OnInitDialog() override;
    // The buttons that end the dialog with their own identifier.
    void MapAnswers(std::initializer_list<int> ids);

private:
    unsigned m_nCaption;
    QStringList m_fields;
    QStringList m_values;
};
