/*
 * Runs a message box whose icon, buttons and check box follow from m_nType through MsgBoxRulesFor.
 * The caller sets m_strText and m_nType before the dialog starts; OnInitDialog then measures the
 * text, moves the rows below it and picks the default button. Yes, No and OK end through EndWith,
 * which reads the controls back into the members before closing, so m_bForAll is current when the
 * caller gets the result.
 */
#include "kit/ui/MsgBox.h"
#include "ResourceIds.h"
#include "kit/ui/MsgBox.h"

#include "kit/MsgBoxRules.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace zor::shell;

namespace {

// Warning shares the final return, so a value outside the enumerators gets the warning icon too.
QStyle::StandardPixmap PixmapOf(MsgBoxIcon icon)
{
    switch (icon) {
    case MsgBoxIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgBoxIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MsgBoxIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MsgBoxIcon::Warning: break;
    }
    return QStyle::SP_MessageBoxWarning;
}

}  // namespace

CMsgBox::CMsgBox(QWidget* parent) : CDialog(IDD_MESSAGE_BOX, parent)
{
    MapCommand(IDYES, [this] { EndWith(IDYES); });
    MapCommand(IDNO, [this] { EndWith(IDNO); });
}

void CMsgBox::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MSG_TEXT, m_strText);
    DDX_Check(pDX, IDC_FOR_ALL, m_bForAll);
}

bool CMsgBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    const MsgBoxRules rules = MsgBoxRulesFor(m_nType);

    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    if (auto* icon = GetDlgItem<QLabel>(IDC_MSG_ICON))
        icon->setPixmap(style()->standardIcon(PixmapOf(rules.icon), nullptr, this).pixmap(iconSize, iconSize));
    if (auto* app = GetDlgItem<QLabel>(IDC_MSG_APPICON)) {
        const QIcon appIcon = QApplication::windowIcon();
        if (appIcon.isNull())
            app->hide();
        else
            app->setPixmap(appIcon.pixmap(iconSize, iconSize));
    }

    auto* text = GetDlgItem<QLabel>(IDC_MSG_TEXT);
    QWidget* check = GetDlgItem(IDC_FOR_ALL);
    QWidget* ok = GetDlgItem(IDOK);
    if (!text || !check || !ok)
        return true;
    text->setWordWrap(true);
    // QLabel would otherwise render text that looks like HTML as markup, while the measuring below
    // counts the raw characters.
    text->setTextFormat(Qt::PlainText);

    // The text grows downwards by its lines; the rows below keep their distances.
    const QRect oldText = text->geometry();
    const QRect checkRect = check->geometry();
    const int textToCheck = checkRect.top() - (oldText.top() + oldText.height());
    const int checkToButtons = ok->geometry().top() - (checkRect.top() + checkRect.height());
    const QFontMetrics fm(text->font());
    int textWidth = 0;
    int needed = 0;  // what the paragraphs take when each starts on a line of its own
    for (const QString& line : m_strText.split(QLatin1Char('\n'))) {
        const int w = fm.horizontalAdvance(line);
        textWidth += w;
        // Rounds up by adding one: in a label 200 pixels wide, a 450 pixel paragraph takes 450 /
        // 200 + 1 = 3 lines and an empty one takes 1.
        needed += oldText.width() > 0 ? w / oldText.width() + 1 : 1;
    }
    const int lines =
        std::max(MsgBoxTextLines(textWidth, oldText.width(), m_strText.contains(QLatin1String("\n\n"))), needed);
    const int textHeight = (fm.height() + 4) * lines;
    text->setGeometry(oldText.left(), oldText.top(), oldText.width(), textHeight);
    const int textBottom = oldText.top() + textHeight;

    // With the text from 10 to 30, the check box at 40 (15 high) and OK at 65, both gaps are 10.
    // Text grown to 60 ends at 70, so the check box goes to 80 and the buttons to 105; without the
    // box the buttons take its place at 80.
    int buttonTop;
    check->setVisible(rules.forAllBox);
    if (rules.forAllBox) {
        check->move(checkRect.left(), textBottom + textToCheck);
        buttonTop = textBottom + textToCheck + checkRect.height() + checkToButtons;
    } else {
        buttonTop = textBottom + textToCheck;
    }
    // Must be read before the loop below moves OK, as it is the distance from the old button row
    // to the new one.
    const int shift = buttonTop - ok->geometry().top();

    const QList<int> lefts = MsgBoxButtonLefts(int(rules.buttons.size()));
    // Starts from no buttons, so that just those in the rules show; OnOK relies on this hidden
    // state.
    for (int id : {IDYES, IDOK, IDNO, IDCANCEL})
        if (QWidget* b = GetDlgItem(id))
            b->hide();
    for (int i = 0; i < rules.buttons.size() && i < lefts.size(); ++i) {
        QWidget* b = GetDlgItem(rules.buttons[i]);
        if (!b)
            continue;
        const QRect place = MapDialogRect(QRect(lefts[i], 0, 0, 0));
        b->move(place.left(), buttonTop);
        b->show();
    }
    setFixedSize(width(), height() + shift);

    m_defaultButton = rules.defaultButton;
    ApplyDefaultButton();
    // Again once the window is shown, as the focus only takes then.
    QTimer::singleShot(0, this, [this] { ApplyDefaultButton(); });
    return false;
}

void CMsgBox::ApplyDefaultButton()
{
    for (int id : {IDYES, IDOK, IDNO, IDCANCEL})
        if (auto* b = GetDlgItem<QPushButton>(id)) {
            b->setDefault(id == m_defaultButton);
            // Qt lets an auto-default button take over the default role while it has the focus;
            // switched off, the default stays where it was put.
            b->setAutoDefault(false);
        }
    if (auto* b = GetDlgItem<QPushButton>(m_defaultButton)) {
        b->setDefault(true);
        b->setFocus(Qt::OtherFocusReason);
    }
}

// Closes the box with the given result, unless the data exchange fails: then the box stays open.
void CMsgBox::EndWith(int result)
{
    if (!UpdateData(true))
        return;
    EndDialog(result);
}

// Enter may arrive here in a box without an OK button, so the answer is the button that is shown:
// OK first, then Yes. With neither shown nothing happens.
void CMsgBox::OnOK()
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* yes = GetDlgItem(IDYES);
    if (ok && !ok->isHidden())
        EndWith(IDOK);
    else if (yes && !yes->isHidden())
        EndWith(IDYES);
}
