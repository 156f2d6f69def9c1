/*
 * Holds what a program with a user interface shares across its windows: stored placement, recent
 * files, the current printer and the channel to other instances. InitInstance prepares the
 * channel, StartUdpCommunication opens it, and ExitInstance closes it again. Questions about the
 * active document go through GetActiveUpdateTarget, which is asked anew on each call, so the
 * answers follow the active window.
 */
#include "foundation/appbase/ZorLibApp.h"

#include "foundation/names/CityNames.h"
#include "foundation/net/UpdateTarget.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/util/Registry.h"
#include "runtime/Random.h"
#include "strings/Sprintf.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QPrinter>
#include <QPrinterInfo>

Q_DECLARE_LOGGING_CATEGORY(lcZorNet)

namespace {
const QString kMainFrame = QStringLiteral("MainFrame");
const QString kChildFrames = QStringLiteral("ChildFrames");
}  // namespace

CZorLibApp* GetZorLibApp()
{
    return zor::CProgram::Current().Find<CZorLibApp>();
}

CZorLibApp::CZorLibApp()
{
    CRegistry reg;
    m_showReceivedMessages =
        int(reg.GetProfileInt(QStringLiteral("Communication"), QStringLiteral("TestSendParam"), 0));
}

CZorLibApp::~CZorLibApp() = default;

// Has to run before StartUdpCommunication, whose announcement already carries the computer number.
bool CZorLibApp::InitInstance()
{
    // The channel announces the number the record-identifier blocks use.
    m_udp.SetComputerNumberSource(&CZorSet::GetComputerNumber);
    // Draws and lots differ from run to run; tests seed the generator themselves.
    zor::SRand(unsigned(QDateTime::currentSecsSinceEpoch()));
    return true;
}

int CZorLibApp::ExitInstance()
{
    if (m_udp.IsListening())
        StopUdpCommunication();
    // Waiting lines were queued together with a pointer to their document, so they are dropped at
    // the end of the program.
    m_replay.Clear();
    CCityNames::DestroyCityNames();
    return 0;
}

// Values that are not stored are read as 0. A first start therefore yields an empty rectangle with
// showCmd 0, which is SW_HIDE.
void CZorLibApp::ReadWindowPlacement()
{
    CRegistry reg;
    m_placement.left = int(reg.GetProfileInt(kMainFrame, QStringLiteral("PosLeft"), 0));
    m_placement.right = int(reg.GetProfileInt(kMainFrame, QStringLiteral("PosRight"), 0));
    m_placement.top = int(reg.GetProfileInt(kMainFrame, QStringLiteral("PosTop"), 0));
    m_placement.bottom = int(reg.GetProfileInt(kMainFrame, QStringLiteral("PosBottom"), 0));
    m_placement.showCmd = reg.GetProfileInt(kMainFrame, QStringLiteral("ShowCmd"), 0);
    m_childFramesMaximized = int(reg.GetProfileInt(kChildFrames, QStringLiteral("Maximized"), 0));
}

void CZorLibApp::SaveWindowPlacement()
{
    CRegistry reg;
    // One write of the settings file for the frame's five values (each write rewrites it).
    reg.WriteProfileInts(kMainFrame, {{QStringLiteral("PosLeft"), m_placement.left},
                                      {QStringLiteral("PosRight"), m_placement.right},
                                      {QStringLiteral("PosTop"), m_placement.top},
                                      {QStringLiteral("PosBottom"), m_placement.bottom},
                                      {QStringLiteral("ShowCmd"), int(m_placement.showCmd)}});
    reg.WriteProfileInt(kChildFrames, QStringLiteral("Maximized"), m_childFramesMaximized);
}

void CZorLibApp::LoadProfileSettings(unsigned maxFiles)
{
    // The old list goes even when maxFiles is 0; saving and adding then do nothing.
    m_recentFiles.reset();
    if (maxFiles == 0)
        return;
    m_recentFiles = std::make_unique<CRecentZorFileList>(0, QStringLiteral("Recent File List"),
                                                         QStringLiteral("File%d"), int(maxFiles), 30);
    m_recentFiles->ReadList();
}

void CZorLibApp::SaveProfileSettings()
{
    if (m_recentFiles)
        m_recentFiles->WriteList();
}

void CZorLibApp::AddToRecentFileList(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

// The new printer is built, checked and set up completely before it replaces the old one, so each
// failure leaves the old one in use.
int CZorLibApp::GetPrinterDevice(const PrinterParam* param)
{
    if (!param)
        return 0;
    const QString name = param->printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : param->printerName;
    if (name.isEmpty())
        return 0;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return 0;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return 0;
    param->ApplyTo(*printer);
    // This destroys the former printer; a pointer obtained earlier from GetPrinter is no longer
    // valid.
    m_printer = std::move(printer);
    return 1;
}

void CZorLibApp::SetPrinter(std::unique_ptr<QPrinter> printer)
{
    m_printer = std::move(printer);
}

void CZorLibApp::SetPrintOrientation(short orientation)
{
    if (!m_printer)
        return;
    m_printer->setPageOrientation(orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A copy count left from an earlier print job is reset along with the orientation.
    m_printer->setCopyCount(1);
}

// Without a printer neither output is touched. deviceName may be null when only the settings are
// wanted.
bool CZorLibApp::GetPrintDevMode(QString* deviceName, PrinterParam& mode) const
{
    if (!m_printer)
        return false;
    mode = PrinterParam::FromPrinter(*m_printer);
    if (deviceName)
        *deviceName = m_printer->printerName();
    return true;
}

// Strict parsing refuses a malformed address instead of repairing it. An address without a scheme
// parses as a mere path with an empty host and is refused too, as is a "file" address.
bool CZorLibApp::IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool CZorLibApp::OpenWebPage(const QString& address)
{
    if (!IsWebAddress(address)) {
        qCWarning(lcZorNet) << "not a web address, not opened:" << address;
        return false;
    }
    // Trimmed and parsed exactly as in IsWebAddress, so what is opened is what was checked.
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

// The order is fixed: create, listen, then announce. Computer number 3 sends "Started -compnum 3".
bool CZorLibApp::StartUdpCommunication(const QList<int>* ports)
{
    if (!m_udp.Create(ports) || !m_udp.Listen())
        return false;
    return m_udp.Send(zor::Sprintf("Started -compnum %d", m_udp.ComputerNumber()));
}

bool CZorLibApp::StopUdpCommunication()
{
    // The farewell must go out before Close, as it needs the open channel.
    if (!m_udp.Send(QStringLiteral("Stopped")))
        return false;
    m_udp.Close();
    return true;
}

QString CZorLibApp::GetFileInfo() const
{
    const CUpdateTarget* target = GetActiveUpdateTarget();
    return target ? target->GetUpdatePath() : QString();
}

bool CZorLibApp::CompareFileInfo(const QString& path) const
{
    const CUpdateTarget* target = GetActiveUpdateTarget();
    return target && target->MatchesUpdateFile(path);
}

void CZorLibApp::GetTourneyParam(TourneyParam& param) const
{
    // Filled must return here as well, or the texts just filled in would be emptied again.
    if (FillActiveTourneyParam(param) != ActiveChild::NoDocument)
        return;
    param.title.clear();
    param.subtitle.clear();
    param.city.clear();
    param.zipCode.clear();
    param.street.clear();
    param.venue.clear();
}

// While the channel is not listening nothing is sent and the caller gets false.
bool CZorLibApp::PublishUpdate(const QString& command)
{
    if (!CanReceive())
        return false;
    return m_udp.Send(command);
}

// Only the document of the active window is compared; a line for a file open in another window is
// dropped.
bool CZorLibApp::QueueReceivedUpdate(const QString& line, const QString& file)
{
    CUpdateTarget* target = GetActiveUpdateTarget();
    if (!target || !target->MatchesUpdateFile(file))
        return false;
    // The document is fixed now, so the line stays tied to it even if another window becomes
    // active during the delay.
    m_replay.Add(line, target);
    return true;
}
