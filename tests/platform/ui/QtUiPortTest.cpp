#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <gtest/gtest.h>

#include <QWidget>

TEST(QtUiPort, ConvertsFilters)
{
    EXPECT_EQ(zor::QtUiPort::ConvertFilter(QStringLiteral("Turnierdatei (*.zorx)|*.zorx||")),
              QStringLiteral("Turnierdatei (*.zorx)"));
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
