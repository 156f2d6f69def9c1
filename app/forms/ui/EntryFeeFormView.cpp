#include "forms/ui/EntryFeeFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormTournament.h"

#include "forms/ui/FormFiles.h"
#include "forms/ui/EntryFeeExamViewDlg.h"
#include "forms/ui/EntryFeeFormPrint.h"
#include "forms/ui/FormCanvas.h"
#include "forms/options/ui/FormSizeDlg.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "kit/PrintFunctions.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "printing/receipts/ReceiptFormFile.h"
#include "printing/ui/ViewPrinting.h"
#include "runtime/SystemErrors.h"
#include "stringids/forms.h"
#include "stringids/common.h"
#include "stringids/receipts.h"
#include "stringids/shell-frame.h"
#include "ui/CommandIds.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace zor::forms {

using zor::printing::CReceiptVars;

namespace {

// The index of "$Startgeld" among the receipt's values.
constexpr int kFeeValue = 13;

}  // namespace

CEntryFeeFormView::CEntryFeeFormView(QWidget* parent)
    : CDocFormView(QStringLiteral("ViewEntryFee"), QSize(kDefaultWidth, kDefaultHeight), 100, parent)
{
    // The receipt type stands beside the zoom box.
    m_typeLabel = new QLabel(LoadString(IDS_RV_RECEIPT_TYPE), this);
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("ReceiptType"));
    m_typeCombo->addItem(LoadString(IDS_RV_SINGLE_RECEIPT));
    m_typeCombo->addItem(LoadString(IDS_RV_CLUB_RECEIPT));
    m_typeCombo->setToolTip(LoadString(IDS_RV_TYPE_TIP).section(QLatin1Char('\n'), 1));
    AddToZoomBar(m_typeLabel, 16);
    AddToZoomBar(m_typeCombo, 0);
    connect(m_typeCombo, &QComboBox::activated, this, [this](int index) { ChooseReceiptType(index == 1 ? 1 : 0); });
    // Undo may bring back a form of another size.
    connect(this, &CDocFormView::objectsReplaced, this, [this] {
        if (Form().GetFormSize() != m_sizePage)
            adoptFormSize(Form().GetFormSize());
    });

    auto hasObjects = [this](CCmdUI* ui) { ui->Enable(Form().GetSize() > 0); };
    MapCommand(ID_RECEIPT_FORM_NEW, [this] { NewReceiptForm(); });
    MapCommand(ID_RECEIPT_FORM_OPEN, [this] { OpenReceiptForm(); });
    MapCommand(ID_RECEIPT_FORM_SAVE, [this] { SaveReceiptForm(); });
    MapUpdate(ID_RECEIPT_FORM_SAVE, hasObjects);
    MapCommand(ID_RECEIPT_FORM_SAVE_AS, [this] { SaveReceiptFormAs(); });
    MapUpdate(ID_RECEIPT_FORM_SAVE_AS, hasObjects);
    for (unsigned id : {unsigned(ID_RECEIPT_FORM_PRINT), unsigned(ID_FILE_PRINT)}) {
        MapCommand(id, [this] { PrintReceiptForm(false); });
        MapUpdate(id, hasObjects);
    }
    for (unsigned id : {unsigned(ID_RECEIPT_FORM_PREVIEW), unsigned(ID_FILE_PRINT_PREVIEW)}) {
        MapCommand(id, [this] { PrintReceiptForm(true); });
        MapUpdate(id, hasObjects);
    }
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { m_bPrintDirect = true; });
    MapCommand(ID_RECEIPT_FORM_SIZE, [this] { ChangeFormSize(); });
    MapCommand(ID_FORM_EXAMPLE, [this] { ShowExampleDialog(); });
}

CEntryFeeFormView::~CEntryFeeFormView() = default;

CZorDoc* CEntryFeeFormView::zorDoc() const
{
    return ShownTournament(GetDocument());
}

zor::printing::ReceiptType CEntryFeeFormView::type() const
{
    return m_nReceiptType == 1 ? zor::printing::kClubReceipt : zor::printing::kSingleReceipt;
}

unsigned CEntryFeeFormView::PrintFunction() const
{
    return zor::printing::cmd::PrintEntryFeeForm;
}

void CEntryFeeFormView::OnInitialUpdate()
{
    CDocFormView::OnInitialUpdate();
    const QString title = LoadString(IDS_PROMPT_VIEW_RECEIPT).section(QLatin1Char('\n'), 1, 1);
    setWindowTitle(title);
    if (QWidget* frame = parentWidget()) {
        frame->setWindowTitle(title);
        // The question before a changed form is dropped with its window.
        frame->installEventFilter(this);
        m_watchedFrame = frame;
    }
    // Team tournaments have single receipts only.
    const bool team = zorDoc() && zorDoc()->GetTourneyKind() == TOURNEY_KIND_TEAM;
    m_typeLabel->setVisible(!team);
    m_typeCombo->setVisible(!team);
    m_typeCombo->setCurrentIndex(0);
    SetVariables(zor::printing::CReceiptVars::DesignerOrder());
    SetExampleValues();
    LoadFormFile();
}

bool CEntryFeeFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedFrame && event->type() == QEvent::Close) {
        InPlaceText().End();
        QuerySaveForm(false);
    }
    return CDocFormView::eventFilter(watched, event);
}

void CEntryFeeFormView::setValues(const QStringList& values)
{
    m_values = values;
    m_table = CReceiptVars::Table(m_values);
}

void CEntryFeeFormView::SetExampleValues()
{
    if (CZorDoc* doc = zorDoc())
        setValues(CReceiptVars(*doc).Examples(type()));
}

void CEntryFeeFormView::UpdateExampleValues()
{
    CZorDoc* doc = zorDoc();
    if (!doc || m_nValueSource != 0 || m_values.size() <= kFeeValue)
        return;
    m_values[kFeeValue] = CReceiptVars(*doc).ExampleFee(type());
    setValues(m_values);
}

void CEntryFeeFormView::SetVariableValues(int classId, int subjectId)
{
    m_nFirstKey = classId;
    m_nSecondKey = subjectId;
    if (CZorDoc* doc = zorDoc())
        setValues(CReceiptVars(*doc).Values(type(), classId, subjectId));
}

void CEntryFeeFormView::ApplyExampleChoice(bool translate, int source, int firstKey, int secondKey)
{
    m_nValueSource = source;
    m_nFirstKey = firstKey;
    m_nSecondKey = secondKey;
    CRegistry().WriteProfileInt(m_strSection, QStringLiteral("TranslateParameters"), translate ? 1 : 0);
    SetTranslateParameters(translate);
    if (translate && source == 1)
        SetVariableValues(firstKey, secondKey);
    Canvas()->update();
}

void CEntryFeeFormView::adoptFormSize(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        size = QSize(kDefaultWidth, kDefaultHeight);
    m_sizePage = size;
    Form().SetFormSize(size);
    SetScaleMode(Zoom().mode);
}

bool CEntryFeeFormView::LoadFormFile()
{
    CZorDoc* doc = zorDoc();
    if (!doc)
        return false;
    const QString path = doc->Files().GetFeeFormName(m_nReceiptType == 1);
    if (path.isEmpty()) {
        // An emptied form would lose unsaved changes without a word.
        if (!QuerySaveForm())
            return false;
        // Emptied, the form keeps its receipt size.
        NewForm();
        return true;
    }
    if (path == Form().GetFileName())
        return true;
    if (!QuerySaveForm())
        return false;
    if (!QFileInfo::exists(path)) {
        if (AfxMessageBox(LoadString(IDS_RV_FORM_NOT_FOUND).arg(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        OpenReceiptForm();
        return true;
    }
    // The file brings its receipt size (FormFileLoaded).
    return LoadForm(path) == 0;
}

void CEntryFeeFormView::ChooseReceiptType(int type)
{
    const int before = m_nReceiptType;
    if (type == before)
        return;
    m_nReceiptType = type;
    if (!LoadFormFile()) {
        m_nReceiptType = before;
        m_typeCombo->setCurrentIndex(before);
        return;
    }
    m_nValueSource = 0;
    m_nFirstKey = m_nSecondKey = 0;
    SetExampleValues();
    Canvas()->update();
}

bool CEntryFeeFormView::QuerySaveForm(bool withCancel)
{
    // The base's question: a form without a file is saved as one, named nowhere
    // and told to no other view.
    return Files().QuerySaveForm(IDS_FORM_RECEIPT_FILTER, withCancel ? MB_YESNOCANCEL : MB_YESNO);
}

void CEntryFeeFormView::publishFormChange()
{
    CZorDoc* doc = zorDoc();
    if (!doc)
        return;
    CHintObject hint(2, 0);
    doc->AnnounceChange(zor::printing::kReceiptFormHint, &hint, this);
}

void CEntryFeeFormView::NewReceiptForm()
{
    if (!QuerySaveForm())
        return;
    NewForm();
    if (CZorDoc* doc = zorDoc()) {
        doc->Files().SetFeeFormName(QString(), m_nReceiptType == 1);
        publishFormChange();
    }
}

void CEntryFeeFormView::OpenReceiptForm()
{
    CZorDoc* doc = zorDoc();
    if (!doc)
        return;
    // The base's open: the save question, the file from the form's own folder,
    // the copy beside the tournament (17213), the load.
    QString path = Form().GetFileName();
    if (!Files().OpenForm(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_OPEN_TITLE))
        return;
    // The record keeps its former name when the new one does not fit.
    if (!doc->Files().SetFeeFormName(path, m_nReceiptType == 1))
        doc->ShowFieldMessage(QStringLiteral("EntryFeeFormFile"), IDS_RV_FORM_PATH_TOO_LONG);
    publishFormChange();
    Canvas()->update();
}

quint32 CEntryFeeFormView::SaveReceiptForm()
{
    const quint32 rc = SaveForm();
    if (rc == graphics::CDocFormDef::kNoFileName)
        return SaveReceiptFormAs();
    if (rc == 0)
        publishFormChange();
    return rc;
}

quint32 CEntryFeeFormView::SaveReceiptFormAs()
{
    CZorDoc* doc = zorDoc();
    if (!doc)
        return graphics::CDocFormDef::kNoFileName;
    // The base's save as: the copy beside the tournament (17213); a failed
    // write leaves the form with the new name.
    QString path;
    if (!Files().SaveFormAs(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_SAVE_TITLE))
        return graphics::CDocFormDef::kNoFileName;
    if (!doc->Files().SetFeeFormName(path, m_nReceiptType == 1))
        doc->ShowFieldMessage(QStringLiteral("EntryFeeFormFile"), IDS_RV_FORM_PATH_TOO_LONG);
    publishFormChange();
    return 0;
}

void CEntryFeeFormView::ChangeFormSize()
{
    CFormSizeDlg dlg(this);
    dlg.m_nWidth = m_sizePage.width();
    dlg.m_nHeight = m_sizePage.height();
    if (dlg.DoModal() != IDOK)
        return;
    SaveUndoState();
    adoptFormSize(QSize(dlg.m_nWidth, dlg.m_nHeight));
}

void CEntryFeeFormView::ShowExampleDialog()
{
    CEntryFeeExamViewDlg dlg(this, zorDoc(), ReceiptType() == 1,
                             [this](bool translate, int source, int firstKey, int secondKey) {
                                 ApplyExampleChoice(translate, source, firstKey, secondKey);
                             });
    dlg.m_nShowMode = Settings().translateParameters ? 0 : 1;
    dlg.m_nValueSource = m_nValueSource;
    dlg.m_nFirstKey = m_nFirstKey;
    dlg.m_nSecondKey = m_nSecondKey;
    if (dlg.DoModal() == IDOK)
        dlg.Apply();
}

void CEntryFeeFormView::PrintReceiptForm(bool preview)
{
    InPlaceText().End();
    // The preview keeps drawing from the printout after this returns.
    if (!m_printout)
        m_printout = std::make_unique<CEntryFeeFormPrint>(*this);
    zor::printing::CViewPrinting printing(this, {PrintFunction()});
    if (preview)
        printing.Preview(*m_printout, PrintFunction());
    else
        printing.Print(*m_printout, PrintFunction(), std::exchange(m_bPrintDirect, false));
}

}  // namespace zor::forms
