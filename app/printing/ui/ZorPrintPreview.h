#pragma once
#include "ui/UiOnly.h"
// The shared print preview: a tool bar (print, first, previous, next, last
// page, one or two pages, zoom in, zoom out, close) over Qt's preview of the
// printout's pages. The variant for printouts shown a page at a time keeps
// the one/two-page switch off.

#include "printing/PreviewNavigator.h"

#include <QDialog>

#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace zor::printing {

class CZorPrintPreview : public QDialog
{
    Q_OBJECT
public:
    // Tool bar commands (the first/last ones are the program's own).
    enum Command : unsigned {
        Print = 58116,
        First = 33196,
        Previous = 58115,
        Next = 58114,
        Last = 33197,
        TwoPages = 58113,
        ZoomIn = 58117,
        ZoomOut = 58118,
        Close = 58112,
    };
    using Painter = std::function<void(QPrinter* printer)>;

    CZorPrintPreview(QPrinter* printer, int pages, bool onePage, Painter paint, QWidget* parent = nullptr);

    void RunCommand(unsigned command);
    QToolButton* Button(unsigned command) const;
    const CPreviewNavigator& Navigator() const { return m_nav; }
    QPrintPreviewWidget* Widget() const { return m_widget; }
    // Set when the user chose Print (the caller prints after the preview closed).
    bool PrintChosen() const { return m_print; }

private:
    void update();

    CPreviewNavigator m_nav;
    QPrintPreviewWidget* m_widget = nullptr;
    QList<std::pair<unsigned, QToolButton*>> m_buttons;
    bool m_print = false;
};

}  // namespace zor::printing
