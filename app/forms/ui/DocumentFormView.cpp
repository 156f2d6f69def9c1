#include "forms/ui/DocumentFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormTournament.h"

#include "forms/certs/CertificateSamples.h"
#include "forms/ui/FormFiles.h"
#include "forms/ui/CertificateFormPrint.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/PrintFunctions.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "printing/ui/ViewPrinting.h"
#include "foundation/util/Registry.h"
#include "stringids/forms.h"
#include "stringids/assistant.h"
#include "stringids/certform.h"
#include "stringids/common.h"
#include "ui/CommandIds.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <utility>

namespace zor::forms {

namespace {

const char* const kCertificateSection = "ViewDocument";

}  // namespace

CDocumentFormView::CDocumentFormView()
    : CDocFormView(QString::fromLatin1(kCertificateSection),
                   QSize(graphics::CDocFormDef::kA4Width, graphics::CDocFormDef::kA4Height), 200)
{
    // The competition type box stands beside the zoom box (individual tournaments only).
    m_typeCombo = new QComboBox(this);
    m_typeCombo->addItems({LoadString(IDS_CF_TYPE_ALL), LoadString(IDS_SINGLES), LoadString(IDS_CF_TYPE_DOUBLES)});
    m_typeCombo->setToolTip(LoadString(IDS_CF_TYPE_TIP).section(QLatin1Char('\n'), 1));
    AddToZoomBar(m_typeCombo);
    m_typeCombo->setVisible(false);
    connect(m_typeCombo, &QComboBox::activated, this, [this](int index) { OnSelectionChosen(index); });
    mapCertificateCommands();
}

CDocumentFormView::~CDocumentFormView()
{
    CRegistry().WriteProfileInt(QString::fromLatin1(kCertificateSection), QStringLiteral("MarkPrintArea"),
                                m_bMarkPrintArea ? 1 : 0);
}

CZorDoc* CDocumentFormView::doc() const
{
    return ShownTournament(GetDocument());
}

long CDocumentFormView::SenderBit() const
{
    return hint::sender::DocumentForm;
}

long CDocumentFormView::FormHint() const
{
    return hint::sender::DocumentForm;
}

unsigned CDocumentFormView::PrintFunction() const
{
    return zor::printing::cmd::PrintDocumentForm;
}

void CDocumentFormView::OnInitialUpdate()
{
    CDocFormView::OnInitialUpdate();
    m_bMarkPrintArea =
        CRegistry().GetProfileInt(QString::fromLatin1(kCertificateSection), QStringLiteral("MarkPrintArea"), 1) != 0;
    setWindowTitle(LoadString(IDS_CF_TITLE));
    if (QWidget* frame = parentWidget()) {
        frame->setWindowTitle(windowTitle());
        // The question before a changed form is dropped with its window.
        frame->installEventFilter(this);
        m_watchedFrame = frame;
    }
    const bool individual = doc() && doc()->GetTourneyKind() != TOURNEY_KIND_TEAM;
    m_typeCombo->setVisible(individual);
    if (!individual)
        m_nSelection = kCertAll;
    SetVariables(CertificateDesignerOrder());
    SetExampleValues();
    LoadFormFile();
    m_typeCombo->setCurrentIndex(m_nSelection);
}

bool CDocumentFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedFrame && event->type() == QEvent::Close && IsModified()) {
        InPlaceText().End();
        Files().QuerySaveForm(IDS_AS_FORM_FILTER, MB_YESNO);
    }
    return CDocFormView::eventFilter(watched, event);
}

// ---- values ----------------------------------------------------------------

void CDocumentFormView::setValues(const zor::placings::TextVarTable& values)
{
    m_values = values;
    m_varTable = graphics::CTextVarTable();
    for (int i = 0; i < m_values.names.size(); ++i)
        m_varTable.Add(m_values.names.at(i), m_values.values.value(i));
}

void CDocumentFormView::SetExampleValues()
{
    if (!doc())
        return;
    setValues(CCertificateSamples(*doc()).Build(m_nSelection));
}

void CDocumentFormView::UpdateExampleValues()
{
    if (!doc())
        return;
    // Shown entry values are read anew; samples follow the selection.
    if (m_example.valueSource == 1 && m_example.secondKey > 0) {
        SetVariableValues(int(m_example.firstKey), int(m_example.secondKey));
        return;
    }
    zor::placings::TextVarTable values = m_values;
    if (values.values.size() != zor::placings::kTextVarCount)
        values = CCertificateSamples(*doc()).Build(m_nSelection);
    CCertificateSamples(*doc()).Update(values, m_nSelection);
    setValues(values);
}

void CDocumentFormView::SetVariableValues(int firstKey, int secondKey)
{
    m_example.firstKey = firstKey;
    m_example.secondKey = secondKey;
    if (!doc())
        return;
    setValues(CertificateEntryValues(*doc(), secondKey, m_values));
}

void CDocumentFormView::ApplyExampleView(const ExampleViewChoice& choice)
{
    m_example = choice;
    const bool translate = choice.showMode == 0;
    Settings().translateParameters = translate;
    CRegistry().WriteProfileInt(m_strSection, QStringLiteral("TranslateParameters"), translate ? 1 : 0);
    if (translate) {
        if (choice.valueSource == 1)
            SetVariableValues(int(choice.firstKey), int(choice.secondKey));
        else
            SetExampleValues();
    }
    Canvas()->update();
}

void CDocumentFormView::showExampleDialog()
{
    DocFormExampleRequest request;
    request.doc = doc();
    request.selection = m_nSelection;
    request.target = this;
    request.showMode = Settings().translateParameters ? 0 : 1;
    request.valueSource = m_example.valueSource;
    request.firstKey = m_example.firstKey;
    request.secondKey = m_example.secondKey;
    if (AskDialog(request) == IDOK)
        ApplyExampleView(request.Choice());
}

// ---- form files ------------------------------------------------------------

bool CDocumentFormView::querySaveForm(bool withCancel)
{
    // The base's question: a form without a file is saved as one, but named
    // nowhere (the selection may already be the type the user switches to).
    InPlaceText().End();
    return Files().QuerySaveForm(IDS_AS_FORM_FILTER, withCancel ? MB_YESNOCANCEL : MB_YESNO);
}

bool CDocumentFormView::LoadFormFile()
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    const QString path = d->Files().GetDocFormName(m_nSelection);
    if (path.isEmpty()) {
        if (Form().GetSize() > 0 || !Form().GetFileName().isEmpty()) {
            if (!querySaveForm(true))
                return false;
            NewForm();
        }
        return true;
    }
    if (path == Form().GetFileName())
        return true;
    if (!querySaveForm(true))
        return false;
    if (!QFileInfo::exists(path)) {
        if (AfxMessageBox(LoadString(IDS_CF_NOT_FOUND).arg(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        OnOpenForm();
        return true;
    }
    return LoadForm(path) == 0;
}

void CDocumentFormView::publish()
{
    if (CZorDoc* d = doc()) {
        CHintObject which(1, 0);
        d->AnnounceChange(hint::Configuration, &which, this);
    }
}

void CDocumentFormView::nameForm(const QString& path, bool tellTooLong)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // "Alle" names the form for both types. A name the record cannot hold is
    // told where asked; the record keeps the former one.
    if (!d->Files().SetDocFormName(path, m_nSelection) && tellTooLong)
        d->ShowFieldMessage(QStringLiteral("TourneyDocument"), IDS_AS_FORM_PATH_TOO_LONG);
    publish();
}

void CDocumentFormView::OnNewForm()
{
    if (!querySaveForm(true))
        return;
    NewForm();
    nameForm(QString(), false);
}

void CDocumentFormView::OnOpenForm()
{
    // The base's open: the save question, the file, the copy beside the tournament (17212), the load.
    QString path = Form().GetFileName();
    if (!Files().OpenForm(path, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM))
        return;
    nameForm(path, true);
    Canvas()->update();
}

bool CDocumentFormView::saveAs()
{
    // A failed write leaves the form with the new name, as the base's save as does.
    QString path;
    if (!Files().SaveFormAs(path, IDS_AS_FORM_FILTER, IDS_FORM_CERT_SAVE_TITLE))
        return false;
    nameForm(path, true);
    return true;
}

void CDocumentFormView::OnSaveForm()
{
    const quint32 rc = SaveForm();
    if (rc == 0)
        publish();
    else if (rc == graphics::CDocFormDef::kNoFileName)
        saveAs();
}

void CDocumentFormView::OnSaveFormAs()
{
    InPlaceText().End();
    saveAs();
}

// ---- competition types -----------------------------------------------------

void CDocumentFormView::OnSelectionChosen(int selection)
{
    CZorDoc* d = doc();
    if (!d || selection < kCertAll || selection > kCertDoubles)
        return;
    const int previous = m_nSelection;
    m_nSelection = selection;
    auto restore = [this, previous] {
        m_nSelection = previous;
        m_typeCombo->setCurrentIndex(previous);
    };
    if (selection != kCertAll) {
        if (!LoadFormFile()) {
            restore();
            return;
        }
    } else {
        // "Alle" names the shown form for both types.
        nameForm(Form().GetFileName(), false);
    }
    m_typeCombo->setCurrentIndex(m_nSelection);
    m_example.valueSource = 0;
    m_example.firstKey = 0;
    m_example.secondKey = 0;
    SetExampleValues();
    Canvas()->update();
}

// ---- printing and commands -------------------------------------------------

void CDocumentFormView::printForm(bool preview)
{
    InPlaceText().End();
    // The preview keeps drawing from the printout after this returns.
    if (!m_printout)
        m_printout = std::make_unique<CCertificateFormPrint>(*this);
    zor::printing::CViewPrinting printing(this, {PrintFunction()});
    if (preview)
        printing.Preview(*m_printout, PrintFunction());
    else
        printing.Print(*m_printout, PrintFunction(), std::exchange(m_bPrintDirect, false));
}

void CDocumentFormView::mapCertificateCommands()
{
    auto hasObjects = [this](CCmdUI* ui) { ui->Enable(Form().GetSize() > 0); };
    MapCommand(ID_DF_NEW, [this] { OnNewForm(); });
    MapCommand(ID_DF_OPEN, [this] { OnOpenForm(); });
    MapCommand(ID_DF_SAVE, [this] { OnSaveForm(); });
    MapUpdate(ID_DF_SAVE, hasObjects);
    MapCommand(ID_DF_SAVE_AS, [this] { OnSaveFormAs(); });
    MapUpdate(ID_DF_SAVE_AS, hasObjects);
    for (unsigned id : {unsigned(ID_DF_PRINT), unsigned(ID_FILE_PRINT)}) {
        MapCommand(id, [this] { printForm(false); });
        MapUpdate(id, hasObjects);
    }
    for (unsigned id : {unsigned(ID_DF_PREVIEW), unsigned(ID_FILE_PRINT_PREVIEW)}) {
        MapCommand(id, [this] { printForm(true); });
        MapUpdate(id, hasObjects);
    }
    // A one-page preview prints without a second dialog.
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { m_bPrintDirect = true; });
    MapCommand(ID_DF_MARK_PRINT_AREA, [this] { m_bMarkPrintArea = !m_bMarkPrintArea; });
    MapUpdate(ID_DF_MARK_PRINT_AREA, [this](CCmdUI* ui) { ui->SetCheck(m_bMarkPrintArea); });
    MapCommand(ID_FORM_EXAMPLE, [this] { showExampleDialog(); });
}

}  // namespace zor::forms
