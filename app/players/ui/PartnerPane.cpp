/*
 * Joins the partner form to the records: it shows the selected person's partners, pair classes and
 * text, and stores what was entered. m_person is the person shown, or 0 when there is none or the
 * record must be read anew; ApplyPending and textLeft write to that ID, so a pending choice has to
 * be applied before another person is loaded. Partner choices travel from the widget's Pending and
 * Changed through CPartnerChanges, while the text goes straight into the person's record. m_area
 * supplies the persons, candidates and entry states.
 */
#include "players/ui/PartnerPane.h"
#include "players/ui/PartnerAreaWidget.h"
#include "players/ui/PartnerPaneHost.h"

#include "players/AddressDataEdit.h"
#include "players/PartnerChanges.h"
#include "players/PlayerChecks.h"
#include "players/RecordNames.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Longest text that is stored: 255 characters pass, 256 are refused.
constexpr int kTextFieldMax = 255;
}  // namespace

CPartnerPane::CPartnerPane(IPartnerPaneHost& view) : m_view(view)
{
    CView* window = &view.Window();
    m_widget = new CPartnerAreaWidget(window);
    // The view's window is the context of the connections, but the lambdas hold this pane; hence
    // the destructor has to cut them before the pane is gone.
    QObject::connect(m_widget, &CPartnerAreaWidget::boxEntered, window, [this](int t) { boxEntered(t); });
    QObject::connect(m_widget, &CPartnerAreaWidget::boxLeft, window, [this](int t) { boxLeft(t); });
    QObject::connect(m_widget, &CPartnerAreaWidget::boxClosedUp, window, [this](int t) { closeUp(t); });
    QObject::connect(m_widget, &CPartnerAreaWidget::unlockClicked, window, [this](int t) { unlock(t); });
    QObject::connect(m_widget, &CPartnerAreaWidget::textLeft, window, [this] { textLeft(); });
    QObject::connect(m_widget, &CPartnerAreaWidget::addressClicked, window, [this] { editAddress(); });
}

CPartnerPane::~CPartnerPane()
{
    // The form outlives the pane inside the view's destruction: it reports to no one any more.
    QObject::disconnect(m_widget, nullptr, &m_view.Window(), nullptr);
}

void CPartnerPane::ReadEntries()
{
    // Replaces the whole area object. The form itself is not redrawn; the new states appear with
    // the next Show.
    m_area = CPartnerArea(m_view.doc());
}

// Loads the form for exactly one selected row; with no row, several rows or an unreadable person
// it is cleared and m_person becomes 0. Calling it again for the same person reloads the form
// without applying a pending choice.
void CPartnerPane::Show()
{
    CZorDoc* d = m_view.doc();
    const QList<long> ids = m_view.SelectedIDs();
    // A choice pending for the person shown so far is carried over first.
    if (m_person && (ids.size() != 1 || ids.first() != m_person))
        ApplyPending();
    players::PartnerPerson p;
    if (!d || ids.size() != 1 || !CPartnerArea(d).ReadPerson(ids.first(), p)) {
        m_person = 0;
        m_widget->Clear();
        return;
    }
    CPersonsSet person(d, d->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(p.id);
    person.Open();
    const QList<QPair<QString, long>> classes = players::RecordNames(d, false);
    m_widget->Load(m_area.AllPersons(), p.doublePartner, players::NameOfId(classes, p.doubleClass), p.mixedPartner,
                   players::NameOfId(classes, p.mixedClass), person.IsEOF() ? QString() : person.m_TextField);
    m_person = p.id;
    const bool duplicating = m_view.IsDuplicating();
    // While a row is being duplicated both boxes get -1, whatever the entry states of the person
    // shown.
    m_widget->SetEntryState(COMP_TYPE_DOUBLES, duplicating ? -1 : m_area.DoubleEntryState(p));
    m_widget->SetEntryState(COMP_TYPE_MIXED, duplicating ? -1 : m_area.MixedEntryState(p));
    m_widget->SetTextEnabled(true);
}

// Stands in for the entry states while a class is being typed: an offered box counts as not
// started, the other gets -1. The next Show sets the states of the person again.
void CPartnerPane::ShowOffers(bool doubles, bool mixed)
{
    m_widget->SetEntryState(COMP_TYPE_DOUBLES, doubles ? COMP_STATUS_NOT_STARTED : -1);
    m_widget->SetEntryState(COMP_TYPE_MIXED, mixed ? COMP_STATUS_NOT_STARTED : -1);
}

void CPartnerPane::boxEntered(int compType)
{
    CZorDoc* d = m_view.doc();
    players::PartnerPerson p;
    if (!d || !m_area.ReadPerson(m_person, p))
        return;
    // Only an empty class is filled in, so a class already set for the pair stays. Doubles suggest
    // the person's own class, mixed the class that FindMixedPartnerClass finds for it.
    if (m_widget->ClassText(compType).isEmpty()) {
        const QList<QPair<QString, long>> classes = players::RecordNames(d, false);
        const long cls = compType == COMP_TYPE_DOUBLES ? p.classID : m_area.FindMixedPartnerClass(p.classID);
        m_widget->SetClassText(compType, players::NameOfId(classes, cls));
    }
    // The list is narrowed to candidates only while the box is in use; boxLeft puts all persons
    // back.
    m_widget->FillBox(compType, compType == COMP_TYPE_DOUBLES ? m_area.DoubleCandidates(p) : m_area.MixedCandidates(p),
                      true);
}

void CPartnerPane::closeUp(int compType)
{
    // No partner chosen: no class of the pair either.
    if (m_widget->Pending(compType) == 0) {
        m_widget->SetClassText(compType, QString());
        return;
    }
    CZorDoc* d = m_view.doc();
    // The form holds the class as a name, so it is turned back into an ID here; without a positive
    // ID there is no class to check.
    const long cls = d ? players::IdOfName(players::RecordNames(d, false), m_widget->ClassText(compType)) : 0;
    if (!d || !m_person || cls <= 0)
        return;
    CPersonsSet person(d, d->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(m_person);
    person.Open();
    if (person.IsEOF())
        return;
    // The person himself must not be a namesake in the pair's class (the check shows its message).
    const QString preName = person.IsFieldNull(&person.m_PreName) ? QString() : person.m_PreName;
    const long club = zor::entries::IdOf(person, person.m_ClubID);
    // Any answer but IDYES empties the class. The partner stays pending, and ApplyPending then
    // leaves the pair's class to kPairClassOfPerson if the empty name yields no ID.
    if (players::CheckDuplicateInClass(d, m_person, person.m_Name, preName, club, cls, 0) != IDYES)
        m_widget->SetClassText(compType, QString());
}

void CPartnerPane::boxLeft(int compType)
{
    // FillBox keeps the typed text and the pending ID, so ApplyPending below still finds the
    // choice.
    if (m_widget->HoldsCandidates(compType))
        m_widget->FillBox(compType, m_area.AllPersons(), false);
    if (m_widget->Changed(compType))
        ApplyPending();
}

void CPartnerPane::unlock(int compType)
{
    if (m_area.CachedStatus(compType) == COMP_STATUS_NOT_STARTED)
        return;
    m_area.ResetEntryState(compType);
    m_widget->SetEntryState(compType, COMP_STATUS_NOT_STARTED);
    // The focus goes to the list and not into the box, so boxEntered does not run yet.
    m_view.List()->setFocus();
}

void CPartnerPane::textLeft()
{
    CZorDoc* d = m_view.doc();
    if (!d || !m_person)
        return;
    const QString text = m_widget->Text();
    CPersonsSet person(d, d->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(m_person);
    person.Open();
    // Leaving the field with its text unchanged ends here, without a transaction or an
    // announcement to other views.
    if (person.IsEOF() || person.m_TextField == text)
        return;
    // A text that is too long is not cut: it stays in the field, which gets the focus back so that
    // the user can shorten it.
    if (text.size() > kTextFieldMax) {
        AfxMessageBox(zor::FormatString(IDS_PARSE_STRING_SIZE, kTextFieldMax), MB_OK | MB_ICONEXCLAMATION);
        m_widget->TextField()->setFocus();
        return;
    }
    CDaoTransaction trans(d->GetDatabase());
    person.Edit();
    person.SetValue(person.m_TextField, text);
    person.Update();
    d->AnnounceChange(hint::Participants, nullptr, &m_view.Window());
    trans.Commit();
}

void CPartnerPane::editAddress()
{
    CZorDoc* d = m_view.doc();
    if (!d || !m_person)
        return;
    // The text field holds the address; what is typed there is taken first.
    textLeft();
    if (!players::EditAddressData(d, m_person, &m_view.Window()))
        return;
    // With m_person at 0, Show reads the record written by the dialog and does not try to carry
    // anything over first.
    m_person = 0;
    Show();
}

// True means the key is used up. Any key other than Escape is handled as Enter, so the caller
// should pass only these two.
bool CPartnerPane::PreTranslateKey(QWidget* focus, int key)
{
    if (!focus || !m_widget->isAncestorOf(focus))
        return false;
    if (key == Qt::Key_Escape) {
        // What was typed into the form is dropped.
        m_widget->ClearChanged(COMP_TYPE_DOUBLES);
        m_widget->ClearChanged(COMP_TYPE_MIXED);
        m_person = 0;
        Show();
        return true;
    }
    if (focus == m_widget->AddressButton()) {
        editAddress();
        return true;
    }
    // An open cell edit has to be stored first; if it stays open, nothing in the form is carried
    // over, yet the key is still used up.
    if (!m_view.FinishEdit())
        return true;
    ApplyPending();
    textLeft();
    return true;
}

bool CPartnerPane::ApplyPending()
{
    CZorDoc* d = m_view.doc();
    // Copied because m_person is reset below and may change when the rows are refilled.
    const long person = m_person;
    if (!d || !person || (!m_widget->Changed(COMP_TYPE_DOUBLES) && !m_widget->Changed(COMP_TYPE_MIXED)))
        return false;
    const QList<QPair<QString, long>> classes = players::RecordNames(d, false);
    players::PartnerOutcome all;
    bool refused = false;
    CUpdatesHeld held(d, &m_view.Window());
    for (int type : {COMP_TYPE_DOUBLES, COMP_TYPE_MIXED}) {
        if (!m_widget->Changed(type))
            continue;
        // Cleared before Apply, so that a nested call, say through boxLeft when a message takes
        // the focus, does not apply the same choice twice.
        m_widget->ClearChanged(type);
        // A class name without a positive ID passes kPairClassOfPerson instead of a class of its
        // own.
        const long named = players::IdOfName(classes, m_widget->ClassText(type));
        const players::PartnerOutcome o = CPartnerChanges(d).Apply(person, type, m_widget->Pending(type), false,
                                                                   named > 0 ? named : players::kPairClassOfPerson);
        all.changed << o.changed;
        all.classesReset = all.classesReset || o.classesReset;
        refused = refused || o.refused;
    }
    m_person = 0;  // reloaded from the records
    // A change in either row refills the list from the file. If nothing changed but a choice was
    // refused, Show puts the stored partners back into the boxes.
    if (!all.changed.isEmpty())
        m_view.RefillRows(true);
    else if (refused)
        Show();
    return !all.changed.isEmpty();
}
