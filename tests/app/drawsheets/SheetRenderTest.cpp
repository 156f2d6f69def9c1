// The sheet renderer tool on fixture files: an undrawn competition shows its
// title and "Noch keine Auslosung durchgeführt", a drawn group stage its
// entries; wrong arguments end with their own codes. The overview drawn on a
// recording canvas places title and text as the sheets do.

#include "SheetTestUtil.h"

#include "canvas/RecordingCanvas.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/ui/SheetRender.h"
#include "support/TournamentBuilder.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

const QString kNotDrawn = QStringLiteral("Noch keine Auslosung durchgeführt");

int renderRun(const QStringList& args, QString* errors = nullptr)
{
    QString text;
    QTextStream err(&text);
    const int code = RunSheetRender(args, err);
    err.flush();
    if (errors)
        *errors = text;
    return code;
}

int blueInRows(const QImage& image, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                ++n;
        }
    return n;
}

int darkInRows(const QImage& image, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

class SheetRender : public SheetTest
{
protected:
    QString Output(const char* name) const { return QDir(out.path()).filePath(QString::fromLatin1(name)); }
    void Keep(const QString& file) const
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QFile::copy(file, QDir(dir).filePath(QFileInfo(file).fileName()));
    }
    QTemporaryDir out;
};

}  // namespace

TEST_F(SheetRender, UndrawnCompetitionShowsTitleAndNotDrawnText)
{
    const QString file = zortest::TournamentBuilder(QStringLiteral("Kreis.zorx"))
                             .Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, CompType, "
                                                 "PlayMode) VALUES (77, 'Herren-Einzel A', 'Herren-Einzel A', 0, 0)"))
                             .Build();
    const QString png = Output("herren.png");
    QString errors;
    ASSERT_EQ(renderRun({file, QStringLiteral("Herren-Einzel A"), png}, &errors), 0) << errors.toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    Keep(png);
    // Display layout: the title from 20 px, the blue text one title height (44 px) below.
    EXPECT_GT(darkInRows(image, 20, 44), 100);
    EXPECT_EQ(blueInRows(image, 0, 60), 0);
    EXPECT_GT(blueInRows(image, 64, 100), 100);

    // By number and into a PDF with the printer layout.
    const QString pdf = Output("herren.pdf");
    EXPECT_EQ(renderRun({file, QStringLiteral("77"), pdf}), 0);
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST_F(SheetRender, DrawnGroupsListTheirEntries)
{
    const long comp = Comp("Damen B", kGroupPlan, true, {{"GroupCnt", I(2)}});
    const long g1 = Sub(comp, 1, 3);
    const long g2 = Sub(comp, 2, 3);
    for (int i = 1; i <= 3; ++i) {
        Entry(comp, g1, i, QStringLiteral("Erste%1").arg(i).toUtf8().constData());
        Entry(comp, g2, i, QStringLiteral("Zweite%1").arg(i).toUtf8().constData());
    }
    doc.reset();
    const QString png = Output("damen.png");
    ASSERT_EQ(renderRun({path, QStringLiteral("Damen B"), png}), 0);
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    Keep(png);
    EXPECT_EQ(blueInRows(image, 0, image.height()), 0);
    // Two headings and six entries below the title.
    EXPECT_GT(image.height(), 44 + 8 * 40);
    EXPECT_GT(darkInRows(image, 64, image.height()), 500);
}

TEST_F(SheetRender, WrongArgumentsEndWithTheirCodes)
{
    const long comp = Comp("Mixed", kKoPlan, false);
    (void)comp;
    doc.reset();
    QString errors;
    EXPECT_EQ(renderRun({path}, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Aufruf")));
    EXPECT_EQ(renderRun({path, QStringLiteral("Mixed"), Output("x.gif")}), 4);
    EXPECT_EQ(renderRun({Output("fehlt.zorx"), QStringLiteral("Mixed"), Output("x.png")}), 2);
    // A name is only compared, never part of a query.
    EXPECT_EQ(renderRun({path, QStringLiteral("x' Or 1=1 Or Name='"), Output("x.png")}, &errors), 3);
    EXPECT_TRUE(errors.contains(QStringLiteral("nicht vorhanden")));
    EXPECT_FALSE(QFileInfo::exists(Output("x.png")));
}

TEST(SheetOverview, NotDrawnTextUnderTheTitleInBlue)
{
    for (bool printing : {false, true}) {
        CMatchPlanData d;
        d.m_PlayMode = kKoPlan;
        d.m_Param.GetDefParam(0, 0, printing ? 1 : 0);
        d.m_PageWidth = 1000;
        CSheetFonts fonts;
        fonts.Prepare(printing, d.m_Param);
        zor::canvas::CRecordingCanvas canvas(
            10, 20, printing ? zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::TenthMm, 300, 300)
                             : zor::canvas::CCanvasMapping::Device());
        DrawSheetOverview(canvas, d, fonts, QStringLiteral("Herren"));
        const auto* title = canvas.FindText(QStringLiteral("Herren"));
        const auto* text = canvas.FindText(kNotDrawn);
        ASSERT_TRUE(title && text);
        const int sign = printing ? -1 : 1;
        EXPECT_EQ(title->anchor, QPoint(500, sign * d.m_Param.m_yTopOfs));
        EXPECT_EQ(text->anchor, QPoint(500, sign * (d.m_Param.m_yTopOfs + d.m_Param.m_yTitleHeight)));
        EXPECT_EQ(text->colour, zor::canvas::Rgb(0, 0, 255));
        EXPECT_EQ(title->font.tenthsOfPoint, 160);
    }
}

TEST(SheetFonts, OneCacheEntryPerFaceHeightWeightAndDevice)
{
    CSheetFonts fonts;
    const zor::canvas::Font& a = fonts.GetFont(false, 110, 700, QStringLiteral("Arial"));
    EXPECT_EQ(a.tenthsOfPoint, 110);
    fonts.GetFont(false, 110, 700, QStringLiteral("Arial"));
    EXPECT_EQ(fonts.CacheSize(), 1);
    fonts.GetFont(true, 110, 700, QStringLiteral("Arial"));
    fonts.GetFont(false, 110, 700, QStringLiteral("arial"));
    EXPECT_EQ(fonts.CacheSize(), 3);
    CMatchplanParam p;
    p.GetDefParam(0, 0, 0);
    fonts.Prepare(false, p);
    EXPECT_EQ(fonts.BoldName.tenthsOfPoint, p.m_Name.height);
    EXPECT_EQ(fonts.BoldName.weight, p.m_Title.weight);
    EXPECT_EQ(fonts.ClubName.tenthsOfPoint, (p.m_Club.height + p.m_Name.height) / 2);
    const int made = fonts.CacheSize();
    fonts.Prepare(false, p);
    EXPECT_EQ(fonts.CacheSize(), made);
}
