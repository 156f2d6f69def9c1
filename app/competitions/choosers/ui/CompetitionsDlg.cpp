/*
 * Shows the lines of a CCompChooserList and passes the user's selection through its rules. The
 * widget holds the current selection: Selection reads it as one flag per row, and SetSelection
 * writes such flags back. The caller sets the filter, sort, mode and list before opening, because
 * OnInitDialog uses them to fill the rows and preselect. Preselection, quick selection and saving
 * go through virtual methods, so a derived dialog can replace one without touching the event
 * handlers.
 */
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QListWidget>

namespace ch = zor::choosers;

namespace {

// Part lines are shown indented where the list box had a tab stop.
QString ChooserLineText(const QString& text)
{
    // The row text can therefore differ from the item's text. Searching and saving use the items
    // in m_lines, matched by row index, and not the text on screen.
    return text.startsWith(u'\t') ? QStringLiteral("      ") + text.mid(1) : text;
}

}  // namespace

CCompetitionsDlg::CCompetitionsDlg(CZorDoc* doc, QWidget* parent)
    : CCompetitionsDlg(IDD_CHOOSE_COMPETITIONS, doc, parent)
{}

CCompetitionsDlg::CCompetitionsDlg(unsigned templateId, CZorDoc* doc, QWidget* parent)
    : CDialog(templateId, parent), m_pDoc(doc)
{
    MapCommand(IDC_CHOOSER_ALL, [this] { SetSelection(QList<bool>(m_lines.Items().size(), true)); });
    MapCommand(IDC_CHOOSER_SINGLES, [this] { SelectByText(IDS_SINGLES); });
    MapCommand(IDC_CHOOSER_DOUBLES, [this] { SelectByText(IDS_DOUBLES); });
    MapCommand(IDC_CHOOSER_MIXED, [this] { SelectByText(IDS_MIXED); });
    MapNotify(IDC_CHOOSER_COMPS, LBN_SELCHANGE, [this] { OnSelChange(); });
    MapNotify(IDC_CHOOSER_COMPS, LBN_DBLCLK, [this] { OnOK(); });
}

QListWidget* CCompetitionsDlg::List() const
{
    return GetDlgItem<QListWidget>(IDC_CHOOSER_COMPS);
}

bool CCompetitionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle + QStringLiteral(" - ") + windowTitle());
    // The three quick selection buttons are enabled only for an individual tournament. The null
    // check on each widget allows for templates that lack a button.
    const bool individual = m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL;
    for (int id : {IDC_CHOOSER_SINGLES, IDC_CHOOSER_DOUBLES, IDC_CHOOSER_MIXED})
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(individual);

    m_lines.Fill(m_pDoc, m_nListMode, m_strFilter, m_strSort);
    m_bFilling = true;
    QListWidget* list = List();
    list->clear();
    for (const ch::CCompChooserList::Item& item : m_lines.Items())
        list->addItem(ChooserLineText(item.text));
    // Cleared before the preselection, because SetSelection sets and clears the same flag itself
    // and does not restore an earlier value.
    m_bFilling = false;
    ApplyPreselection();
    return true;
}

QList<bool> CCompetitionsDlg::Selection() const
{
    QList<bool> selected;
    QListWidget* list = List();
    for (int i = 0; i < list->count(); ++i)
        selected << list->item(i)->isSelected();
    return selected;
}

void CCompetitionsDlg::SetSelection(const QList<bool>& selected)
{
    // Without the flag, each row changed here could come back through OnSelChange as if the user
    // had selected it.
    m_bFilling = true;
    QListWidget* list = List();
    // value(i) gives false past the end of the list, so a list that is too short deselects the
    // remaining rows.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(selected.value(i));
    m_bFilling = false;
}

void CCompetitionsDlg::ApplyPreselection()
{
    // A missing list is treated like an empty one, and Preselect then selects every line.
    static const CItemList kNone;
    SetSelection(m_lines.Preselect(m_pCompList ? *m_pCompList : kNone));
}

void CCompetitionsDlg::SaveSelection()
{
    if (m_pCompList)
        m_lines.Save(Selection(), *m_pCompList);
}

void CCompetitionsDlg::SelectByText(unsigned stringId)
{
    SetSelection(m_lines.SelectByText(zor::LoadString(stringId)));
}

void CCompetitionsDlg::OnSelChange()
{
    if (m_bFilling)
        return;
    // The widget has already applied the user's change. The new state of the current row is copied
    // to its parts if it is a group, and the whole selection is written back.
    QList<bool> selected = Selection();
    m_lines.FollowGroup(selected, List()->currentRow());
    SetSelection(selected);
}

void CCompetitionsDlg::OnOK()
{
    SaveSelection();
    EndDialog(IDOK);
}
