/*
 * Checks how QtUiPort turns Windows-style requests into Qt ones: file filters, the main window's
 * title and message boxes. The title and box tests first create a CProgram.
 */
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/TitleBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

TEST(QtUiPort, ConvertsFilters)
{
    EXPECT_EQ(zor::QtUiPort::ConvertFilter(QStringLiteral("Turnierdatei (*.zorx)|*.zorx||")),
              QStringLiteral("Turnierdatei (*.zorx)"));
    // Label and pattern alternate between the bars. "Listen" gets its patterns appended with
    // spaces for semicolons, while "Alle Dateien (*.*)" already names its pattern and isn't given
    // it twice.
    EXPECT_EQ(zor::QtUiPort::ConvertFilter(QStringLiteral("Listen|*.csv;*.txt|Alle Dateien (*.*)|*.*||")),
              QStringLiteral("Listen (*.csv *.txt);;Alle Dateien (*.*)"));
}

TEST(QtUiPort, TheTitleIsTheMainWindowsAndWithoutOneNothing)
{
    zor::CProgram program;
    zor::QtUiPort port;
    port.SetMainWindowTitle(QStringLiteral("Zor - A.zorx"));
    EXPECT_EQ(port.MainWindowTitle(), QString());

    QWidget main;
    main.setWindowTitle(QStringLiteral("Zor"));
    CMainWindowPart mainWindow(&main);
    EXPECT_EQ(port.MainWindowTitle(), QStringLiteral("Zor"));
    port.SetMainWindowTitle(QStringLiteral("Zor - A.zorx"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Zor - A.zorx"));
}

// A box with a short text is still as wide as its caption needs in the title
// bar ("Ergebnis fehlt" under a long caption was cut to "Z…").
TEST(QtUiPort, AMessageBoxIsAsWideAsItsCaption)
{
    zor::CProgram program;
    zor::QtUiPort port;
    const QString caption = QStringLiteral("Zor2020 - Kreismeisterschaften der Jugend 2026.zorx");
    int shownWidth = 0;
    // Runs inside the box's modal loop. The width is taken before Return closes the box, because
    // afterwards there is no active modal widget to measure.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        shownWidth = box->width();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(port.MessageBox(QStringLiteral("Ergebnis fehlt"), caption, MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_GE(shownWidth, zor::TitleBarWidthFor(caption));
}
