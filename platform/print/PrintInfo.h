#pragma once
#include "ui/UiOnly.h"
// The state of one print run that the printing steps pass along: the pages
// to print, the page being printed, whether it is a preview, and the
// rectangle of the page that may be drawn on (logical units).

#include <QRect>

class CPrintInfo
{
public:
    unsigned GetMinPage() const { return m_minPage; }
    unsigned GetMaxPage() const { return m_maxPage; }
    void SetMinPage(unsigned page) { m_minPage = page; }
    void SetMaxPage(unsigned page) { m_maxPage = page; }

    unsigned m_nCurPage = 1;
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
    QRect m_rectDraw;

private:
    unsigned m_minPage = 1;
    unsigned m_maxPage = 0xFFFF;
};
