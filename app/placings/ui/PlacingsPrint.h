#pragma once
#include "ui/UiOnly.h"
// The printouts of the placings view on the print base: the placing list
// (pages counted by the block layout, turned to landscape when the value
// columns need it) and the certificates (one page per certificate, drawn by
// the certificate form from the text variables).

#include "placings/CertificateVars.h"
#include "placings/PlacingListLayout.h"

#include "foundation/appbase/ZorPrint.h"

#include <memory>

class CZorDoc;
class CZorDocument;

namespace zor::placings {

class CPlacingListPrint : public CZorPrint
{
public:
    explicit CPlacingListPrint(CZorDocument* document) : CZorPrint(nullptr), m_pListDoc(document) {}
    QString GetClassName() const override { return QStringLiteral("CPlacingListPrint"); }

    void SetData(PlacingListData data, const CResultColumns& columns);
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    const QList<PageRows>& Pages() const { return m_pages; }
    int ExtraHeaderHeight() const { return m_nExtraHeaderHeight; }

private:
    players::print::PageFrame frame(int page) const;

    CZorDocument* m_pListDoc;
    PlacingListData m_data;
    CResultColumns m_columns;
    QList<PageRows> m_pages;
    int m_nExtraHeaderHeight = 0;
    QString m_dateTime;
};

class CCertificatePrint : public CZorPrint
{
public:
    // The document's services name the form the certificates are drawn from.
    explicit CCertificatePrint(CZorDoc* document);
    QString GetClassName() const override { return QStringLiteral("CCertificatePrint"); }

    // The entries to certify, in list order, and what their event is.
    void SetEntries(const QList<long>& entries, int firstCompType, bool onePerPlayer, int maxGroupCount);
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    CZorDocument* m_pCertDoc;
    CertificateFormMaker m_formMaker = nullptr;
    QList<long> m_entries;
    int m_firstCompType = 0;
    bool m_onePerPlayer = false;
    int m_maxGroupCount = 1;
    std::unique_ptr<ICertificateForm> m_form;
};

}  // namespace zor::placings
