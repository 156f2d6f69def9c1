/*
 * Builds the preview dialog and keeps its buttons, Qt's preview widget and the page navigator in
 * step. A click goes through RunCommand, which changes the state in m_nav first and then, unless
 * the dialog closes or the command is unknown, calls update to carry that state over. m_nav, not
 * the widget, decides the current page, the number of pages side by side and which buttons are
 * enabled. Page contents come from the paint callback, run whenever Qt asks for them. Print only
 * notes the wish and accepts the dialog; the caller does the printing.
 */
#include "printing/ui/ZorPrintPreview.h"

#include "port/StringTable.h"
#include "stringids/printing.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zor::printing {

namespace {

struct PreviewButton
{
    unsigned command;
    unsigned tip;
    QStyle::StandardPixmap icon;
    const char* text;
};

}  // namespace

CZorPrintPreview::CZorPrintPreview(QPrinter* printer, int pages, bool onePage, Painter paint, QWidget* parent)
    : QDialog(parent), m_nav(pages, onePage)
{
    setWindowTitle(zor::LoadString(IDS_PF_PREVIEW_CAPTION));
    setObjectName(QStringLiteral("ZorPrintPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewBar404"));
    // update dereferences Button(...) for the seven commands between Print and Close without a
    // null test, so each of them needs its row here.
    const PreviewButton buttons[] = {
        {Print, IDS_PF_TIP_PRINT, QStyle::SP_DialogSaveButton, "Drucken..."},
        {First, IDS_PF_TIP_FIRST, QStyle::SP_MediaSkipBackward, "|<"},
        {Previous, IDS_PF_TIP_PREV, QStyle::SP_MediaSeekBackward, "<"},
        {Next, IDS_PF_TIP_NEXT, QStyle::SP_MediaSeekForward, ">"},
        {Last, IDS_PF_TIP_LAST, QStyle::SP_MediaSkipForward, ">|"},
        {TwoPages, IDS_PF_TIP_TWO_PAGES, QStyle::SP_FileDialogDetailedView, "2"},
        {ZoomIn, IDS_PF_TIP_ZOOM_IN, QStyle::SP_ArrowUp, "+"},
        {ZoomOut, IDS_PF_TIP_ZOOM_OUT, QStyle::SP_ArrowDown, "-"},
        {Close, IDS_PF_TIP_CLOSE, QStyle::SP_DialogCloseButton, "Schließen"},
    };
    for (const PreviewButton& b : buttons) {
        auto* button = new QToolButton(bar);
        button->setIcon(style()->standardIcon(b.icon));
        button->setText(QString::fromUtf8(b.text));
        button->setToolTip(zor::LoadString(b.tip));
        button->setToolButtonStyle(b.command == Print || b.command == Close ? Qt::ToolButtonTextBesideIcon
                                                                            : Qt::ToolButtonIconOnly);
        const unsigned command = b.command;
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
        bar->addWidget(button);
        m_buttons.append({b.command, button});
    }
    layout->addWidget(bar);
    m_widget = new QPrintPreviewWidget(printer, this);
    connect(m_widget, &QPrintPreviewWidget::paintRequested, this, [paint](QPrinter* p) { paint(p); });
    layout->addWidget(m_widget, 1);
    resize(900, 700);
    m_widget->updatePreview();
    m_widget->fitInView();
    // Runs last because it needs both m_widget and the filled m_buttons; the call is the class's
    // own update, which hides QWidget::update.
    update();
}

QToolButton* CZorPrintPreview::Button(unsigned command) const
{
    for (const auto& [id, button] : m_buttons)
        if (id == command)
            return button;
    return nullptr;
}

void CZorPrintPreview::RunCommand(unsigned command)
{
    switch (command) {
    case Print:
        m_print = true;
        accept();
        return;
    case Close: reject(); return;
    case First: m_nav.First(); break;
    case Previous: m_nav.Previous(); break;
    case Next: m_nav.Next(); break;
    case Last: m_nav.Last(); break;
    case TwoPages: m_nav.ToggleTwoPages(); break;
    case ZoomIn:
        m_nav.ZoomIn();
        m_widget->zoomIn(1.5);
        break;
    case ZoomOut:
        m_nav.ZoomOut();
        // The navigator has already stepped down. At its lowest level the page is fitted to the
        // window again, since dividing by 1.5 would miss the fit once the window was resized.
        if (m_nav.ZoomState() == CPreviewNavigator::ZoomedOut)
            m_widget->fitInView();
        else
            m_widget->zoomOut(1.5);
        break;
    default: return;
    }
    update();
}

void CZorPrintPreview::update()
{
    const auto mode =
        m_nav.PagesShown() == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView;
    // setViewMode runs only on a real change, and the fit is renewed with it because two pages
    // side by side need another scale than one; a zoomed-in view is not fitted again.
    if (m_widget->viewMode() != mode) {
        m_widget->setViewMode(mode);
        if (m_nav.ZoomState() == CPreviewNavigator::ZoomedOut)
            m_widget->fitInView();
    }
    m_widget->setCurrentPage(m_nav.CurrentPage());
    Button(First)->setEnabled(m_nav.CanPrevious());
    Button(Previous)->setEnabled(m_nav.CanPrevious());
    Button(Next)->setEnabled(m_nav.CanNext());
    Button(Last)->setEnabled(m_nav.CanNext());
    Button(ZoomIn)->setEnabled(m_nav.CanZoomIn());
    Button(ZoomOut)->setEnabled(m_nav.CanZoomOut());
    QToolButton* two = Button(TwoPages);
    two->setEnabled(m_nav.TwoPagesEnabled());
    // The text and tip name what a click would switch to, not what is shown now.
    two->setText(m_nav.OffersTwoPages() ? QStringLiteral("2") : QStringLiteral("1"));
    two->setToolTip(zor::LoadString(m_nav.OffersTwoPages() ? IDS_PF_TIP_TWO_PAGES : IDS_PF_TIP_ONE_PAGE));
}

}  // namespace zor::printing
