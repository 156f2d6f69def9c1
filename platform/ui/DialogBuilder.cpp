/*
 * Turns the items of a dialog template into Qt widgets that behave like the Windows controls they
 * name. LayoutOf derives font, units and size; BuildControls then creates each item through
 * CreateControl, places it, numbers its group and links labels and tab order. ConnectNotifications
 * translates Qt signals and focus events into Windows notification codes for a sink.
 * ReplaceControl swaps one built widget for another and carries over its place. Identifier, styles
 * and group number travel with the widget itself, so these functions need no table of controls.
 */
#include "ui/DialogBuilder.h"

#include "docview/CmdTarget.h"
#include "runtime/Program.h"
#include "ui/ListCtrl.h"
#include "ui/TabCtrl.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

namespace zor {

namespace {

// Dynamic property with the group number: BuildControls writes it, ReplaceControl copies it and
// GroupOf compares it.
const char* const kGroupProperty = "zorGroup";

// The control classes the program registered beyond the built-in ones.
struct ControlClasses
{
    static constexpr zor::ProgramState kState = zor::ProgramState::DialogControlClasses;
    QHash<QString, ControlFactory> factories;
};

// Returns the current program's live table, so an insert through this reference is seen by later
// lookups.
QHash<QString, ControlFactory>& factories()
{
    return CProgram::Current().Own<ControlClasses>().factories;
}

// Check boxes and radio buttons without the AUTO style: a click only tells the
// dialog, which sets the state itself.
class ManualCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click before it emits clicked. Doing nothing here keeps the state while
    // the notification still goes out.
    void nextCheckState() override {}
};

class ManualRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// SS_CENTERIMAGE centres vertically and combines with the horizontal type; types other than centre
// and right are left-aligned.
Qt::Alignment staticAlignment(unsigned style)
{
    Qt::Alignment a = (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return a | Qt::AlignHCenter;
    case SS_RIGHT: return a | Qt::AlignRight;
    default: return a | Qt::AlignLeft;
    }
}

QWidget* createStatic(const DialogItemTemplate& item, QWidget* parent)
{
    const unsigned type = item.style & SS_TYPEMASK;
    switch (type) {
    case SS_ICON:
    case SS_BITMAP: {
        auto* l = new QLabel(parent);
        // For pictures the item's text names the resource, so CreateControl must not set it as a
        // caption. A picture that cannot be loaded leaves an empty label.
        const QPixmap pm = type == SS_ICON ? LoadIconPixmap(item.text) : LoadBitmap(item.text);
        if (!pm.isNull())
            l->setPixmap(pm);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        auto* f = new QFrame(parent);
        // Without this Qt would not paint the Window colour set below, and the rectangle would
        // stay invisible.
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, type == SS_BLACKRECT  ? p.color(QPalette::WindowText)
                                     : type == SS_GRAYRECT ? p.color(QPalette::Dark)
                                                           : p.color(QPalette::Light));
        f->setPalette(p);
        return f;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Plain);
        return f;
    }
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
        auto* f = new QFrame(parent);
        f->setFrameShape(type == SS_ETCHEDHORZ ? QFrame::HLine : type == SS_ETCHEDVERT ? QFrame::VLine : QFrame::Box);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    }
    default: {
        auto* l = new QLabel(parent);
        l->setAlignment(staticAlignment(item.style));
        // Ordinary text wraps at the label's width; the one-line types and labels shortened with
        // an ellipsis do not.
        l->setWordWrap(type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && !(item.style & SS_ENDELLIPSIS));
        // Otherwise Qt might take a caption containing tags for rich text and lay it out as such.
        l->setTextFormat(Qt::PlainText);
        if ((item.style & (SS_SUNKEN | WS_BORDER)) || (item.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) {
            l->setFrameShape((item.style & WS_BORDER) ? QFrame::Box : QFrame::Panel);
            l->setFrameShadow((item.style & WS_BORDER) ? QFrame::Plain : QFrame::Sunken);
        }
        return l;
    }
    }
}

QWidget* createButton(const DialogItemTemplate& item, QWidget* parent)
{
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_3STATE: {
        auto* b = new ManualCheckBox(parent);
        b->setTristate((item.style & BS_TYPEMASK) == BS_3STATE);
        return b;
    }
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE: {
        auto* b = new QCheckBox(parent);
        b->setTristate((item.style & BS_TYPEMASK) == BS_AUTO3STATE);
        return b;
    }
    case BS_RADIOBUTTON: {
        auto* b = new ManualRadioButton(parent);
        // Keeps Qt from clearing sibling buttons by itself; the dialog decides about the state.
        b->setAutoExclusive(false);
        return b;
    }
    case BS_AUTORADIOBUTTON: {
        auto* b = new QRadioButton(parent);
        // Exclusive within the template's group, not within the whole dialog.
        b->setAutoExclusive(false);
        // With Qt's exclusivity off, a click on a checked button would clear it, so it is checked
        // again first. If A is checked in a group A, B, C, clicking B leaves just B checked. Slots
        // run in the order of connection and this one is connected at creation, so a BN_CLICKED
        // handler connected later already sees the final state.
        QObject::connect(b, &QAbstractButton::clicked, b, [b] {
            b->setChecked(true);
            for (QWidget* w : GroupOf(b))
                if (auto* r = qobject_cast<QRadioButton*>(w); r && r != b)
                    r->setChecked(false);
        });
        return b;
    }
    case BS_GROUPBOX: return new QGroupBox(parent);
    default: {
        auto* b = new QPushButton(parent);
        // Lets a push button become the default while it has the focus, so Enter presses that one.
        b->setAutoDefault(true);
        b->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return b;
    }
    }
}

QWidget* createEdit(const DialogItemTemplate& item, QWidget* parent)
{
    if (item.style & ES_MULTILINE) {
        auto* e = new QPlainTextEdit(parent);
        e->setReadOnly(item.style & ES_READONLY);
        e->setLineWrapMode((item.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                        : QPlainTextEdit::WidgetWidth);
        // Tab leaves the field instead of inserting a tab character, so keyboard users are not
        // caught in it.
        e->setTabChangesFocus(true);
        if (!(item.style & WS_VSCROLL))
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return e;
    }
    auto* e = new QLineEdit(parent);
    e->setFrame(item.style & WS_BORDER || item.exStyle & WS_EX_CLIENTEDGE);
    e->setReadOnly(item.style & ES_READONLY);
    if (item.style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
    // Typed input is held to digits: no sign, no decimal separator. Empty text matches too, so
    // readers must expect it. The validator does not filter text set by the program.
    if (item.style & ES_NUMBER)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setAlignment((item.style & ES_RIGHT)    ? Qt::AlignRight | Qt::AlignVCenter
                    : (item.style & ES_CENTER) ? Qt::AlignHCenter | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
    return e;
}

QWidget* createCombo(const DialogItemTemplate& item, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    // The low two bits hold the combo type. Just the pure drop-down list lacks an edit field.
    c->setEditable((item.style & 3) != CBS_DROPDOWNLIST);
    // Otherwise Enter in the edit field would add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (c->isEditable())
        c->setCompleter(nullptr);  // the system completes where it wants to
    return c;
}

QWidget* createListBox(const DialogItemTemplate& item, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // When several style bits are set the first test wins: no selection, then extended, then
    // multiple.
    l->setSelectionMode((item.style & LBS_NOSEL)         ? QAbstractItemView::NoSelection
                        : (item.style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                        : (item.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    return l;
}

QWidget* createListCtrl(const DialogItemTemplate& item, QWidget* parent)
{
    auto* l = new CListCtrl(parent);
    SetWindowStyle(l, item.style);
    l->Style().Modify(0, 0);
    return l;
}

QWidget* createDateTime(const DialogItemTemplate& item, QWidget* parent)
{
    auto* d = new QDateTimeEdit(parent);
    // The time format spans several bits and shares one with DTS_UPDOWN, so the whole mask is
    // compared. A style of 1 (up-down alone) masked with 9 gives 1, not 9, and stays a date; a
    // plain non-zero test would make it a time.
    if ((item.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    else
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Time fields include the up-down bit, so they get arrows and no calendar.
    d->setCalendarPopup(!(item.style & DTS_UPDOWN));
    return d;
}

QWidget* createByClass(const DialogItemTemplate& item, QWidget* parent)
{
    const QString cls = item.className;
    // Registered classes are asked first and can therefore replace a built-in one. Their names
    // must match in case, while the built-in names below are compared without regard to it.
    const auto f = factories().constFind(cls);
    if (f != factories().constEnd())
        return (*f)(item, parent);
    if (cls.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0)
        return createStatic(item, parent);
    if (cls.compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0)
        return createButton(item, parent);
    if (cls.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0)
        return createEdit(item, parent);
    if (cls.compare(QLatin1String("ComboBox"), Qt::CaseInsensitive) == 0)
        return createCombo(item, parent);
    if (cls.compare(QLatin1String("ListBox"), Qt::CaseInsensitive) == 0)
        return createListBox(item, parent);
    if (cls.compare(QLatin1String("ScrollBar"), Qt::CaseInsensitive) == 0)
        return new QScrollBar((item.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    if (cls.compare(QLatin1String("SysListView32"), Qt::CaseInsensitive) == 0)
        return createListCtrl(item, parent);
    if (cls.compare(QLatin1String("SysTabControl32"), Qt::CaseInsensitive) == 0)
        return new CTabCtrl(parent);
    if (cls.compare(QLatin1String("SysTreeView32"), Qt::CaseInsensitive) == 0) {
        auto* t = new QTreeWidget(parent);
        t->setHeaderHidden(true);
        t->setRootIsDecorated(item.style & TVS_LINESATROOT);
        return t;
    }
    if (cls.compare(QLatin1String("msctls_progress32"), Qt::CaseInsensitive) == 0) {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        p->setOrientation((item.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        return p;
    }
    if (cls.compare(QLatin1String("msctls_trackbar32"), Qt::CaseInsensitive) == 0)
        return new QSlider((item.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    if (cls.compare(QLatin1String("SysDateTimePick32"), Qt::CaseInsensitive) == 0)
        return createDateTime(item, parent);
    // A prefix test, so class names with a version suffix such as RichEdit20W are covered too.
    if (cls.startsWith(QLatin1String("RichEdit"), Qt::CaseInsensitive)) {
        auto* e = new QTextEdit(parent);
        e->setAcceptRichText(false);
        e->setReadOnly(item.style & ES_READONLY);
        return e;
    }
    // An unknown class still yields a widget, so the control list keeps one entry per template
    // item and ReplaceControl has something to swap. The object name records the class that was
    // asked for.
    auto* w = new QWidget(parent);
    w->setObjectName(cls);
    return w;
}

Qt::FocusPolicy focusPolicyFor(const QWidget* w, unsigned style)
{
    // The meta object is compared exactly because labels, lists and text edits derive from QFrame;
    // a cast would match those as well.
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QProgressBar*>(w) ||
        w->metaObject() == &QFrame::staticMetaObject)
        return Qt::NoFocus;
    if (w->metaObject() == &QWidget::staticMetaObject)  // a place held for the dialog's own control
        return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus;
    // Without WS_TABSTOP a control can still be clicked into, but ApplyTabOrder and the dialog's
    // first focus pass over it.
    return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Focus and list notifications that Qt has no signal for.
class NotifyFilter : public QObject
{
public:
    // The filter is a child of the control, so it is deleted along with it and needs no other
    // owner.
    NotifyFilter(QWidget* control, std::function<void(int, unsigned)> sink)
        : QObject(control), m_control(control), m_sink(std::move(sink))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool in = event->type() == QEvent::FocusIn;
            const bool combo = qobject_cast<QComboBox*>(m_control) != nullptr;
            // Edits, combo boxes and list boxes report the focus; for other controls no code is
            // sent.
            const bool edit = qobject_cast<QLineEdit*>(m_control) || qobject_cast<QPlainTextEdit*>(m_control);
            const bool list = qobject_cast<QListWidget*>(m_control) != nullptr;
            // A combo box's own edit field passes the focus on; only real changes count.
            if (combo && watched != m_control && !in && m_control->isAncestorOf(QApplication::focusWidget()))
                return false;
            if (edit)
                m_sink(GetDlgCtrlID(m_control), in ? EN_SETFOCUS : EN_KILLFOCUS);
            else if (combo && watched == m_control)
                m_sink(GetDlgCtrlID(m_control), in ? CBN_SETFOCUS : CBN_KILLFOCUS);
            else if (list)
                m_sink(GetDlgCtrlID(m_control), in ? LBN_SETFOCUS : LBN_KILLFOCUS);
        }
        // False lets the event go on to the widget: the filter watches and does not consume.
        return false;
    }

private:
    QWidget* m_control;
    std::function<void(int, unsigned)> m_sink;
};

}  // namespace

void RegisterControlClass(const QString& className, ControlFactory factory)
{
    // Registering a name again replaces the earlier factory. Widgets already built are not
    // affected, so register before the dialog is created.
    factories().insert(className, std::move(factory));
}

DialogLayout LayoutOf(const DialogTemplate& dialog)
{
    // The order matters: the units are measured from the font, and the size is converted with
    // those units.
    DialogLayout l;
    l.font = DialogFont(dialog.fontPointSize, dialog.fontFace, dialog.fontWeight, dialog.fontItalic);
    l.units = BaseUnits(l.font);
    l.clientSize = QSize(DialogUnitsToPixelsX(dialog.cx, l.units), DialogUnitsToPixelsY(dialog.cy, l.units));
    return l;
}

QWidget* CreateControl(const DialogItemTemplate& item, QWidget* parent)
{
    QWidget* w = createByClass(item, parent);
    SetDlgCtrlID(w, item.id);
    SetWindowStyle(w, item.style);
    SetWindowExStyle(w, item.exStyle);
    // Icon and bitmap statics are left out since their text is a resource name, and setting a text
    // on a QLabel would remove its picture.
    if (!item.text.isEmpty() && !(item.className.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0 &&
                                  ((item.style & SS_TYPEMASK) == SS_ICON || (item.style & SS_TYPEMASK) == SS_BITMAP)))
        SetWindowText(w, item.text);
    w->setEnabled(!(item.style & WS_DISABLED));
    // Replaces the widget class's own default policy, so the template alone decides on tab stops.
    w->setFocusPolicy(focusPolicyFor(w, item.style));
    return w;
}

QRect ControlRect(const DialogItemTemplate& item, const QWidget* control, DialogBaseUnits units)
{
    QRect r(DialogUnitsToPixelsX(item.x, units), DialogUnitsToPixelsY(item.y, units),
            DialogUnitsToPixelsX(item.cx, units), DialogUnitsToPixelsY(item.cy, units));
    // A combo box's template height includes the opened list, so the closed field takes its
    // natural height instead.
    if (qobject_cast<const QComboBox*>(control))
        r.setHeight(control->sizeHint().height());
    // A picture label without a size in the template takes that of its picture, or 32 by 32 when
    // there is none.
    if (auto* l = qobject_cast<const QLabel*>(control); l && (item.cx == 0 || item.cy == 0)) {
        const QPixmap pm = l->pixmap();
        r.setSize(pm.isNull() ? QSize(32, 32) : pm.size());
    }
    return r;
}

QList<QWidget*> BuildControls(const DialogTemplate& dialog, QWidget* parent, const DialogLayout& layout)
{
    QList<QWidget*> controls;
    int group = 0;
    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* w = CreateControl(item, parent);
        // The item with WS_GROUP is the first of the new group. Items flagged yes, no, no, yes get
        // 1, 1, 1, 2; those before the first flag stay in group 0.
        if (item.style & WS_GROUP)
            ++group;
        w->setProperty(kGroupProperty, group);
        // Set before ControlRect, since a combo box's preferred height depends on its font.
        w->setFont(layout.font);
        const QRect r = ControlRect(item, w, layout.units);
        w->setGeometry(r);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // What remains of the template height below the closed field determines the visible
            // rows. With 100 pixels in the template, a field of 22 and a font height of 16, 78 /
            // 18 gives 4 rows. qMax keeps one row when the template leaves no room.
            const int open = DialogUnitsToPixelsY(item.cy, layout.units) - r.height();
            c->setMaxVisibleItems(qMax(1, open / (QFontMetrics(layout.font).height() + 2)));
        }
        // Set explicitly even while the parent is hidden, so that isHidden afterwards reflects the
        // template's choice.
        w->setVisible(item.style & WS_VISIBLE);
        // Group boxes and frames lie under the controls they surround.
        if (qobject_cast<QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject)
            w->lower();
        controls << w;
    }
    // A label's "&" key moves to the control after it.
    for (int i = 0; i + 1 < controls.size(); ++i) {
        auto* l = qobject_cast<QLabel*>(controls[i]);
        // The very next item must accept the focus; a label followed by another label gets no
        // buddy. SS_NOPREFIX marks "&" as ordinary text.
        if (l && controls[i + 1]->focusPolicy() != Qt::NoFocus && !(GetWindowStyle(l) & SS_NOPREFIX) &&
            GetWindowText(l).contains(u'&')) {
            l->setBuddy(controls[i + 1]);
            SetWindowText(l, GetWindowText(l));
        }
    }
    ApplyTabOrder(controls);
    return controls;
}

void ApplyTabOrder(const QList<QWidget*>& controls)
{
    // Links each tab stop to the one before it: for A, a label and B the single link is A to B.
    // Fewer than two tab stops change nothing.
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void ConnectNotifications(QWidget* control, std::function<void(int id, unsigned code)> sink)
{
    // The identifier is read when the notification is sent, so a later change of it is followed.
    auto send = [control, sink](unsigned code) { sink(GetDlgCtrlID(control), code); };
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        // Using the control as the context object ends the connection when the control is deleted.
        QObject::connect(b, &QAbstractButton::clicked, control, [send] { send(BN_CLICKED); });
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // textChanged also fires when the program sets the text, so EN_CHANGE handlers run while a
        // dialog is being filled.
        QObject::connect(e, &QLineEdit::textChanged, control, [send] { send(EN_CHANGE); });
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
        QObject::connect(e, &QPlainTextEdit::textChanged, control, [send] { send(EN_CHANGE); });
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // activated comes from the user's choice alone; selecting an index in code sends nothing.
        // textEdited below is likewise limited to typing.
        QObject::connect(c, &QComboBox::activated, control, [send] { send(CBN_SELCHANGE); });
        if (c->lineEdit()) {
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, control, [send] { send(CBN_EDITCHANGE); });
            c->lineEdit()->installEventFilter(new NotifyFilter(control, sink));
        }
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        QObject::connect(l, &QListWidget::itemDoubleClicked, control, [send] { send(LBN_DBLCLK); });
        // The user's choices: changes while the list has the keyboard focus.
        QObject::connect(l, &QListWidget::itemSelectionChanged, control, [send, l] {
            if (l->hasFocus())
                send(LBN_SELCHANGE);
        });
    }
    control->installEventFilter(new NotifyFilter(control, sink));
}

// Both widgets must exist and differ. The old one is deleted at the end, so callers must drop
// their pointers to it.
void ReplaceControl(QWidget* control, QWidget* replacement)
{
    QWidget* parent = control->parentWidget();
    // setParent also hides the widget; the setVisible further down brings it back.
    if (replacement->parentWidget() != parent)
        replacement->setParent(parent);
    SetDlgCtrlID(replacement, GetDlgCtrlID(control));
    SetWindowStyle(replacement, GetWindowStyle(control));
    SetWindowExStyle(replacement, GetWindowExStyle(control));
    replacement->setProperty(kGroupProperty, control->property(kGroupProperty));
    replacement->setFont(control->font());
    replacement->setGeometry(control->geometry());
    replacement->setEnabled(control->isEnabled());
    // Copied when both can take the focus, so a replacement for an unfocusable placeholder keeps
    // its own policy.
    if (replacement->focusPolicy() != Qt::NoFocus && control->focusPolicy() != Qt::NoFocus)
        replacement->setFocusPolicy(control->focusPolicy());
    // A text the replacement already has takes precedence over the template's.
    const QString text = GetWindowText(control);
    if (!text.isEmpty() && GetWindowText(replacement).isEmpty())
        SetWindowText(replacement, text);
    // The new control takes the old one's place in the tab order.
    if (replacement->focusPolicy() != Qt::NoFocus) {
        // Qt's setTabOrder skips widgets that take no focus, so the old control is made focusable
        // for the moment; it is about to go anyway.
        control->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(control, replacement);
    }
    // Directly beneath the old control, so its deletion leaves the new one at the same height in
    // the stack.
    replacement->stackUnder(control);
    replacement->setVisible(!control->isHidden());
    // Labels that pointed at the old control point at the new one.
    if (parent)
        for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == control)
                l->setBuddy(replacement);
    // Must come last, because the steps above read the old control's properties, position and
    // labels.
    delete control;
}

// Includes the control itself; null or a control without a parent gives an empty list. The order
// is that of the parent's children, which lower() and stackUnder() change, so it need not be the
// template's.
QList<QWidget*> GroupOf(const QWidget* control)
{
    QList<QWidget*> group;
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return group;
    const QVariant g = control->property(kGroupProperty);
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The validity test keeps widgets that have no group number from matching a control that
        // has none either.
        if (w && w->property(kGroupProperty).isValid() && w->property(kGroupProperty) == g)
            group << w;
    }
    return group;
}

}  // namespace zor
