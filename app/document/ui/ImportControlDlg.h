#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The missing-record question of an import from another tournament file
// ("Daten importieren", 197): the table's title between the program's icons,
// the record in one list row (a column per field), and the answers Ja, Nein,
// Abbrechen and the two that hold for every further missing record. The end
// code is the answer. The dialog can be made larger: the list takes the room,
// the buttons keep to the bottom; its place is kept ("DialogImportControl").

#include "document/TourneyImportRequests.h"
#include "document/ui/ImportDialogLayout.h"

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
    void OnCancel() override;
    void resizeEvent(QResizeEvent* event) override;
    // The buttons that end the dialog with their own identifier (and keep its place).
    void MapAnswers(std::initializer_list<int> ids);
    // The layout's section and minimum size; the overwrite question has its own.
    virtual QString PlacementSection() const { return QStringLiteral("DialogImportControl"); }
    virtual QSize MinimumDialogSize() const { return QSize(680, 400); }

    CImportDialogLayout m_layout;

private:
    unsigned m_nCaption;
    QStringList m_fields;
    QStringList m_values;
};
