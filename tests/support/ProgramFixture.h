#pragma once
// The program window for a test: emptied settings, the application object
// started as main() starts it, its main window at a given size and shown, a
// scripted UI port that every question must be scripted on, a program object
// of its own, and tournament files from a TournamentBuilder opened in the
// program.
//
// A test's fixture derives from it, passes its window size, and adds what is
// its own (settings written before the start: StartSettings; more set-up after
// calling ProgramFixture::SetUp). TearDown closes the window, ends the program,
// fails the test for scripted answers left unused and empties the settings.

#include "support/ScriptedUiPort.h"
#include "support/TournamentBuilder.h"

#include <QSize>
#include <QString>

#include <memory>

#include <gtest/gtest.h>

class CMainFrame;
class CZorApp;
class CZorDoc;
class QWidget;

namespace zortest {

class ProgramFixture : public ::testing::Test
{
protected:
    // An empty size leaves the window as the program made it, without a show().
    explicit ProgramFixture(QSize windowSize = QSize(1280, 800));
    ~ProgramFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Called with the settings emptied, before the program starts.
    virtual void StartSettings() {}

    // Builds the file and opens it in the program; null when either fails.
    CZorDoc* openFile(const TournamentBuilder& file);

    // With ZOR_SCREENSHOT_DIR set, the widget (by default the main window) as
    // a picture of that name there, after pending events ran.
    void picture(QWidget* widget, const char* name);
    void picture(const char* name);

    // The test's own program, declared first: what the application and its windows
    // hand to it or leave in it ends with the test.
    zor::CProgram program;
    // The port outlives the application, which may still ask while it ends.
    ScriptedUiPort port;
    std::unique_ptr<CZorApp> app;
    CMainFrame* frame = nullptr;

private:
    QSize m_windowSize;
};

}  // namespace zortest
