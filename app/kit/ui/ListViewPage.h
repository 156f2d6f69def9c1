#pragma once
#include "ui/UiOnly.h"
// The printed page of a list view: its metrics from the device's printable
// area and the printer settings, the extra height of the standard page
// header, and the printer set-up over the view's print functions.

#include "kit/ListPrintLayout.h"

#include <QList>

class CDC;
class CView;

namespace zor::canvas {
class ICanvas;
}

class CListViewPage
{
public:
    explicit CListViewPage(CView& view) : m_view(view) {}

    // The page metrics for the device and the settings; kept as Layout().
    void CalcPrintLayout(CDC* dc, short orientation, short paperLength, short paperWidth);
    const listprint::PageLayout& Layout() const { return m_page; }
    // The extra header height of the standard page header on the canvas (listprint::HeaderNameHeight
    // with the tournament's name and the time now).
    int PrintPageHeader(zor::canvas::ICanvas& canvas);
    // "Druckereinrichtung..." over the view's print functions.
    void RunPrinterSetup(const QList<unsigned>& functions);

private:
    CView& m_view;
    listprint::PageLayout m_page;
    int m_nHeaderNameHeight = 0;
};
