/*
 * Builds the form of the two partner rows, doubles and mixed, with a free text field beside them,
 * and keeps for each row the pending partner ID, a changed flag and whether its list holds
 * candidates. Input in a box reaches these fields through the box's signals; m_loading silences
 * those handlers while the code itself fills the boxes. The event filter turns focus changes and
 * the closing of a drop-down list into signals that carry the competition type. Nothing here reads
 * or writes records: the owner asks for Pending and Changed and stores the choice itself.
 */
#include "players/ui/PartnerAreaWidget.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/indivplayers.h"
#include "stringids/partners.h"
#include "stringids/players3.h"
#include "ui/CommandGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using players::PartnerCandidate;

namespace {
// Neither Tab nor a click reaches the field: the class is shown here and set by code only, through
// Load, Clear and SetClassText.
QLineEdit* partnerClassField(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}
}  // namespace

CPartnerAreaWidget::CPartnerAreaWidget(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    auto label = [this](unsigned id) { return new QLabel(zor::LoadString(id), this); };
    int row = 0;
    // Each pass takes two grid rows, labels above and fields below: doubles 0 and 1, mixed 2 and
    // 3. The type follows from which member s points at.
    for (Side* s : {&m_double, &m_mixed}) {
        const int type = s == &m_double ? COMP_TYPE_DOUBLES : COMP_TYPE_MIXED;
        s->label = label(type == COMP_TYPE_DOUBLES ? IDS_IP_DOUBLE_PARTNER : IDS_IP_MIXED_PARTNER);
        s->box = new QComboBox(this);
        s->box->setEditable(true);
        // Without NoInsert, Enter would add the typed text to the list as an entry that has no
        // person ID.
        s->box->setInsertPolicy(QComboBox::NoInsert);
        s->box->setMaxVisibleItems(20);
        // The filter sits on the box and on its inner line edit, so a focus event counts whichever
        // of the two receives it.
        s->box->installEventFilter(this);
        s->box->lineEdit()->installEventFilter(this);
        // The drop-down list's window: its hiding is the box's close-up.
        if (QWidget* popup = s->box->view()->window(); popup && popup != window())
            popup->installEventFilter(this);
        s->cls = partnerClassField(this);
        s->unlock = new QPushButton(zor::LoadString(IDS_PT_UNLOCK), this);
        s->unlock->setToolTip(
            zor::LoadString(type == COMP_TYPE_DOUBLES ? IDS_PT_UNLOCK_DOUBLE_TIP : IDS_PT_UNLOCK_MIXED_TIP));
        s->unlock->hide();
        s->classLabel = label(type == COMP_TYPE_DOUBLES ? IDS_IP_DOUBLE_CLASS : IDS_IP_MIXED_CLASS);
        // Box, then class, then the unlock button; LayOutByColumns gives box and class the list's widths.
        grid->addWidget(s->label, row, 0);
        grid->addWidget(s->classLabel, row, 1);
        grid->addWidget(s->box, row + 1, 0);
        grid->addWidget(s->cls, row + 1, 1);
        grid->addWidget(s->unlock, row + 1, 2);
        // A choice from the list changes the edit text first and is reported here afterwards, so
        // this handler has the last word among equal names. With two entries "Meier, Anna", IDs 12
        // and 40, picking the second sets pending to 12 by text and then to 40 by index.
        connect(s->box, &QComboBox::activated, this, [this, s](int index) {
            if (m_loading)
                return;
            s->changed = true;
            s->pending = index >= 0 ? long(s->box->itemData(index).toLongLong()) : 0;
        });
        // Runs at every change of the text: while a name is half typed pending is 0, and it gets
        // the ID once the text is complete.
        connect(s->box, &QComboBox::editTextChanged, this, [this, s](const QString& text) {
            if (m_loading)
                return;
            s->changed = true;
            // A typed text takes the person whose entry it names exactly; anything else is no partner.
            const int index = s->box->findText(text, Qt::MatchExactly);
            s->pending = index >= 0 ? long(s->box->itemData(index).toLongLong()) : 0;
        });
        // The type is captured by value because the loop's variable is gone when the click comes;
        // s may be captured as a pointer because it points at a member.
        connect(s->unlock, &QPushButton::clicked, this,
                [this, type] { zor::RunCommand([&] { emit unlockClicked(type); }); });
        row += 2;
    }
    m_textLabel = label(IDS_IP_TEXT_FIELD);
    m_text = new QPlainTextEdit(this);
    m_text->installEventFilter(this);
    m_address = new QPushButton(zor::LoadString(IDS_IP_ADDRESS_BUTTON), this);
    m_address->setToolTip(zor::LoadString(IDS_IP_ADDRESS_TIP));
    m_address->hide();
    connect(m_address, &QPushButton::clicked, this, [this] { zor::RunCommand([&] { emit addressClicked(); }); });
    auto* textHead = new QHBoxLayout;
    textHead->setContentsMargins(0, 0, 0, 0);
    textHead->addWidget(m_textLabel);
    textHead->addStretch(1);
    textHead->addWidget(m_address);
    // The text field 10 pixels right of the unlock buttons.
    grid->setColumnMinimumWidth(3, 10);
    grid->addLayout(textHead, 0, 4);
    // Spans rows 1 to 3, so the text field stands beside both partner rows.
    grid->addWidget(m_text, 1, 4, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 3);
    // Comes last because it touches every widget made above; it also brings the form into its
    // state without a person.
    Clear();
}

// Gives up the 3:1 stretch of the first two columns for fixed widths, so that the boxes stay
// aligned with the list's columns however wide the form is. Negative widths count as 0. The text
// field's column keeps its stretch and takes the remaining space.
void CPartnerAreaWidget::LayOutByColumns(int boxWidth, int classWidth)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    for (Side* s : {&m_double, &m_mixed}) {
        s->box->setFixedWidth(qMax(0, boxWidth));
        s->label->setFixedWidth(qMax(0, boxWidth));
        s->cls->setFixedWidth(qMax(0, classWidth));
        s->classLabel->setFixedWidth(qMax(0, classWidth));
        s->box->lineEdit()->selectAll();
        s->cls->selectAll();
    }
    grid->activate();
}

// Any type other than COMP_TYPE_MIXED gives the doubles row, so callers must pass one of the two
// types.
CPartnerAreaWidget::Side& CPartnerAreaWidget::side(int compType)
{
    return compType == COMP_TYPE_MIXED ? m_mixed : m_double;
}

const CPartnerAreaWidget::Side& CPartnerAreaWidget::side(int compType) const
{
    return compType == COMP_TYPE_MIXED ? m_mixed : m_double;
}

// The box must be filled already, as the ID is looked up among its entries. An ID of 0 or one not
// in the list leaves the box empty with pending 0. Call it only with m_loading set, otherwise the
// text change would mark the row as changed by the user.
void CPartnerAreaWidget::choose(Side& s, long id)
{
    // The ID is wrapped as qlonglong just as when the entries were added, so that like is compared
    // with like.
    const int index = id > 0 ? s.box->findData(QVariant::fromValue(qlonglong(id))) : -1;
    s.box->setCurrentIndex(index);
    if (index < 0)
        s.box->setEditText(QString());
    s.pending = index >= 0 ? id : 0;
}

// Sets both rows to the stored state: full lists, no changed flag, pending equal to the partner
// selected. It discards a choice not yet carried over, so the owner must fetch that first. Whether
// the boxes are enabled is left to SetEntryState.
void CPartnerAreaWidget::Load(const QList<PartnerCandidate>& all, long doublePartner, const QString& doubleClass,
                              long mixedPartner, const QString& mixedClass, const QString& text)
{
    m_loading = true;
    for (Side* s : {&m_double, &m_mixed}) {
        s->box->clear();
        for (const PartnerCandidate& c : all)
            s->box->addItem(c.text, QVariant::fromValue(qlonglong(c.id)));
        s->candidates = false;
        s->changed = false;
    }
    choose(m_double, doublePartner);
    choose(m_mixed, mixedPartner);
    m_double.cls->setText(doubleClass);
    m_mixed.cls->setText(mixedClass);
    m_text->setPlainText(text);
    m_loading = false;
}

// Empties texts, classes and pending partners but leaves the entries in the lists; the next Load
// replaces them.
void CPartnerAreaWidget::Clear()
{
    m_loading = true;
    for (Side* s : {&m_double, &m_mixed}) {
        s->box->setCurrentIndex(-1);
        s->box->setEditText(QString());
        s->cls->clear();
        s->pending = 0;
        s->changed = false;
    }
    m_text->clear();
    m_loading = false;
    SetEntryState(COMP_TYPE_DOUBLES, -1);
    SetEntryState(COMP_TYPE_MIXED, -1);
    SetTextEnabled(false);
}

// Exchanges the entries without touching pending or changed, so a choice survives the switch
// between candidates and all persons, even when the new list lacks that partner.
void CPartnerAreaWidget::FillBox(int compType, const QList<PartnerCandidate>& persons, bool candidates)
{
    Side& s = side(compType);
    m_loading = true;
    // Saved before clear(), which empties the edit text as well.
    const QString typed = s.box->currentText();
    s.box->clear();
    for (const PartnerCandidate& c : persons)
        s.box->addItem(c.text, QVariant::fromValue(qlonglong(c.id)));
    // The typed text stays; among equal texts the pending partner is chosen.
    int index = s.pending > 0 ? s.box->findData(QVariant::fromValue(qlonglong(s.pending))) : -1;
    // The pending partner's entry is taken only if it still reads like the typed text. With
    // pending 40 and two equal names, IDs 12 and 40, entry 40 stays selected; a plain text search
    // would land on 12. If the text no longer fits, the text decides.
    if (index < 0 || s.box->itemText(index) != typed)
        index = s.box->findText(typed, Qt::MatchExactly);
    s.box->setCurrentIndex(index);
    if (index < 0)
        s.box->setEditText(typed);
    s.candidates = candidates;
    m_loading = false;
}

bool CPartnerAreaWidget::HoldsCandidates(int compType) const
{
    return side(compType).candidates;
}

// PartnerBoxLookOf alone turns a state into the look of the row. Callers pass -1 when the box is
// not to be offered, for instance when no person is shown.
void CPartnerAreaWidget::SetEntryState(int compType, int state)
{
    Side& s = side(compType);
    const players::PartnerBoxLook look = players::PartnerBoxLookOf(state);
    s.box->setEnabled(look.enabled);
    s.label->setEnabled(look.enabled);
    s.cls->setEnabled(look.enabled);
    s.unlock->setVisible(look.unlockShown);
}

void CPartnerAreaWidget::SetTextEnabled(bool enabled)
{
    m_text->setEnabled(enabled);
    m_textLabel->setEnabled(enabled);
    m_address->setEnabled(enabled);
}

void CPartnerAreaWidget::ShowAddressButton(bool show)
{
    m_address->setVisible(show);
}

long CPartnerAreaWidget::Pending(int compType) const
{
    return side(compType).pending;
}

bool CPartnerAreaWidget::Changed(int compType) const
{
    return side(compType).changed;
}

void CPartnerAreaWidget::ClearChanged(int compType)
{
    side(compType).changed = false;
}

QString CPartnerAreaWidget::PartnerText(int compType) const
{
    return side(compType).box->currentText();
}

QString CPartnerAreaWidget::ClassText(int compType) const
{
    return side(compType).cls->text();
}

void CPartnerAreaWidget::SetClassText(int compType, const QString& text)
{
    side(compType).cls->setText(text);
}

QString CPartnerAreaWidget::Text() const
{
    return m_text->toPlainText();
}

QComboBox* CPartnerAreaWidget::Box(int compType) const
{
    return side(compType).box;
}

QPushButton* CPartnerAreaWidget::UnlockButton(int compType) const
{
    return side(compType).unlock;
}

// Only observes: each event goes on to the base class, so the widgets still handle it themselves.
bool CPartnerAreaWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The comparison with window() keeps the hiding of the form's own window from passing as the
    // closing of a list.
    if (event->type() == QEvent::Hide)
        for (const Side* s : {&m_double, &m_mixed})
            if (watched == s->box->view()->window() && watched != window()) {
                const int type = s == &m_double ? COMP_TYPE_DOUBLES : COMP_TYPE_MIXED;
                zor::RunCommand([&] { emit boxClosedUp(type); });
                break;
            }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (const Side* s : {&m_double, &m_mixed}) {
            if (watched != s->box && watched != s->box->lineEdit())
                continue;
            const int type = s == &m_double ? COMP_TYPE_DOUBLES : COMP_TYPE_MIXED;
            // The box's own drop-down list takes the focus without leaving the box.
            if (reason == Qt::PopupFocusReason)
                break;
            // On focus-out the focus widget is already the new one. If it lies inside the box, the
            // focus only moved between the box's parts and the box was not left.
            if (event->type() == QEvent::FocusIn)
                emit boxEntered(type);
            else if (!s->box->isAncestorOf(QApplication::focusWidget()))
                emit boxLeft(type);
            break;
        }
        // The popup reason is tested for the boxes only; the text field reports each loss of
        // focus.
        if (watched == m_text && event->type() == QEvent::FocusOut)
            emit textLeft();
    }
    return QWidget::eventFilter(watched, event);
}
