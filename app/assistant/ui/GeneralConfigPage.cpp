/*
 * Edits the general settings: sexes, kinds of play, tables, rule set, form files and the QTTR
 * list. Check boxes and radios pass through members by data exchange, while table numbers, file
 * names and combo boxes are read and written by hand. Most values reach the state in
 * SaveToAssistant, but the sex choice and kinds of play are stored on the click, as they affect
 * each other. Changes that bear on completeness end in UpdateNextButton. Picked files pass through
 * askFile and fittingName, with copyTemplate between them for forms.
 */
#include "assistant/ui/GeneralConfigPage.h"
#include "ResourceIds.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "document/ZorDoc.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/assistant.h"
#include "stringids/common.h"
#include "stringids/listmatch.h"
#include "ui/DataExchange.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QLineEdit>

namespace assistant {

namespace {

const int kGeneralTypeBoxes[] = {IDC_CA_SINGLES, IDC_CA_DOUBLES, IDC_CA_MIXED, IDC_CA_TEAM};

}  // namespace

CGeneralConfigPage::CGeneralConfigPage(CConfigAssDlg& assistant) : CConfigPage(IDD_CA_GENERAL_PAGE, assistant)
{
    for (int id : {IDC_CA_SEX_BOTH, IDC_CA_SEX_MALE, IDC_CA_SEX_FEMALE, IDC_CA_SEX_MIXED})
        MapNotify(id, BN_CLICKED, [this] { onSex(); });
    for (int id : kGeneralTypeBoxes)
        MapNotify(id, BN_CLICKED, [this, id] { onType(id); });
    MapNotify(IDC_CA_REGARD_TTR, BN_CLICKED, [this] {
        UpdateData(true);
        showQttrRow();
        UpdateNextButton();
    });
    MapNotify(IDC_CA_FIRST_TABLE, EN_CHANGE, [this] { UpdateNextButton(); });
    MapNotify(IDC_CA_LAST_TABLE, EN_CHANGE, [this] { UpdateNextButton(); });
    MapNotify(IDC_CA_RULESET, CBN_SELCHANGE, [this] { UpdateNextButton(); });
    MapCommand(IDC_CA_CERT1_BROWSE, [this] { chooseForm(true); });
    MapCommand(IDC_CA_CERT2_BROWSE, [this] { chooseForm(false); });
    MapCommand(IDC_CA_QTTR_BROWSE, [this] { chooseQttrList(); });
}

// Covers only the radios and check boxes. The other controls are filled in OnInitDialog and read
// back in SaveToAssistant, so a new field of that sort needs both places.
void CGeneralConfigPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_CA_SEX_BOTH, m_sex);
    DDX_Check(pDX, IDC_CA_SINGLES, m_singles);
    DDX_Check(pDX, IDC_CA_DOUBLES, m_doubles);
    DDX_Check(pDX, IDC_CA_MIXED, m_mixed);
    DDX_Check(pDX, IDC_CA_TEAM, m_team);
    DDX_Check(pDX, IDC_CA_AUTO_TABLES, m_autoTables);
    DDX_Check(pDX, IDC_CA_REGARD_TTR, m_regardTTR);
}

// Sets members only; the controls get them through the data exchange when the base class
// initialises the dialog.
void CGeneralConfigPage::LoadFromAssistant()
{
    m_sex = m_state.sexChoice;
    m_singles = m_state.singles;
    m_doubles = m_state.doubles;
    m_mixed = m_state.mixed;
    m_team = m_state.team;
    m_autoTables = m_state.autoTables;
    m_regardTTR = m_state.regardTTR;
}

bool CGeneralConfigPage::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    SetDlgItemInt(IDC_CA_FIRST_TABLE, m_state.firstTable);
    SetDlgItemInt(IDC_CA_LAST_TABLE, m_state.lastTable);
    auto* perMatch = GetDlgItem<QComboBox>(IDC_CA_TPM);
    perMatch->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // The state counts tables per match from 1, the box from 0. Values out of range are clamped: 0
    // gives index 0 and 5 gives index 1.
    perMatch->setCurrentIndex(qBound(0, m_state.tablesPerMatch - 1, 1));
    SetDlgItemText(IDC_CA_CERT1, m_state.certSingles);
    SetDlgItemText(IDC_CA_CERT2, m_state.certDoubles);
    SetDlgItemText(IDC_CA_QTTR, m_state.qttrList);

    // Mixed needs both sexes, so the box is locked for any other choice, as in onSex.
    if (m_sex != kSexBoth)
        GetDlgItem(IDC_CA_MIXED)->setEnabled(false);
    const int kind = docKind();
    // A team document fixes the kind of play, so all four boxes are locked. An individual one only
    // loses the team box, and a document without a fixed kind follows the state.
    if (kind == TOURNEY_KIND_TEAM) {
        for (int id : kGeneralTypeBoxes)
            GetDlgItem(id)->setEnabled(false);
        setTeamMode(true);
    } else if (kind == TOURNEY_KIND_INDIVIDUAL) {
        setTeamMode(false);
        GetDlgItem(IDC_CA_TEAM)->hide();
    } else {
        setTeamMode(m_team);
    }

    // The rule sets of the federation list; the state's choice is shown, so
    // coming back to the page keeps what the user chose.
    auto* rules = GetDlgItem<QComboBox>(IDC_CA_RULESET);
    CTTFederationList federations;
    const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
    if (!file.isEmpty() && federations.Read(file)) {
        CItemList names;
        federations.FillWithFederations(&names);
        for (int i = 0; i < names.GetCount(); ++i) {
            // Both lists grow together and in the order of the combo box, so one index gives the
            // name shown and the short name that the state stores.
            m_federations << names.GetText(i);
            m_shortNames << federations.FindNickname(names.GetText(i));
        }
        rules->addItems(m_federations);
        const qsizetype at = m_shortNames.indexOf(m_state.ruleSet);
        // A rule set that is not in the list leaves the box without a selection, and
        // SaveToAssistant then keeps the state's value.
        rules->setCurrentIndex(at >= 0 ? int(at) : -1);
    }
    updateCertButtons();
    showQttrRow();
    // The base class already applied the rule once, before the table numbers were filled in, so it
    // has to be applied again now.
    UpdateNextButton();
    return true;
}

// Without a document the kind counts as not fixed, which leaves the choice between team and
// individual to the user.
int CGeneralConfigPage::docKind() const
{
    return m_assistant.Doc() ? m_assistant.Doc()->GetTourneyKind() : TOURNEY_KIND_NONE;
}

void CGeneralConfigPage::SaveToAssistant()
{
    UpdateData(true);
    m_state.sexChoice = m_sex;
    m_state.singles = m_singles;
    m_state.doubles = m_doubles;
    m_state.mixed = m_mixed;
    m_state.team = m_team;
    m_state.autoTables = m_autoTables;
    m_state.regardTTR = m_regardTTR;
    int first = 0, last = 0;
    // Table numbers are stored only as a valid pair; otherwise the state keeps its previous two.
    if (tablesValid(&first, &last)) {
        m_state.firstTable = first;
        m_state.lastTable = last;
    }
    m_state.tablesPerMatch = GetDlgItem<QComboBox>(IDC_CA_TPM)->currentIndex() + 1;
    m_state.certSingles = GetDlgItemText(IDC_CA_CERT1);
    m_state.certDoubles = GetDlgItemText(IDC_CA_CERT2);
    m_state.qttrList = GetDlgItemText(IDC_CA_QTTR);
    const int rule = GetDlgItem<QComboBox>(IDC_CA_RULESET)->currentIndex();
    if (rule >= 0 && rule < m_shortNames.size())
        m_state.ruleSet = m_shortNames[rule];
}

// Accepts whole numbers with first at least 1 and last not below first: 3 to 3 is valid, 5 to 4 is
// not. Either pointer may be null. The outputs are written even when the result is false, with 0
// for text that is no number, so callers must test the result first.
bool CGeneralConfigPage::tablesValid(int* first, int* last) const
{
    bool okFirst = false, okLast = false;
    const int f = GetDlgItemText(IDC_CA_FIRST_TABLE).trimmed().toInt(&okFirst);
    const int l = GetDlgItemText(IDC_CA_LAST_TABLE).trimmed().toInt(&okLast);
    if (first)
        *first = f;
    if (last)
        *last = l;
    return okFirst && okLast && f >= 1 && l >= f;
}

// Next needs at least one kind of play and a valid table range; the rule set and the files are not
// required.
void CGeneralConfigPage::UpdateNextButton()
{
    bool anyType = false;
    for (int id : kGeneralTypeBoxes)
        anyType = anyType || IsDlgButtonChecked(id);
    EnableNext(anyType && tablesValid());
}

void CGeneralConfigPage::UpdateBackButton()
{
    m_assistant.GetDlgItem(IDC_CA_BACK)->setEnabled(false);
}

// Stores the choice at once, because ApplySexChoice works on the state and must see the new value.
// Dropping mixed can leave no kind of play ticked, hence the check of the Next button at the end.
void CGeneralConfigPage::onSex()
{
    UpdateData(true);
    QWidget* mixed = GetDlgItem(IDC_CA_MIXED);
    if (m_sex == kSexBoth) {
        mixed->setEnabled(true);
    } else {
        CheckDlgButton(IDC_CA_MIXED, 0);
        mixed->setEnabled(false);
        m_mixed = false;
    }
    m_state.sexChoice = m_sex;
    m_state.mixed = m_mixed;
    m_state.ApplySexChoice();
    UpdateNextButton();
}

void CGeneralConfigPage::onType(int id)
{
    UpdateData(true);
    m_state.singles = m_singles;
    m_state.doubles = m_doubles;
    m_state.mixed = m_mixed;
    m_state.team = m_team;
    // Only ticking a box changes the mode. Ticking team clears singles, doubles and mixed; ticking
    // one of those clears team but leaves the other two, so they can be combined.
    if (IsDlgButtonChecked(id))
        setTeamMode(id == IDC_CA_TEAM);
    updateCertButtons();
    UpdateNextButton();
}

// Changes controls, members and state together, because a later UpdateData or save would otherwise
// bring back the old choice. Leaving team mode ticks nothing in its place.
void CGeneralConfigPage::setTeamMode(bool team)
{
    if (team) {
        for (int id : {IDC_CA_SINGLES, IDC_CA_DOUBLES, IDC_CA_MIXED})
            CheckDlgButton(id, 0);
        m_singles = m_doubles = m_mixed = false;
        m_state.singles = m_state.doubles = m_state.mixed = false;
        CheckDlgButton(IDC_CA_TEAM, 1);
        m_team = m_state.team = true;
    } else {
        CheckDlgButton(IDC_CA_TEAM, 0);
        m_team = m_state.team = false;
    }
    // The first form row serves teams or singles, depending on the mode. Tables per match applies
    // to teams only, and the second form row to individual play only.
    SetDlgItemText(IDC_CA_CERT1_LABEL, zor::LoadString(team ? IDS_TEAM : IDS_SINGLES) + u':');
    for (int id : {IDC_CA_TPM_LABEL, IDC_CA_TPM})
        GetDlgItem(id)->setVisible(team);
    for (int id : {IDC_CA_CERT2_LABEL, IDC_CA_CERT2_BROWSE, IDC_CA_CERT2})
        GetDlgItem(id)->setVisible(!team);
}

void CGeneralConfigPage::updateCertButtons()
{
    if (IsDlgButtonChecked(IDC_CA_TEAM)) {
        GetDlgItem(IDC_CA_CERT1_BROWSE)->setEnabled(true);
        GetDlgItem(IDC_CA_CERT2_BROWSE)->setEnabled(false);
        return;
    }
    GetDlgItem(IDC_CA_CERT1_BROWSE)->setEnabled(IsDlgButtonChecked(IDC_CA_SINGLES) != 0);
    // The second form is shared by doubles and mixed, so either of them enables its button.
    GetDlgItem(IDC_CA_CERT2_BROWSE)->setEnabled(IsDlgButtonChecked(IDC_CA_DOUBLES) || IsDlgButtonChecked(IDC_CA_MIXED));
}

// Hides the row without clearing it, so the file name returns when the box is ticked again and is
// saved in either case.
void CGeneralConfigPage::showQttrRow()
{
    const bool shown = IsDlgButtonChecked(IDC_CA_REGARD_TTR) != 0;
    for (int id : {IDC_CA_QTTR_LABEL, IDC_CA_QTTR_BROWSE, IDC_CA_QTTR})
        GetDlgItem(id)->setVisible(shown);
}

// Returns true with the chosen path. A false result with error 0 is a plain cancel and stays
// silent; any other error is shown here, so callers just stop.
bool CGeneralConfigPage::askFile(zor::FileDialogRequest& request, QString& path) const
{
    CRegistry reg;
    request.initialDir = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    unsigned error = 0;
    if (zor::UiPort().GetFileName(request, path, error))
        return true;
    if (error)
        zor::UiPort().MessageBox(zor::FormatString(IDS_DIALOG_ERROR, int(error)), QString(),
                                 MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Turns a path into the name the document stores and checks it against the length of the database
// field. For a field of 50, a name of 50 characters passes, while 51 brings the message and an
// empty result. Without a document the path comes back unchanged; without an open set the length
// is not checked.
QString CGeneralConfigPage::fittingName(const QString& path, const QString& field, unsigned message) const
{
    CZorDoc* doc = m_assistant.Doc();
    if (!doc)
        return path;
    const QString name = doc->Files().GetRelFileName(path);
    CTourneySet* set = doc->GetTourneySet();
    if (!set || !set->IsOpen())
        return name;
    CDaoFieldInfo info;
    set->GetFieldInfo(field, info);
    if (info.m_lSize <= 0 || name.size() <= info.m_lSize)
        return name;
    doc->ShowFieldMessage(field, message);
    return QString();
}

// Returns true when path can be used: unchanged for an ordinary form, or set to the new copy for a
// template. False means that the user cancelled or the copy failed, and path is then unchanged.
bool CGeneralConfigPage::copyTemplate(QString& path) const
{
    const QString folder = CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    if (folder.isEmpty())
        return true;
    const QDir dir(folder);
    const QString chosen = QFileInfo(path).absoluteFilePath();
    bool isTemplate = false;
    // Only files directly in the local folder count, and the case of the name matters:
    // Template1.urk is a template, template1.urk is not. Full paths are compared, so a file of the
    // same name in another folder is an ordinary form.
    for (const QString& entry : dir.entryList({QStringLiteral("Template*.urk")}, QDir::Files | QDir::CaseSensitive))
        isTemplate = isTemplate || dir.absoluteFilePath(entry) == chosen;
    if (!isTemplate)
        return true;

    // A template stays as it is: the user's form is a copy of it.
    zor::FileDialogRequest request;
    request.open = false;
    request.title = zor::LoadString(IDS_AS_CREATE_FORM);
    request.filter = zor::LoadString(IDS_AS_FORM_FILTER);
    request.defaultExt = QStringLiteral("urk");
    request.confirmOverwrite = true;
    QString target;
    if (!askFile(request, target))
        return false;
    // Picking the template's own name as target skips the copy, which would otherwise read and
    // replace the same file.
    if (QFileInfo(target).absoluteFilePath() == chosen) {
        path = target;
        return true;
    }
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(chosen));
        return false;
    }
    // Written aside and renamed, so a failed copy leaves a replaced file whole.
    QSaveFile copy(target);
    // The steps run in order and stop at the first failure; the target is replaced only by commit.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) < 0 || !copy.commit()) {
        copy.cancelWriting();
        // The error shown is derived from the target folder: if it exists, access was denied,
        // otherwise the path was not found.
        DisplayLastError(QFileInfo(QFileInfo(target).absolutePath()).isDir() ? ERROR_ACCESS_DENIED
                                                                             : ERROR_PATH_NOT_FOUND);
        return false;
    }
    path = target;
    return true;
}

// Picks the form for one row, the first when singles is true and the second otherwise. A cancel at
// either file dialog leaves both rows as they were.
void CGeneralConfigPage::chooseForm(bool singles)
{
    CZorDoc* doc = m_assistant.Doc();
    const int own = singles ? IDC_CA_CERT1 : IDC_CA_CERT2;
    const int other = singles ? IDC_CA_CERT2 : IDC_CA_CERT1;
    zor::FileDialogRequest request;
    request.title = zor::LoadString(IDS_AS_OPEN_FORM);
    request.filter = zor::LoadString(IDS_AS_FORM_FILTER);
    request.defaultExt = QStringLiteral("urk");
    const QString current = GetDlgItemText(own);
    // The row holds the name as stored in the document, so it is expanded to a full name for the
    // file dialog.
    if (doc && !current.isEmpty())
        request.fileName = doc->Files().GetFullFileName(current);
    QString path;
    if (!askFile(request, path) || !copyTemplate(path))
        return;
    // copyTemplate may have replaced path, so the stored name is made only after it.
    const QString name = fittingName(path, QStringLiteral("TourneyDocument"), IDS_AS_FORM_PATH_TOO_LONG);
    SetDlgItemText(own, name);
    // One form for both rows until the user picks another.
    const bool fillOther = singles ? IsDlgButtonChecked(IDC_CA_DOUBLES) != 0 : true;
    // The other row is filled only while it is empty. A form picked in the first row is carried
    // over only if doubles is ticked; one picked in the second row has no such condition.
    if (!name.isEmpty() && fillOther && GetDlgItemText(other).isEmpty())
        SetDlgItemText(other, name);
    UpdateNextButton();
}

// Works like chooseForm for a single row, without the template step and with the length limit of
// its own field.
void CGeneralConfigPage::chooseQttrList()
{
    CZorDoc* doc = m_assistant.Doc();
    zor::FileDialogRequest request;
    request.title = zor::LoadString(IDS_LM_QTTR_OPEN_TITLE);
    request.filter = zor::LoadString(IDS_QTTR_FILTER);
    request.defaultExt = QStringLiteral("qttr");
    const QString current = GetDlgItemText(IDC_CA_QTTR);
    if (doc && !current.isEmpty())
        request.fileName = doc->Files().GetFullFileName(current);
    QString path;
    if (!askFile(request, path))
        return;
    SetDlgItemText(IDC_CA_QTTR, fittingName(path, QStringLiteral("QTTRListFile"), IDS_QTTR_PATH_TOO_LONG));
}

}  // namespace assistant
