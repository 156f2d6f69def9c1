#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The overwrite question of an import from another tournament file ("Daten
// überschreiben", 195): the existing record, the question about one field,
// and the answers for this field, for this field from now on, for every
// further conflict, and - when offered - a new record instead. Its place
// is kept in "DialogImportOverwrite".

#include "document/ui/ImportControlDlg.h"

class CImportOverwriteDlg : public CImportControlDlg
{
    Q_OBJECT
public:
    static constexpr int kNewEntry = ImportOverwriteRequest::NewEntry;

    explicit CImportOverwriteDlg(const ImportOverwriteRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    QString PlacementSection() const override { return QStringLiteral("DialogImportOverwrite"); }
    QSize MinimumDialogSize() const override { return QSize(680, 430); }

private:
    QString m_strQuestion;
    bool m_bOfferNew;
};
