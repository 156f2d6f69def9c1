/*
 * Shows the tournament's data form and passes what the user does to CTourneyForm, which holds the
 * texts and decides what may be edited. The constructor builds the controls from a dialog template
 * and maps the commands; the form object follows in OnInitialUpdate, so handlers check for it.
 * Texts travel from the edits through readControls into the form's FormTexts, and back to the
 * screen through ShowForm. Hints and focus requests that reach the view while it is behind another
 * window may be kept until OnActivateView.
 */
#include "tournament/ui/TourneyView.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"

#include "tournament/ui/TourneyDialogs.h"

#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "kit/StartupSettings.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/MenuHelpers.h"

#include "competitions/AssistantCommands.h"
#include "document/DocExchangeHost.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "dao/DaoTransaction.h"
#include "exchange/FederationImport.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "docview/CmdUI.h"
#include "foundation/controls/BitmapTooltipBtn.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/appbase/ZorLibApp.h"
#include "port/StringTable.h"
#include "ui/CommandGuard.h"
#include "ui/CommandIds.h"
#include "ui/DialogBuilder.h"
#include "ui/ResourceScript.h"
#include "ui/WindowUtil.h"
#include "stringids/tournament.h"

#include <QApplication>

#include <utility>
#include <QFileInfo>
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

// Maps a field of the form to its control. None ends at the picture, though FocusField puts the
// focus on the view itself in that case.
int controlFor(Field field)
{
    switch (field) {
    case Field::Kind: return IDC_TF_KIND;
    case Field::Title: return IDC_TF_TITLE;
    case Field::Subtitle: return IDC_TF_SUBTITLE;
    case Field::Place: return IDC_TF_CITY;
    case Field::Year: return IDC_TF_YEAR;
    case Field::StartDate: return IDC_TF_START;
    case Field::EndDate: return IDC_TF_END;
    case Field::None: break;
    }
    return IDC_TF_PICTURE;
}
}  // namespace

CTourneyView::CTourneyView(QWidget* parent) : CView(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Comes first so that the controls exist before any command can run.
    buildControls();

    MapCommand(IDC_TF_APPLY, [this] {
        // A click on the button does not commit the field being typed in.
        readControls();
        if (m_form)
            m_form->Apply();
    });
    // The form object is made in OnInitialUpdate, so a command arriving earlier finds m_form null
    // and does nothing.
    MapCommand(IDC_TF_KIND, [this] {
        if (m_form)
            m_form->ChooseKind();
    });
    MapCommand(IDC_TF_PROPOSAL, [this] {
        if (m_form)
            m_form->ChooseProposal();
    });
    MapCommand(IDC_TF_VENUE, [this] { onVenue(); });
    MapCommand(IDC_TF_IMPORT, [this] { onImport(); });
    MapCommand(IDC_TF_ASSISTANT, [this] { onAssistant(); });
    MapCommand(ID_EDIT_UNDO, [this] {
        if (m_form)
            m_form->Undo();
    });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_form && m_form->IsModified()); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        MapCommand(id, [id] {
            // The three clipboard commands act on whichever line edit has the focus; with the
            // focus on a button or the view they do nothing.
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
    MapCommand(ID_VIEW_REFRESH, [this] {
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
    // From here on controls are looked up by their dialog id. A control the template lacks gives a
    // null pointer, which is why most uses test the result.
    for (QWidget* w : controls)
        m_controls.insert(zor::GetDlgCtrlID(w), w);

    // Puts a picture button in the place of a template control. The letters U, D, F and X are
    // added to the base name, so DOWN loads DOWNU, DOWND, DOWNF and DOWNX.
    auto bitmapButton = [this](int id, const QString& bitmap, unsigned tip) {
        auto* button = new CBitmapTooltipBtn(m_page);
        QWidget* old = m_controls.value(id);
        zor::ReplaceControl(old, button);
        button->LoadBitmaps(bitmap + QLatin1Char('U'), bitmap + QLatin1Char('D'), bitmap + QLatin1Char('F'),
                            bitmap + QLatin1Char('X'));
        button->setText(QString());
        button->SetTooltipText(zor::LoadString(tip));
        // Overwrites the entry of the replaced control; otherwise later lookups by this id would
        // still find the old one.
        m_controls.insert(id, button);
        // The form's buttons are commands of their own, outside the router.
        connect(button, &QPushButton::clicked, this,
                [this, id] { zor::RunCommand([&] { OnCmdMsg(unsigned(id), 0, nullptr); }); });
        return button;
    };
    m_kindButton = bitmapButton(IDC_TF_KIND, QStringLiteral("DOWN"), IDS_TOURNEY_TIP_KIND);
    m_proposalButton = bitmapButton(IDC_TF_PROPOSAL, QStringLiteral("DOWN"), IDS_TOURNEY_TIP_PROPOSAL);
    m_applyButton = bitmapButton(IDC_TF_APPLY, QStringLiteral("OK"), IDS_TOURNEY_TIP_APPLY);
    // Stays off until SetApplyEnabled switches it on, so Enter applies nothing before that.
    m_applyButton->setEnabled(false);
    // Tab walks the fields; the drop-down buttons are reached by mouse or by Enter after FocusField.
    m_kindButton->setFocusPolicy(Qt::NoFocus);
    m_proposalButton->setFocusPolicy(Qt::NoFocus);
    // These three keep their template buttons and need just the click connection. They take the
    // same way through OnCmdMsg as the picture buttons.
    for (int id : {IDC_TF_VENUE, IDC_TF_IMPORT, IDC_TF_ASSISTANT})
        if (auto* button = qobject_cast<QPushButton*>(m_controls.value(id)))
            connect(button, &QPushButton::clicked, this,
                    [this, id] { zor::RunCommand([&] { OnCmdMsg(unsigned(id), 0, nullptr); }); });

    if (auto* picture = qobject_cast<QLabel*>(m_controls.value(IDC_TF_PICTURE))) {
        picture->setScaledContents(true);
        // Puts the picture at the bottom of the stack, as the other controls lie on top of it and
        // would be covered.
        picture->lower();
    }
    enlargePicture();
    if (auto* kindText = qobject_cast<QLabel*>(m_controls.value(IDC_TF_KINDTEXT))) {
        QFont f = kindText->font();
        f.setBold(true);
        kindText->setFont(f);
    }
    const QList<QPair<int, int>> limits{{IDC_TF_TITLE, kMaxTitle},
                                        {IDC_TF_SUBTITLE, kMaxSubtitle},
                                        {IDC_TF_CITY, kMaxCity},
                                        {IDC_TF_YEAR, kMaxYear},
                                        {IDC_TF_AGECLASSES, kMaxAgeClasses}};
    for (const auto& [id, max] : limits)
        if (QLineEdit* line = edit(id))
            line->setMaxLength(max);
    // textEdited reports typing by the user but not setText, so ShowForm can fill these fields
    // without marking the form as changed.
    for (int id : {IDC_TF_TITLE, IDC_TF_SUBTITLE, IDC_TF_CITY, IDC_TF_START, IDC_TF_END})
        if (QLineEdit* line = edit(id))
            connect(line, &QLineEdit::textEdited, this, [this] {
                if (m_form)
                    m_form->FieldChanged();
            });
    // The year has its own handler because its text is filtered before the form hears of the
    // change.
    if (QLineEdit* year = edit(IDC_TF_YEAR))
        connect(year, &QLineEdit::textEdited, this, [this] { onYearEdited(); });
    // Runs after the picture buttons have replaced their originals, so the filter sits on the
    // controls that are really in use.
    for (QWidget* w : std::as_const(m_controls))
        w->installEventFilter(this);
    if (QWidget* start = m_controls.value(IDC_TF_START)) {
        // Both places are worked out once, while the start date is still where the template put
        // it; layoutDates moves it later. Centring under the city field: with the city at 100 and
        // 200 wide, and a start field 80 wide, the result is 100 + 120 / 2 = 160.
        m_startLeftRange = start->x();
        if (QWidget* city = m_controls.value(IDC_TF_CITY))
            m_startLeftCentred = city->x() + (city->width() - start->width()) / 2;
    }
    setWindowTitle(zor::LoadString(IDS_TOURNEY_CAPTION));
}

// Null when the id is unknown or its control is not a line edit.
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
    // The setting counts as on when it has never been stored.
    m_bOptimizeUpdates =
        CRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    // The form gets this view as its partner and calls back into it, so the controls must exist by
    // now, which the constructor has seen to.
    m_form = std::make_unique<CTourneyForm>(*doc, *this);
    m_form->Initialise(CStartupSettings::GetVersionText());
    // The file's name tells the windows of several open tournaments apart.
    setWindowTitle(doc->GetFileName().isEmpty()
                       ? zor::LoadString(IDS_TOURNEY_CAPTION)
                       : QStringLiteral("%1 - %2").arg(doc->GetFileName(), zor::LoadString(IDS_TOURNEY_CAPTION)));
    // Activation of the frame: the menu the main frame loaded gets the clubs command of this tournament.
    m_frame = ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    // A tournament without a kind begins at the kind button, where Enter opens the choice.
    if (m_form->TourneyKind() == TOURNEY_KIND_NONE)
        FocusField(Field::Kind, 0);
}

void CTourneyView::OnActivateView(bool activate)
{
    // Set before the pending hints are applied: OnUpdate would otherwise still take the view for
    // inactive and could put them aside again.
    m_bActive = activate;
    if (activate && m_form)
        ApplyClubsCommand(GetDocument(), m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
    if (activate)
        ApplyPendingUpdate();
    // Comes after the update, so that a focus the reload asks for is not overtaken by an older
    // request.
    if (activate && m_pendingFocus)
        FocusField(m_pendingFocus->first, m_pendingFocus->second);
}

void CTourneyView::ApplyPendingUpdate()
{
    // The exchange empties the store before OnUpdate runs, so the same hints are not applied
    // twice.
    if (m_nPendingHint)
        OnUpdate(nullptr, std::exchange(m_nPendingHint, 0), nullptr);
}

void CTourneyView::OnUpdate(CViewBase*, long hint, CObject*)
{
    // Only an options hint with bits 16 to 30 all set makes the view read the setting again.
    if ((hint & hint::Options) && (hint & 0x7FFF0000) == 0x7FFF0000)
        m_bOptimizeUpdates =
            CRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    // Behind a maximised window the view collects its hints, applied once when it is activated.
    const CZorLibApp* app = GetZorLibApp();
    if (!m_bActive && hint != 0 && app && app->GetChildFramesMaximized()) {
        // Hints are merged by or, so 0x1 and then 0x4 wait as 0x5 and cost one reload. With the
        // setting off the hint goes on to the form at once.
        m_nPendingHint |= hint;
        if (m_bOptimizeUpdates)
            return;
    }
    m_nPendingHint = 0;
    if (m_form && hint != 0)
        m_form->OnUpdate(hint);
}

CTourneySet* CTourneyView::GetTourneyRecordset()
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    return doc ? doc->GetTourneySet() : nullptr;
}

// With false the form loads its texts from the record. With true the edits are read and written
// into the record's fields; Edit and Update are not called here and remain the caller's task.
// False comes back without a form or a recordset, or when WriteTexts fails.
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

// Brings the form's texts up to what the edits show; anything that works on these texts after
// typing has to call this first. The age classes and the start time are display only and are not
// read back.
void CTourneyView::readControls()
{
    if (!m_form)
        return;
    FormTexts& t = m_form->Texts();
    auto text = [this](int id) { return edit(id) ? edit(id)->text() : QString(); };
    t.title = text(IDC_TF_TITLE);
    t.subtitle = text(IDC_TF_SUBTITLE);
    t.city = text(IDC_TF_CITY);
    t.year = text(IDC_TF_YEAR);
    // Blanks around a date are dropped, while the other texts are taken as typed.
    t.startDate = text(IDC_TF_START).trimmed();
    t.endDate = text(IDC_TF_END).trimmed();
}

// Returns true when the key is used up. Enter and Escape are used up even when they have nothing
// to do, so they never reach the control.
bool CTourneyView::PreTranslateKey(QWidget* focus, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter does not leave the field being typed in, so its text has to be fetched here.
        readControls();
        // Enter on a visible choice button opens it; elsewhere it applies the form.
        if ((focus == m_kindButton || focus == m_proposalButton) && focus->isVisible() && focus->isEnabled())
            OnCmdMsg(unsigned(focus == m_kindButton ? IDC_TF_KIND : IDC_TF_PROPOSAL), 0, nullptr);
        else if (m_applyButton->isEnabled())
            OnCmdMsg(IDC_TF_APPLY, 0, nullptr);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape takes back the changes in the form and does not close the window.
        if (m_form)
            m_form->Undo();
        return true;
    }
    return false;
}

bool CTourneyView::eventFilter(QObject* watched, QEvent* event)
{
    // Outside a child frame the controls hand their keys over themselves.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        PreTranslateKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)->key()))
        return true;
    // Entering the start date opens the end date field beside it, so that a range can be typed
    // even if one day was shown. In a federation tournament the layout stays as it is.
    if (watched == m_controls.value(IDC_TF_START) && event->type() == QEvent::FocusIn && m_form &&
        !m_form->IsFederation())
        layoutDates(true);
    if ((watched == m_controls.value(IDC_TF_START) || watched == m_controls.value(IDC_TF_END)) &&
        event->type() == QEvent::FocusOut) {
        // By the time of the focus-out event this already names the widget that receives the
        // focus. Moving between the start and end dates therefore leaves the range open, and
        // leaving both lets the form decide again.
        QWidget* next = QApplication::focusWidget();
        if (next != m_controls.value(IDC_TF_START) && next != m_controls.value(IDC_TF_END)) {
            // The form has to know the typed dates before layoutDates asks it for the layout.
            readControls();
            layoutDates();
        }
    }
    return CView::eventFilter(watched, event);
}

void CTourneyView::onYearEdited()
{
    QLineEdit* year = edit(IDC_TF_YEAR);
    if (!year || !m_form)
        return;
    QString text = year->text();
    int caret = year->cursorPosition();
    // True means that the filter has altered the text or the caret. For the text to go back
    // without a jump, the caret is set after setText, which moves it to the end. setText does not
    // emit textEdited, so this handler is not entered again.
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
    // The place is taken from the edit, so a city typed but not yet applied is shown too; the
    // other texts come from the record.
    const QString place = edit(IDC_TF_CITY) ? edit(IDC_TF_CITY)->text() : QString();
    std::unique_ptr<CTourneyInfoDlg> dlg(
        m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP
            ? CTourneyInfoDlg::Organizer(set->m_OrganizerClubName, set->m_OrganizerRegion, place, this)
            : CTourneyInfoDlg::Location(set->m_TourneyLocationName, set->m_TourneyStreet, set->m_TourneyZipCode, place,
                                        this));
    dlg->DoModal();
}

void CTourneyView::onImport()
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    if (!doc)
        return;
    zor::FileDialogRequest request;
    request.open = true;
    request.mustExist = true;
    request.title = zor::LoadString(IDS_TOURNEY_XML_TITLE);
    request.filter = zor::LoadString(IDS_TOURNEY_XML_FILTER);
    request.defaultExt = QStringLiteral("xml");
    // The program's current file folder, which Open and New use too.
    IShellServices& shell = doc->Services().Shell();
    request.initialDir = shell.GetDefaultFolder();
    QString path;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        // An error of 0 means the user simply cancelled, which needs no message.
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return;
    }
    // The folder is remembered before the import runs, so it is kept even if the import fails.
    shell.SetDefaultFolder(QFileInfo(path).absolutePath());
    CDocExchangeHost host(doc);
    // The place is checked only after an import that succeeded.
    if (CFederationImport(doc, host).Run(path) && m_form)
        m_form->CheckPlaceSilently();
}

void CTourneyView::onAssistant()
{
    CTourneySet* set = GetTourneyRecordset();
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    if (!doc || !m_form)
        return;
    // The texts and what the assistant makes announce themselves; the views hear of them once.
    CUpdatesHeld held(doc);
    // The assistant reads the tournament's data from the record.
    readControls();
    // Without a current record there is nothing to edit, and the assistant starts without the
    // texts being saved.
    if (set && set->IsOpen() && !set->IsEOF()) {
        CDaoTransaction trans(doc->GetDatabase());
        // The record must be in edit mode before WriteTexts sets its fields, and Update then
        // stores them.
        set->Edit();
        m_form->WriteTexts(*set);
        set->Update();
        doc->AnnounceChange(hint::Tourney | hint::Configuration);
        trans.Commit();
    }
    // The texts are already committed here, so they stay saved when the assistant returns false.
    if (!IAssistantCommands::Of(*doc).RunConfigAssistant(*doc))
        return;
    m_form->Refresh();
}

void CTourneyView::EnableViewCommands(bool enable)
{
    zor::kit::EnableViewCommands(GetDocument(), enable);
}

void CTourneyView::SetApplyEnabled(bool enable)
{
    if (m_applyButton)
        m_applyButton->setEnabled(enable);
}

void CTourneyView::FocusField(Field field, int selectFrom)
{
    // Behind another window (a reload at another computer's notice) the field takes the focus when this
    // view is activated: focusing it now would pull its window in front of the one the user works in.
    if (m_frame && m_frame->mdiArea() && m_frame->mdiArea()->activeSubWindow() != m_frame) {
        // Only the latest request is kept; OnActivateView calls this method again with it.
        m_pendingFocus = {field, selectFrom};
        return;
    }
    // Drops an older waiting request, so that the next activation does not pull the focus away
    // again.
    m_pendingFocus.reset();
    QWidget* target = m_controls.value(controlFor(field));
    // Field::None and a missing control both leave the focus on the view itself.
    if (field == Field::None || !target)
        target = this;
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setSelection(selectFrom, line->text().size() - selectFrom);
}

// Brings the controls in line with the form: texts first, then read-only states and visibility,
// and the dates at the end. It may be called at any time, as it reads nothing back from the edits.
void CTourneyView::ShowForm()
{
    if (!m_form)
        return;
    const FormTexts& t = m_form->Texts();
    const std::pair<int, QString> texts[] = {{IDC_TF_TITLE, t.title},
                                             {IDC_TF_SUBTITLE, t.subtitle},
                                             {IDC_TF_CITY, t.city},
                                             {IDC_TF_YEAR, t.year},
                                             {IDC_TF_START, t.startDate},
                                             {IDC_TF_END, t.endDate},
                                             {IDC_TF_AGECLASSES, t.ageClasses},
                                             {IDC_TF_DASH, QStringLiteral("-")},
                                             {IDC_TF_STARTTIME, m_form->StartTimeText()}};
    // An unchanged text is not set again, because setText would move the caret and clear the
    // selection and the undo history of the field.
    for (const auto& [id, text] : texts)
        if (QLineEdit* line = edit(id); line && line->text() != text)
            line->setText(text);
    if (auto* kindText = qobject_cast<QLabel*>(m_controls.value(IDC_TF_KINDTEXT)))
        kindText->setText(KindText(m_form->TourneyKind()));
    // The kind can be chosen just once: the button disappears as soon as the tournament has a
    // kind.
    m_kindButton->setVisible(m_form->TourneyKind() == TOURNEY_KIND_NONE);

    const EditState s = m_form->EditState();
    const std::pair<int, bool> readOnly[] = {{IDC_TF_TITLE, s.titleReadOnly},
                                             {IDC_TF_SUBTITLE, s.subtitleReadOnly},
                                             {IDC_TF_CITY, s.cityReadOnly},
                                             {IDC_TF_YEAR, s.yearReadOnly},
                                             {IDC_TF_START, s.datesReadOnly},
                                             {IDC_TF_END, s.datesReadOnly},
                                             {IDC_TF_AGECLASSES, s.ageClassesReadOnly}};
    for (const auto& [id, ro] : readOnly)
        if (QLineEdit* line = edit(id))
            line->setReadOnly(ro);
    m_proposalButton->setVisible(s.proposalButton);
    if (QWidget* venue = m_controls.value(IDC_TF_VENUE)) {
        venue->setVisible(s.venueButton);
        // The same button serves both cases, and the tip follows the test that onVenue uses to
        // pick its dialog.
        venue->setToolTip(zor::LoadString(m_form->DocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? IDS_TOURNEY_TIP_ORGANIZER
                                                                                          : IDS_TOURNEY_TIP_VENUE));
    }
    if (QWidget* ages = m_controls.value(IDC_TF_AGECLASSES))
        ages->setVisible(!t.ageClasses.isEmpty());
    // Import and assistant are offered only as long as the tournament has no classes.
    for (int id : {IDC_TF_IMPORT, IDC_TF_ASSISTANT})
        if (QWidget* w = m_controls.value(id))
            w->setVisible(!m_form->HasClasses());
    layoutDates();
}

// Shows one date or a range as the form decides. keepRange overrules it while the user is in the
// date fields: the range is shown and the start time hidden.
void CTourneyView::layoutDates(bool keepRange)
{
    if (!m_form)
        return;
    DateLayout layout = m_form->DateLayout();
    if (keepRange) {
        layout.range = true;
        layout.startTime = false;
    }
    if (QWidget* dash = m_controls.value(IDC_TF_DASH))
        dash->setVisible(layout.range);
    if (QWidget* end = m_controls.value(IDC_TF_END))
        end->setVisible(layout.range);
    if (QWidget* time = m_controls.value(IDC_TF_STARTTIME))
        time->setVisible(layout.startTime);
    if (QWidget* start = m_controls.value(IDC_TF_START))
        start->move(layout.range ? m_startLeftRange : m_startLeftCentred, start->y());
}

void CTourneyView::MiniChampionshipChanged(bool mini)
{
    ApplyClubsCommand(GetDocument(), mini);
}

// Static, so that the tournament overview can call it on its activation for its own document.
void CTourneyView::ApplyClubsCommand(const CDocument* doc, bool mini)
{
    zor::kit::ApplyClubsCommand(doc, mini);
}

void CTourneyView::enlargePicture()
{
    // The start-up picture's size, when the program shows one: the form's picture grows to it when that is
    // larger by more than a pixel both ways; the other controls keep their places on the picture.
    const QString name = QStringLiteral("StartupPicture");
    const QWidget* startup = nullptr;
    // The first match is kept; a top-level widget is checked itself before its children are
    // searched.
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (!startup)
            startup = top->objectName() == name ? top : top->findChild<QWidget*>(name);
    QWidget* picture = m_controls.value(IDC_TF_PICTURE);
    if (!startup || !picture)
        return;
    const QSize wanted = startup->size();
    // Both sides have to be larger. For a picture of 400 by 300, a wanted size of 401 by 500
    // changes nothing, while 402 by 302 does.
    if (wanted.width() <= picture->width() + 1 || wanted.height() <= picture->height() + 1)
        return;
    picture->resize(wanted);
    // The page grows with the picture, which would be cut off at its edge otherwise. expandedTo
    // takes the larger value per side, so the page never shrinks.
    m_page->resize(m_page->size().expandedTo(QSize(picture->x() + wanted.width(), picture->y() + wanted.height())));
}

void CTourneyView::centrePage()
{
    if (!m_page)
        return;
    // A view smaller than the page keeps the page's top left corner in sight: 500 against 700
    // gives -100 and so 0, while 900 against 700 gives 100.
    m_page->move(qMax(0, (width() - m_page->width()) / 2), qMax(0, (height() - m_page->height()) / 2));
}

void CTourneyView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    centrePage();
}
