/*
 * Shows a tournament's winner list in a view, prints or previews it, and saves it as a text file.
 * The view reads its list from the document at the start, on refresh and on matching update hints,
 * while the rank limit comes from the settings. Screen and paper share the same pagination and
 * drawing functions and differ only in their metrics and the direction of y. For paper, the list
 * and limit go in through SetList, then GetPageCount must run before Print, because it fills the
 * pages, metrics, header height and time stamp that Print uses.
 */
#include "placings/ui/WinnerListView.h"

#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "drawfields/SettingsChoices.h"
#include "games/CompChoiceRequest.h"
#include "kit/PrintFunctions.h"
#include "printing/PageFrame.h"
#include "printing/ui/ViewPrinting.h"

#include "ResourceIds.h"
#include "stringids/common.h"
#include "stringids/placings.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "foundation/vocab/UpdateHints.h"
#include "ole/OleDateTime.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/DC.h"
#include "print/PainterCanvas.h"
#include "docview/CmdUI.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

using namespace zor::placings;

namespace zor::placings {

namespace {
// 48 lines of 5 mm a page, at most; the head and the foot take this much of the printable height besides.
constexpr int kWinnerLinesPerPage = 48;
constexpr int kWinnerBodyMargins = 370;
}  // namespace

// Leaves m_pages as they were, so GetPageCount has to run again before the new list or limit is
// printed.
void CWinnerListPrint::SetList(const CWinnerList& list, int maxRank)
{
    m_list = list;
    m_maxRank = maxRank;
}

void CWinnerListPrint::PrepareDC(CDC* dc, CPrintInfo*)
{
    // Units of 0.1 mm with y growing upwards, which is why Print passes negative offsets to move
    // down the page.
    dc->SetMapMode(MM_LOMETRIC);
}

int CWinnerListPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // Taken once per page count, so all pages carry the same time and the header is measured with
    // the very text that is printed.
    m_dateTime = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M"));
    // The header height depends on name, time and print width, so it is measured on the target's
    // own DC. It must be known before the lines per page are worked out below.
    SetPrintSizesOnTarget(param, [this](CDC* dc) {
        zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
        const QString name = m_pListDoc ? m_pListDoc->ConstructTourneyName() : QString();
        m_nExtraHeaderHeight = players::print::ExtraHeaderHeight(canvas, name, m_dateTime, m_sizePrint.width());
    });
    SettleOrientation(false);
    // One line a place in Arial 12 pt; a text wider than the paper is shortened.
    m_metrics = WinnerMetrics{};
    m_metrics.width = m_sizePrint.width();
    // 48 lines on upright A4; fewer where the body (below the head, above the foot) is lower.
    const int lines =
        std::clamp((m_sizePrint.height() - m_nExtraHeaderHeight - kWinnerBodyMargins) / m_metrics.lineStep, 1,
                   kWinnerLinesPerPage);
    // With a line step of 50 and no extra header, a height of 2770 gives (2770 - 370) / 50 = 48
    // lines and a height of 2000 gives 32. The lower bound of 1 keeps very low paper from yielding
    // zero or negative lines.
    m_pages = PaginateWinnerList(m_list, m_maxRank, lines);
    return int(m_pages.size());
}

void CWinnerListPrint::Print(CDC* dc, CPrintInfo* info)
{
    // Page numbers count from 1, m_pages from 0. Without print info the first page is drawn; a
    // number outside the last page count draws nothing.
    const int page = info ? int(info->m_nCurPage) : 1;
    if (page < 1 || page > m_pages.size())
        return;
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    players::print::PageFrame f;
    f.width = m_sizePrint.width();
    f.height = m_sizePrint.height();
    f.dateTime = m_dateTime;
    if (m_pListDoc) {
        f.name = m_pListDoc->ConstructTourneyName();
        m_pListDoc->SplitTourneyName(f.nameFirst, f.nameSecond);
    }
    f.extraHeader = m_nExtraHeaderHeight;
    f.page = page;
    players::print::DrawPageFrame(canvas, f);
    DrawWinnerItems(canvas, m_list, m_pages.at(page - 1), m_metrics, 0, -(m_nExtraHeaderHeight + 150));
}

}  // namespace zor::placings

CWinnerListView::CWinnerListView(QWidget* parent) : CView(parent)
{
    setWindowTitle(zor::LoadString(IDS_WL_CAPTION));
    setAutoFillBackground(true);
    mapWinnerCommands();
}

CWinnerListView::~CWinnerListView() = default;

CZorDoc* CWinnerListView::doc() const
{
    // Null when there is no document or it is of another class, so callers check the result.
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

long CWinnerListView::SenderBit() const
{
    return hint::sender::WinnerList;
}

void CWinnerListView::mapWinnerCommands()
{
    const auto shown = [this](CCmdUI* ui) { ui->Enable(!m_list.Shown().isEmpty()); };
    MapCommand(ID_VIEW_REFRESH, [this] { Rebuild(); });
    MapCommand(ID_WL_CHOOSE, [this] { OnChooseEvents(); });
    // Depends on the events read, not on those shown, unlike printing and saving, which need at
    // least one shown event.
    MapUpdate(ID_WL_CHOOSE, [this](CCmdUI* ui) { ui->Enable(!m_list.Events().isEmpty()); });
    MapCommand(ID_WL_MAX_RANKS, [this] { OnMaxRanks(); });
    MapCommand(ID_WL_PRINT, [this] { OnPrint(false); });
    MapCommand(ID_WL_PREVIEW, [this] { OnPrint(true); });
    MapCommand(ID_WL_SAVE, [this] { OnSave(); });
    for (unsigned id : {ID_WL_PRINT, ID_WL_PREVIEW, ID_WL_SAVE})
        MapUpdate(id, shown);
}

void CWinnerListView::readMaxRank()
{
    CRegistry reg;
    // 4 applies while the setting has no value.
    m_maxRank = int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("MaxShownRank"), 4));
}

void CWinnerListView::OnInitialUpdate()
{
    readMaxRank();
    Rebuild();
    setWindowTitle(zor::LoadString(IDS_WL_CAPTION));
}

void CWinnerListView::OnUpdate(CViewBase*, long hint, CObject*)
{
    // One matching bit is enough, whatever else the hint carries. A hint of 0 matches nothing and
    // leaves the list as it is.
    constexpr long kRebuilding = hint::Competitions | hint::Clubs | hint::Participants | hint::Games | hint::Results |
                                 hint::EntryNames | hint::Teams | hint::Placings;
    if (hint & kRebuilding)
        Rebuild();
}

void CWinnerListView::Rebuild()
{
    // Without a document the previous list stays and is merely repainted.
    if (CZorDoc* d = doc())
        m_list.Read(*d);
    update();
}

void CWinnerListView::OnChooseEvents()
{
    CZorDoc* d = doc();
    if (!d || m_list.Events().isEmpty())
        return;
    CompetitionChoiceRequest request;
    request.doc = d;
    // Only what the list can show: finished stages without a follow-up.
    request.filter = CWinnerList::Criteria();
    QList<QPair<QString, long>> preset;
    // Shown() holds indexes into Events(). The preset is made of names only; the number of each
    // pair stays 0.
    for (int index : m_list.Shown())
        preset << qMakePair(m_list.Events().at(index).name, 0L);
    request.SetChosen(preset);
    if (zor::AskDialog(request) != IDOK)
        return;
    QStringList names;
    for (const auto& chosen : request.Chosen()) {
        // Several chosen competitions can come down to the same event name, which is then passed
        // on only once.
        const QString name = CWinnerList::EventName(chosen.first.trimmed());
        if (!names.contains(name))
            names << name;
    }
    m_list.ShowOnly(names);
    update();
}

void CWinnerListView::OnMaxRanks()
{
    if (zor::AskMaxShownRanks() != IDOK)
        return;
    // The dialog's return value only tells whether it was confirmed, so the limit is read anew
    // from the settings.
    readMaxRank();
    update();
}

void CWinnerListView::OnPrint(bool preview)
{
    CZorDoc* d = doc();
    if (!d || m_list.Shown().isEmpty())
        return;
    // Created at the first print and reused afterwards, cleared of the previous run. List and
    // limit are handed over each time, so later changes in the view reach the paper.
    if (!m_print)
        m_print = std::make_unique<CWinnerListPrint>(d);
    else
        m_print->Clear();
    m_print->SetList(m_list, m_maxRank);
    const unsigned command = zor::printing::cmd::PrintWinnerList;
    zor::printing::CViewPrinting printing(this, {command});
    if (preview)
        printing.Preview(*m_print, command);
    else
        printing.Print(*m_print, command);
}

// True only once the whole text has been written; a cancelled dialog and a failure both give
// false.
bool CWinnerListView::OnSave()
{
    CZorDoc* d = doc();
    if (!d || m_list.Shown().isEmpty())
        return false;
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_WL_SAVE_TITLE);
    request.filter = zor::LoadString(IDS_WL_TEXT_FILTER);
    request.defaultExt = QStringLiteral("txt");
    request.fileName = m_lastFile;
    IShellServices& shell = d->Services().Shell();
    request.initialDir = m_lastFile.isEmpty() ? shell.GetDefaultFolder() : QFileInfo(m_lastFile).absolutePath();
    QString path;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        // With an error of 0 the dialog ended without a choice, so no message appears.
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, int(error)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The folder is remembered even if writing fails later, whereas m_lastFile changes only after
    // success.
    if (!path.isEmpty())
        shell.SetDefaultFolder(QFileInfo(path).absolutePath());
    // An empty path counts as a bad path name, as the file system would say.
    if (path.isEmpty()) {
        DisplayLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    QFile file(path);
    const QByteArray text = m_list.Text(d->ConstructTourneyName(), m_maxRank);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // A path naming a directory is reported as access denied without asking for the open
        // error.
        DisplayLastError(QFileInfo(path).isDir() ? ERROR_ACCESS_DENIED : zor::FileOpenErrorCode(path));
        return false;
    }
    // QFile buffers its output, so a write error such as a full disk may surface only at the
    // flush.
    if (file.write(text) != text.size() || !file.flush()) {
        DisplayLastError(ERROR_WRITE_FAULT);
        return false;
    }
    file.close();
    m_lastFile = path;
    return true;
}

void CWinnerListView::paintEvent(QPaintEvent* event)
{
    CView::paintEvent(event);
    QPainter painter(this);
    zor::canvas::CPainterCanvas canvas(painter);
    WinnerPage items;
    // The screen has no page breaks: a limit of 1048576 lines puts practically everything on one
    // page, and the loop joins any further ones. Paginating at each paint means a changed list or
    // limit needs only update().
    for (const WinnerPage& page : PaginateWinnerList(m_list, m_maxRank, 1 << 20))
        items << page;
    WinnerMetrics m;
    m.rankRight = 30;
    m.nameLeft = 40;
    m.titleStep = 40;
    m.lineStep = 20;
    // Widget coordinates grow downwards, the opposite of the print mapping, and the metrics here
    // are in widget pixels instead of 0.1 mm.
    m.yUp = false;
    DrawWinnerItems(canvas, m_list, items, m, 20, 20);
}
