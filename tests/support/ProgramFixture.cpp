/*
 * Starts the program before each test and ends it afterwards. The settings are emptied at both
 * ends, and a derived fixture writes its own between the emptying and the start. Opening files and
 * taking pictures of the main window need the application and frame that SetUp made.
 */
#include "support/ProgramFixture.h"

#include "support/TestEnv.h"

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

namespace zortest {

ProgramFixture::ProgramFixture(QSize windowSize) : m_windowSize(windowSize)
{}

ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::SetUp()
{
    ResetSettings();
    MarkUpdateChecked();
    // After the reset, which would wipe these settings, and before the application starts with
    // them.
    StartSettings();
    app = std::make_unique<CZorApp>();
    ASSERT_TRUE(app->InitInstance(QStringList()));
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    if (!m_windowSize.isEmpty()) {
        frame->resize(m_windowSize);
        frame->show();
    }
}

void ProgramFixture::TearDown()
{
    // gtest calls TearDown even when an assertion in SetUp failed, so application or frame may be
    // missing.
    if (app) {
        if (frame)
            frame->close();
        app->ExitInstance();
        app.reset();
    }
    frame = nullptr;
    // Checked only after the application is gone, since closing may still use up scripted answers.
    port.VerifyAllUsed();
    ResetSettings();
}

CZorDoc* ProgramFixture::openFile(const TournamentBuilder& file)
{
    const QString path = file.Build();
    return path.isEmpty() ? nullptr : app->OpenDocumentFile(path);
}

void ProgramFixture::picture(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

void ProgramFixture::picture(const char* name)
{
    picture(frame, name);
}

}  // namespace zortest
