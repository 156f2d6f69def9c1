#include "tournament/ui/TourneyView.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"

#include "tournament/ui/TourneyDialogs.h"

#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "kit/StartupSettings.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/MenuHelpers.h"

#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/controls/BitmapTooltipBtn.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/NotBuilt.h"
#include "port/StringTable.h"
#include "ui/CommandIds.h"
#include "ui/DialogBuilder.h"
#include "ui/ResourceScript.h"
#include "ui/WindowUtil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>

using namespace tourney;

namespace {
enum : int {
    kTitle = 1000,
    kCity = 1001,
    kYear = 1002,
    kSubtitle = 1003,
    kProposal = 1004,
    kKind = 1005,
    kApply = 1006,
    kStart = 1007,
    kEnd = 1008,
    kDash = 1009,
    kAgeClasses = 1010,
    kVenue = 1011,
    kKindText = 1077,
    kPicture = 1079,
    kAssistant = 1322,
    kImport = 1384,
    kStartTime = 1448,
};

int controlFor(Field field)
{
    switch (field) {
    case Field::Kind: return kKind;
    case Field::Title: return kTitle;
    case Field::Subtitle: return kSubtitle;
    case Field::Place: return kCity;
    case Field::Year: return kYear;
    case Field::StartDate: return kStart;
    case Field::EndDate: return kEnd;
    case Field::None: break;
    }
    return kPicture;
}
}  // namespace

CTourneyView::CTourneyView(QWidget* parent) : CView(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    buildControls();

    MapCommand(kApply, [this] {
        // A click on the button does not commit the field being typed in.
        readControls();
        if (m_form)
            m_form->Apply();
    });
    MapCommand(kKind, [this] {
        if (m_form)
            m_form->ChooseKind();
    });
    MapCommand(kProposal, [this] {
        if (m_form)
            m_form->ChooseProposal();
    });
    MapCommand(kVenue, [this] { onVenue(); });
    MapCommand(kImport, [this] { onImport(); });
    MapCommand(ID_EDIT_UNDO, [this] {
        if (m_form)
            m_form->Undo();
    });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_form && m_form->IsModified()); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        MapCommand(id, [id] {
            auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!line)
                return;
            if (id == ID_EDIT_COPY)
                line->copy();
            else if (id == ID_EDIT_CUT)
                line->cut();
            else
                line->paste();
        });
    }
    MapCommand(listview::cmd::ViewRefresh, [this] {
        if (m_form)
            m_form->Refresh();
    });
}

CTourneyView::~CTourneyView() = default;

void CTourneyView::buildControls()
{
    m_page = new QWidget(this);
    const zor::DialogTemplate* tmpl = zor::Resources().FindDialog(IDD_TOURNEY_FORM);
    if (!tmpl)
        return;
    const zor::DialogLayout layout = zor::LayoutOf(*tmpl);
    m_page->setFont(layout.font);
    m_page->resize(layout.clientSize);
    const QList<QWidget*> controls = zor::BuildControls(*tmpl, m_page, layout);
    for (QWidget* w : controls)
        m_controls.insert(zor::GetDlgCtrlID(w), w);

    auto bitmapButton = [this](int id, const QString& bitmap, unsigned tip) {
        auto* button = new CBitmapTooltipBtn(m_page);
        QWidget* old = m_controls.value(id);
        zor::ReplaceControl(old, button);
        button->LoadBitmaps(bitmap + QLatin1Char('U'), bitmap + QLatin1Char('D'), bitmap + QLatin1Char('F'),
                            bitmap + QLatin1Char('X'));
        button->setText(QString());
        button->SetTooltipText(zor::LoadString(tip));
        m_controls.insert(id, button);
        connect(button, &QPushButton::clicked, this, [this, id] { OnCmdMsg(unsigned(id), 0, nullptr); });
        return button;
    };
    m_kindButton = bitmapButton(kKind, QStringLiteral("DOWN"), IDS_TOURNEY_TIP_KIND);
    m_proposalButton = bitmapButton(kProposal, QStringLiteral("DOWN"), IDS_TOURNEY_TIP_PROPOSAL);
    m_applyButton = bitmapButton(kApply, QStringLiteral("OK"), IDS_TOURNEY_TIP_APPLY);
    m_applyButton->setEnabled(false);
    // Tab walks the fields; the drop-down buttons are reached by mouse or by Enter after FocusField.
    m_kindButton->setFocusPolicy(Qt::NoFocus);
    m_proposalButton->setFocusPolicy(Qt::NoFocus);
    for (int id : {kVenue, kImport, kAssistant})
        if (auto* button = qobject_cast<QPushButton*>(m_controls.value(id)))
            connect(button, &QPushButton::clicked, this, [this, id] { OnCmdMsg(unsigned(id), 0, nullptr); });
    // The assistant arrives with a later part of the program.
    if (QWidget* assistant = m_controls.value(kAssistant))
        assistant->setEnabled(false);

    if (auto* picture = qobject_cast<QLabel*>(m_controls.value(kPicture))) {
        picture->setScaledContents(true);
        picture->lower();
    }
    if (auto* kindText = qobject_cast<QLabel*>(m_controls.value(kKindText))) {
        QFont f = kindText->font();
        f.setBold(true);
        kindText->setFont(f);
    }
    const QList<QPair<int, int>> limits{
        {kTitle, kMaxTitle}, {kSubtitle, kMaxSubtitle}, {kCity, kMaxCity}, {kYear, kMaxYear}, {kAgeClasses, kMaxAgeClasses}};
    for (const auto& [id, max] : limits)
        if (QLineEdit* line = edit(id))
            line->setMaxLength(max);
    for (int id : {kTitle, kSubtitle, kCity, kStart, kEnd})
        if (QLineEdit* line = edit(id))
            connect(line, &QLineEdit::textEdited, this, [this] {
                if (m_form)
                    m_form->FieldChanged();
            });
    if (QLineEdit* year = edit(kYear))
        connect(year, &QLineEdit::textEdited, this, [this] { onYearEdited(); });
    for (QWidget* w : std::as_const(m_controls))
        w->installEventFilter(this);
    if (QWidget* start = m_controls.value(kStart)) {
        m_startLeftRange = start->x();
        if (QWidget* city = m_controls.value(kCity))
            m_startLeftCentred = city->x() + (city->width() - start->width()) / 2;
    }
    setWindowTitle(zor::LoadString(IDS_TOURNEY_CAPTION));
}

QLineEdit* CTourneyView::edit(int id) const
{
    return qobject_cast<QLineEdit*>(m_controls.value(id));
}

long CTourneyView::SenderBit() const
{
    return hint::sender::Tourney;
}

void CTourneyView::OnInitialUpdate()
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    if (!doc)
        return;
    m_form = std::make_unique<CTourneyForm>(*doc, *this);
    m_form->Initialise(CStartupSettings::GetVersionText());
    // The file's name tells the windows of several open tournaments apart.
    setWindowTitle(doc->GetFileName().isEmpty()
                       ? zor::LoadString(IDS_TOURNEY_CAPTION)
                       : QStringLiteral("%1 - %2").arg(doc->GetFileName(), zor::LoadString(IDS_TOURNEY_CAPTION)));
    // Activation of the frame: the menu the main frame loaded gets the clubs command of this tournament.
    m_frame = ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    if (m_form->TourneyKind() == TOURNEY_KIND_NONE)
        FocusField(Field::Kind, 0);
}

void CTourneyView::OnActivateView(bool activate)
{
    m_bActive = activate;
    if (activate && m_form)
        ApplyClubsCommand(m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
}

void CTourneyView::OnUpdate(CViewBase*, long hint, CObject*)
{
    if (m_form && hint != 0)
        m_form->OnUpdate(hint);
}

CTourneySet* CTourneyView::GetTourneyRecordset()
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    return doc ? doc->GetTourneySet() : nullptr;
}

bool CTourneyView::UpdateData(bool saveAndValidate)
{
    if (!m_form)
        return false;
    if (!saveAndValidate) {
        m_form->Load();
        return true;
    }
    readControls();
    CTourneySet* set = GetTourneyRecordset();
    return set && m_form->WriteTexts(*set);
}

void CTourneyView::readControls()
{
    if (!m_form)
        return;
    FormTexts& t = m_form->Texts();
    auto text = [this](int id) { return edit(id) ? edit(id)->text() : QString(); };
    t.title = text(kTitle);
    t.subtitle = text(kSubtitle);
    t.city = text(kCity);
    t.year = text(kYear);
    t.startDate = text(kStart).trimmed();
    t.endDate = text(kEnd).trimmed();
}

bool CTourneyView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            readControls();
            // Enter on a visible choice button opens it; elsewhere it applies the form.
            if ((watched == m_kindButton || watched == m_proposalButton) &&
                static_cast<QWidget*>(watched)->isVisible() && static_cast<QWidget*>(watched)->isEnabled())
                OnCmdMsg(unsigned(watched == m_kindButton ? kKind : kProposal), 0, nullptr);
            else if (m_applyButton->isEnabled())
                OnCmdMsg(kApply, 0, nullptr);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (m_form)
                m_form->Undo();
            return true;
        }
    }
    if (watched == m_controls.value(kStart) && event->type() == QEvent::FocusIn && m_form && !m_form->IsFederation())
        layoutDates(true);
    if ((watched == m_controls.value(kStart) || watched == m_controls.value(kEnd)) &&
        event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (next != m_controls.value(kStart) && next != m_controls.value(kEnd)) {
            readControls();
            layoutDates();
        }
    }
    return CView::eventFilter(watched, event);
}

void CTourneyView::onYearEdited()
{
    QLineEdit* year = edit(kYear);
    if (!year || !m_form)
        return;
    QString text = year->text();
    int caret = year->cursorPosition();
    if (FilterYearText(text, caret)) {
        year->setText(text);
        year->setCursorPosition(caret);
        return;
    }
    m_form->FieldChanged();
}

void CTourneyView::onVenue()
{
    CTourneySet* set = GetTourneyRecordset();
    if (!set || !m_form)
        return;
    const QString place = edit(kCity) ? edit(kCity)->text() : QString();
    std::unique_ptr<CTourneyInfoDlg> dlg(
        m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP
            ? CTourneyInfoDlg::Organizer(set->m_OrganizerClubName, set->m_OrganizerRegion, place, this)
            : CTourneyInfoDlg::Location(set->m_TourneyLocationName, set->m_TourneyStreet, set->m_TourneyZipCode, place,
                                        this));
    dlg->DoModal();
}

void CTourneyView::onImport()
{
    // The federation file import belongs to the data exchange, which is not built yet.
    zor::ServiceNotBuilt(zor::LoadString(IDS_TOURNEY_XML_TITLE));
}

void CTourneyView::EnableViewCommands(bool enable)
{
    if (IMainFrameAccess* frame = IMainFrameAccess::Get())
        frame->EnableViewCommands(enable);
}

void CTourneyView::SetApplyEnabled(bool enable)
{
    if (m_applyButton)
        m_applyButton->setEnabled(enable);
}

void CTourneyView::FocusField(Field field, int selectFrom)
{
    QWidget* target = m_controls.value(controlFor(field));
    if (field == Field::None || !target)
        target = this;
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setSelection(selectFrom, line->text().size() - selectFrom);
}

void CTourneyView::ShowForm()
{
    if (!m_form)
        return;
    const FormTexts& t = m_form->Texts();
    const std::pair<int, QString> texts[] = {{kTitle, t.title},     {kSubtitle, t.subtitle}, {kCity, t.city},
                                             {kYear, t.year},       {kStart, t.startDate},   {kEnd, t.endDate},
                                             {kAgeClasses, t.ageClasses}, {kDash, QStringLiteral("-")},
                                             {kStartTime, m_form->StartTimeText()}};
    for (const auto& [id, text] : texts)
        if (QLineEdit* line = edit(id); line && line->text() != text)
            line->setText(text);
    if (auto* kindText = qobject_cast<QLabel*>(m_controls.value(kKindText)))
        kindText->setText(KindText(m_form->TourneyKind()));
    m_kindButton->setVisible(m_form->TourneyKind() == TOURNEY_KIND_NONE);

    const EditState s = m_form->EditState();
    const std::pair<int, bool> readOnly[] = {{kTitle, s.titleReadOnly},   {kSubtitle, s.subtitleReadOnly},
                                             {kCity, s.cityReadOnly},     {kYear, s.yearReadOnly},
                                             {kStart, s.datesReadOnly},   {kEnd, s.datesReadOnly},
                                             {kAgeClasses, s.ageClassesReadOnly}};
    for (const auto& [id, ro] : readOnly)
        if (QLineEdit* line = edit(id))
            line->setReadOnly(ro);
    m_proposalButton->setVisible(s.proposalButton);
    if (QWidget* venue = m_controls.value(kVenue)) {
        venue->setVisible(s.venueButton);
        venue->setToolTip(zor::LoadString(m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? IDS_TOURNEY_TIP_ORGANIZER
                                                                                          : IDS_TOURNEY_TIP_VENUE));
    }
    if (QWidget* ages = m_controls.value(kAgeClasses))
        ages->setVisible(!t.ageClasses.isEmpty());
    for (int id : {kImport, kAssistant})
        if (QWidget* w = m_controls.value(id))
            w->setVisible(!m_form->HasClasses());
    layoutDates();
}

void CTourneyView::layoutDates(bool keepRange)
{
    if (!m_form)
        return;
    DateLayout layout = m_form->DateLayout();
    if (keepRange) {
        layout.range = true;
        layout.startTime = false;
    }
    if (QWidget* dash = m_controls.value(kDash))
        dash->setVisible(layout.range);
    if (QWidget* end = m_controls.value(kEnd))
        end->setVisible(layout.range);
    if (QWidget* time = m_controls.value(kStartTime))
        time->setVisible(layout.startTime);
    if (QWidget* start = m_controls.value(kStart))
        start->move(layout.range ? m_startLeftRange : m_startLeftCentred, start->y());
}

void CTourneyView::MiniChampionshipChanged(bool mini)
{
    ApplyClubsCommand(mini);
}

void CTourneyView::ApplyClubsCommand(bool mini)
{
    zor::kit::ApplyClubsCommand(mini);
}

void CTourneyView::centrePage()
{
    if (!m_page)
        return;
    m_page->move(qMax(0, (width() - m_page->width()) / 2), qMax(0, (height() - m_page->height()) / 2));
}

void CTourneyView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    centrePage();
}
