#pragma once
#include "ui/UiOnly.h"
// A page laid out once more on a recording canvas that measures texts with
// the real fonts at the device's resolution, then looked at by the layout
// checker: what a tool or a test sees of a page it also paints.
//
//   zor::printing::PageToCheck page;
//   page.mapping = zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::TenthMm, 300, 300);
//   page.page = QSize(2970, 2100);
//   page.draw = [&](zor::canvas::ICanvas& canvas) { DrawMyPage(canvas); };
//   const QList<zor::canvas::LayoutFinding> found = zor::printing::CheckPageLayout(page);

#include "canvas/LayoutChecker.h"
#include "canvas/RecordingCanvas.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zor::canvas {
class CPainterCanvas;
}

namespace zor::printing {

// Records like CRecordingCanvas, with the text extents and metrics the
// painter canvas gives on a device of the mapping's resolution.
class CMeasuredRecordingCanvas : public zor::canvas::CRecordingCanvas
{
public:
    explicit CMeasuredRecordingCanvas(const zor::canvas::CCanvasMapping& mapping);
    ~CMeasuredRecordingCanvas() override;

    void Save() override;
    void Restore() override;
    void SetFont(const zor::canvas::Font& font) override;
    QSize TextExtent(const QString& text) override;
    zor::canvas::TextMetrics Metrics() override;
    using zor::canvas::CRecordingCanvas::SetFont;

private:
    QImage m_probe;
    QPainter m_painter;
    std::unique_ptr<zor::canvas::CPainterCanvas> m_measure;
};

struct PageToCheck
{
    // Logical units and resolution: 0.1 mm at 300 dpi for a printed page,
    // pixels at 96 dpi for a screen picture.
    zor::canvas::CCanvasMapping mapping;
    QSize page;       // the paper or picture, in logical units
    QRect printable;  // inside the margins, y down (empty: the page)
    bool textsInsidePrintable = false;
    // The full names the page shows, and the smallest font a name may be set
    // in (none: shortened texts are judged by the room left beside them).
    QStringList fullNames;
    std::optional<zor::canvas::Font> smallestName;
    // The pairs among the full names are held whole (both partners, each name and first name).
    // Printed paper: no text below the readable floors (names, the full names
    // above, 8 pt; other text 6.5 pt) and none within 5 mm of the paper's
    // edge (canvas/ReadableSizes.h).
    bool readable = false;
    std::function<void(zor::canvas::ICanvas&)> draw;
};

QList<zor::canvas::LayoutFinding> CheckPageLayout(const PageToCheck& page);

}  // namespace zor::printing
