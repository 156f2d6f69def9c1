#pragma once
#include "ui/UiOnly.h"
// "Siegerlisten": the best places of every finished event, drawn on the
// canvas; printed page by page, previewed, and saved as a text file.

#include "placings/WinnerList.h"

#include "foundation/appbase/ZorPrint.h"
#include "foundation/document/ViewKinds.h"
#include "ui/View.h"

#include <memory>

class CZorDoc;

namespace zor::placings {

class CWinnerListPrint : public CZorPrint
{
public:
    explicit CWinnerListPrint(CZorDocument* document) : CZorPrint(nullptr), m_pListDoc(document) {}
    QString GetClassName() const override { return QStringLiteral("CWinnerListPrint"); }

    void SetList(const CWinnerList& list, int maxRank);
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    CZorDocument* m_pListDoc;
    CWinnerList m_list;
    int m_maxRank = 4;
    QList<WinnerPage> m_pages;
    WinnerMetrics m_metrics;  // the line size and the names' room the page count chose
    int m_nExtraHeaderHeight = 0;
    QString m_dateTime;
};

}  // namespace zor::placings

class CWinnerListView : public CView
{
    Q_OBJECT
public:
    explicit CWinnerListView(QWidget* parent = nullptr);
    ~CWinnerListView() override;

    ViewKind GetViewKind() const override { return ViewKind::WinnerList; }
    long SenderBit() const override;
    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;

    void Rebuild();
    void OnChooseEvents();
    void OnMaxRanks();
    void OnPrint(bool preview);
    // Saves the shown list as a text file; false when nothing was written.
    bool OnSave();

    const zor::placings::CWinnerList& List() const { return m_list; }
    int MaxShownRank() const { return m_maxRank; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CZorDoc* doc() const;
    void mapWinnerCommands();
    void readMaxRank();

    zor::placings::CWinnerList m_list;
    int m_maxRank = 4;
    QString m_lastFile;
    std::unique_ptr<zor::placings::CWinnerListPrint> m_print;
};
