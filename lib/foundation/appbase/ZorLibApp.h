#pragma once
#include "ui/UiOnly.h"
// The application base of every program of the system with a user interface.
// It owns the channel between program instances and starts and stops it,
// keeps the main window's placement (as data; the program applies it to its
// window), the recent-file list and the local data folder, holds the
// application's printer made from a print function's settings, opens web
// pages, and answers which tournament file the active window shows.
//
// It is a plain object the program creates beside its QApplication, and the
// channel host core code publishes through (handed to the program while it
// lives); the main program's application class derives from it and tells it
// the active document through GetActiveUpdateTarget.

#include "foundation/appbase/PrinterParam.h"
#include "foundation/appbase/RecentZorFileList.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/net/UpdateReplayQueue.h"
#include "foundation/vocab/TourneyParam.h"
#include "runtime/Program.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

class QPrinter;
class CUpdateTarget;

// Show commands of a window placement.
constexpr unsigned SW_HIDE = 0;
constexpr unsigned SW_SHOWNORMAL = 1;
constexpr unsigned SW_SHOWMINIMIZED = 2;
constexpr unsigned SW_SHOWMAXIMIZED = 3;

// The main window's placement as stored: the normal (restored) rectangle and
// how the window is shown.
struct WindowPlacement
{
    unsigned length = 44;
    unsigned flags = 0;
    unsigned showCmd = 0;
    int minX = -1, minY = -1;
    int maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CZorLibApp : public IChannelHost
{
public:
    CZorLibApp();
    ~CZorLibApp() override;
    CZorLibApp(const CZorLibApp&) = delete;
    CZorLibApp& operator=(const CZorLibApp&) = delete;

    virtual bool InitInstance();
    // Stops the channel when it listens.
    virtual int ExitInstance();

    // Window placement in the profile: "MainFrame"/"PosLeft", "PosRight",
    // "PosTop", "PosBottom", "ShowCmd" and "ChildFrames"/"Maximized".
    void ReadWindowPlacement();
    void SaveWindowPlacement();
    WindowPlacement& GetWindowPlacement() { return m_placement; }
    int GetChildFramesMaximized() const { return m_childFramesMaximized; }
    void SetChildFramesMaximized(int maximized) { m_childFramesMaximized = maximized ? 1 : 0; }

    const QString& GetLocalPath() const { return m_localPath; }
    void SetLocalPath(const QString& path) { m_localPath = path; }
    // "Communication"/"TestSendParam": show every received message before handling it.
    int GetShowReceivedMessages() const { return m_showReceivedMessages; }

    CRecentZorFileList* GetRecentFileList() { return m_recentFiles.get(); }
    void AddToRecentFileList(const QString& path);

    // Makes the stored settings the application's printer: 1 on success, 0
    // when param is null or the printer is not there (the printer stays as it was).
    int GetPrinterDevice(const PrinterParam* param);
    void SetPrintOrientation(short orientation);
    // The application printer's settings; false when there is none.
    bool GetPrintDevMode(QString* deviceName, PrinterParam& mode) const;
    // The application's printer, null before the first GetPrinterDevice.
    QPrinter* GetPrinter() { return m_printer.get(); }
    // Takes a printer made elsewhere (for example one that writes a PDF file).
    void SetPrinter(std::unique_ptr<QPrinter> printer);

    // Only http and https addresses are handed to the desktop's browser.
    static bool IsWebAddress(const QString& address);
    bool OpenWebPage(const QString& address);

    CUdpCommunication* GetUdpCommunication() override { return &m_udp; }
    bool CanReceive() const override { return m_udp.IsListening(); }
    // Creates and listens the channel and announces "Started" with this computer's number.
    bool StartUdpCommunication(const QList<int>* ports);
    // Announces "Stopped" and closes the channel; false (channel still open) when the announcement fails.
    bool StopUdpCommunication();

    // The document of the active window; the main program overrides this.
    virtual CUpdateTarget* GetActiveUpdateTarget() const { return nullptr; }
    // Full path of the active window's tournament file, empty when none.
    QString GetFileInfo() const;
    // Whether path names the active window's tournament file (file names compared exactly).
    bool CompareFileInfo(const QString& path) const;
    // The tournament parameters of the active window's document: without a main window or an active child
    // the param is left untouched; an active child without a document empties its texts.
    void GetTourneyParam(TourneyParam& param) const;

    // Sending side of a change: broadcasts the "Update" text while the channel listens.
    bool PublishUpdate(const QString& command) override;
    // Receiving side: an "Update" line whose file matches the active window's
    // document waits there for the delay; false (dropped) otherwise.
    bool QueueReceivedUpdate(const QString& line, const QString& file);
    CUpdateReplayQueue* GetUpdateReplayQueue() { return &m_replay; }

protected:
    // The active child's part of GetTourneyParam: NoActiveChild, or the document's parameters filled
    // (Filled), or a child without a document (NoDocument). The main program overrides this.
    enum class ActiveChild { NoActiveChild, Filled, NoDocument };
    virtual ActiveChild FillActiveTourneyParam(TourneyParam& /*param*/) const { return ActiveChild::NoActiveChild; }

    // The recent-file list "Recent File List"/"File%d" with at most maxFiles entries.
    void LoadProfileSettings(unsigned maxFiles = 4);
    void SaveProfileSettings();

private:
    int m_childFramesMaximized = 0;
    WindowPlacement m_placement;
    QString m_localPath;
    int m_showReceivedMessages = 0;
    CUdpCommunication m_udp;
    CUpdateReplayQueue m_replay;
    std::unique_ptr<CRecentZorFileList> m_recentFiles;
    std::unique_ptr<QPrinter> m_printer;
    // Last: the program reaches the application and its channel once the rest is made.
    zor::ProgramPart<CZorLibApp> m_appPart{this};
    zor::ProgramPart<IChannelHost> m_hostPart{this};
};

// The program's application base (null when none is made).
CZorLibApp* GetZorLibApp();
