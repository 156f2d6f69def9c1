/*
 * Shows a tournament's key data as a grid of captions and values. The constructor builds the rows
 * once with empty values; OnUpdate decides from the hint whether the data could have changed, and
 * fill then reads a fresh summary and writes every value label again. Nothing flows back from the
 * view to the document.
 */
#include "shell/ui/TourneyView.h"

#include "document/ZorDoc.h"
#include "foundation/document/UpdateHints.h"
#include "port/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Text of blanks only counts as not set; other text is shown untrimmed.
QString summaryText(const QString& text)
{
    return text.trimmed().isEmpty() ? zor::LoadString(IDS_SUMMARY_NOT_SET) : text;
}
// A negative count stands for an unknown one and gives the "not set" text, while 0 is a real count
// and is shown as "0".
QString summaryCount(int n)
{
    return n < 0 ? zor::LoadString(IDS_SUMMARY_NOT_SET) : QString::number(n);
}
}  // namespace

CTourneyView::CTourneyView(QWidget* parent) : CView(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->setSpacing(6);

    m_heading = new QLabel(zor::LoadString(IDS_SUMMARY_HEADING), this);
    QFont hf = m_heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.5);
    hf.setBold(true);
    m_heading->setFont(hf);
    outer->addWidget(m_heading);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(8);
    // Spare width goes to the value column, so the captions stay close to their values.
    m_grid->setColumnStretch(1, 1);
    int row = 0;
    addRow(row++, IDS_SUMMARY_TITLE, m_title);
    addRow(row++, IDS_SUMMARY_SUBTITLE, m_subtitle);
    addRow(row++, IDS_SUMMARY_CITY, m_city);
    addRow(row++, IDS_SUMMARY_SEASON, m_season);
    addRow(row++, IDS_SUMMARY_DATES, m_dates);
    addRow(row++, IDS_SUMMARY_KIND, m_kind);
    addRow(row++, IDS_SUMMARY_CLASSES, m_classes);
    addRow(row++, IDS_SUMMARY_COMPETITIONS, m_competitions);
    addRow(row++, IDS_SUMMARY_PARTICIPANTS, m_participants);
    addRow(row, IDS_SUMMARY_TEAMS, m_teams);
    // The row number is raised only here, after the caption that addRow just placed in column 0
    // has been fetched. It is kept because fill hides it together with its value.
    m_teamsLabel = qobject_cast<QLabel*>(m_grid->itemAtPosition(row++, 0)->widget());
    addRow(row++, IDS_SUMMARY_FILE, m_file);
    m_file->setWordWrap(true);
    QFont tf = m_title->font();
    tf.setBold(true);
    m_title->setFont(tf);
    outer->addLayout(m_grid);
    outer->addStretch(1);
}

// Hands the new value label back through the reference, so the member passed in is null until its
// row is added.
void CTourneyView::addRow(int row, unsigned label, QLabel*& value)
{
    auto* l = new QLabel(zor::LoadString(label), this);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value = new QLabel(this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Names typed by the user may hold markup characters; as plain text, "<b>" is shown literally
    // and not interpreted.
    value->setTextFormat(Qt::PlainText);
    m_grid->addWidget(l, row, 0);
    m_grid->addWidget(value, row, 1);
}

void CTourneyView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

// The hint is a bit mask: one matching bit among several is enough for a refill.
void CTourneyView::OnUpdate(CViewBase*, long hint, CObject*)
{
    // Hint 0 is the first update; afterwards only changes of the tournament's data matter.
    if (hint == 0 || (hint & (hint::Configuration | hint::Tourney | hint::EntrantData | hint::Competitions |
                              hint::Classes | hint::Teams)))
        fill();
}

void CTourneyView::fill()
{
    // Gives null without a document or with one of another class; Read is called in either case.
    auto* doc = qobject_cast<CZorDoc*>(GetDocument() ? static_cast<QObject*>(GetDocument()) : nullptr);
    m_summary = CTourneySummary::Read(doc);
    m_title->setText(summaryText(m_summary.title));
    m_subtitle->setText(summaryText(m_summary.subtitle));
    m_city->setText(summaryText(m_summary.city));
    m_season->setText(summaryText(m_summary.season));
    m_dates->setText(summaryText(m_summary.dates));
    m_kind->setText(m_summary.kind);
    m_classes->setText(summaryCount(m_summary.classes));
    m_competitions->setText(summaryCount(m_summary.competitions));
    m_participants->setText(summaryCount(m_summary.participants));
    m_teams->setText(summaryCount(m_summary.teams));
    // Caption and value are switched together, so no half row remains when the tournament is not
    // one of teams.
    m_teams->setVisible(m_summary.team);
    if (m_teamsLabel)
        m_teamsLabel->setVisible(m_summary.team);
    m_file->setText(QDir::toNativeSeparators(m_summary.file));
    // The title carries the file name without its folder, and is empty while there is no path.
    setWindowTitle(QFileInfo(m_summary.file).fileName());
}
