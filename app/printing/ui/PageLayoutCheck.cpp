/*
 * Lays a page out on a recording canvas and hands the recorded items to the layout checker. The
 * recording canvas passes font changes, Save and Restore on to a second canvas over a tiny image,
 * which answers the questions about text size. Both must stay in step, or texts would be measured
 * in another font than the one recorded.
 */
#include "printing/ui/PageLayoutCheck.h"

#include "canvas/ReadableSizes.h"
#include "print/PainterCanvas.h"

#include <cmath>

namespace zor::printing {

namespace {

QImage plcProbe(const zor::canvas::CCanvasMapping& mapping)
{
    QImage probe(8, 8, QImage::Format_RGB32);
    // Dots per inch become dots per metre: 300 dpi gives 300 * 10000 / 254, rounded to 11811. The
    // image is used for measuring, so 8 by 8 pixels are enough.
    probe.setDotsPerMeterX(int(std::lround(mapping.DpiX() * 10000 / 254)));
    probe.setDotsPerMeterY(int(std::lround(mapping.DpiY() * 10000 / 254)));
    return probe;
}

}  // namespace

CMeasuredRecordingCanvas::CMeasuredRecordingCanvas(const zor::canvas::CCanvasMapping& mapping)
    : CRecordingCanvas(0, 0, mapping), m_probe(plcProbe(mapping)), m_painter(&m_probe)
{
    if (mapping.GetUnit() == zor::canvas::Unit::Device)
        m_measure = std::make_unique<zor::canvas::CPainterCanvas>(m_painter, false);
    else
        m_measure = std::make_unique<zor::canvas::CPainterCanvas>(m_painter, mapping.GetUnit(), mapping.Origin(),
                                                                  mapping.YUp());
    // The measuring canvas starts with the recorder's current font, so texts measured before the
    // first SetFont fit too.
    m_measure->SetFont(CurrentFont());
}

CMeasuredRecordingCanvas::~CMeasuredRecordingCanvas()
{
    // The measuring canvas restores the painter it borrowed before the painter ends.
    m_measure.reset();
    m_painter.end();
}

void CMeasuredRecordingCanvas::Save()
{
    CRecordingCanvas::Save();
    m_measure->Save();
}

void CMeasuredRecordingCanvas::Restore()
{
    CRecordingCanvas::Restore();
    m_measure->Restore();
}

void CMeasuredRecordingCanvas::SetFont(const zor::canvas::Font& font)
{
    CRecordingCanvas::SetFont(font);
    m_measure->SetFont(font);
}

QSize CMeasuredRecordingCanvas::TextExtent(const QString& text)
{
    return m_measure->TextExtent(text);
}

zor::canvas::TextMetrics CMeasuredRecordingCanvas::Metrics()
{
    return m_measure->Metrics();
}

QList<zor::canvas::LayoutFinding> CheckPageLayout(const PageToCheck& page)
{
    CMeasuredRecordingCanvas canvas(page.mapping);
    if (page.draw)
        page.draw(canvas);
    zor::canvas::LayoutCheckOptions options;
    options.textsInsidePrintable = page.textsInsidePrintable;
    options.pairs = zor::canvas::CLayoutChecker::PairsOf(page.fullNames);
    // The smallest font matters only together with full names; without them the checker keeps its
    // default options here.
    if (page.smallestName && !page.fullNames.isEmpty()) {
        options.fullTexts = page.fullNames;
        const zor::canvas::Font smallest = *page.smallestName;
        // Measures a full name in the smallest font, with Save and Restore around it so the canvas
        // gets its own font back. The canvas is held by reference, which works because the check
        // ends before this function returns.
        options.smallestWidth = [&canvas, smallest](const QString& full, const zor::canvas::Recorded&) {
            canvas.Save();
            canvas.SetFont(smallest);
            const int width = canvas.TextExtent(full).width();
            canvas.Restore();
            return width;
        };
    }
    if (page.readable) {
        options.names = page.fullNames;
        options.smallestName = zor::canvas::kSmallestNameSize;
        options.smallestText = zor::canvas::kSmallestTextSize;
        // Millimetres become logical units: 5 mm at 254 units per inch gives 50.
        options.paperEdge = int(std::lround(zor::canvas::kPaperEdgeMm * page.mapping.UnitsPerInchY() / 25.4));
    }
    const zor::canvas::CLayoutChecker checker(QRect(QPoint(), page.page), page.mapping.YUp(), page.printable, options);
    return checker.Check(canvas.All());
}

}  // namespace zor::printing
