#pragma once
// The services a tournament document and its views need of the program's
// parts above them, in one object. The program's start makes it
// (CZorApp::InitInstance, shell/ui/ProgramServices.h) and hands it to every
// document it makes; views and jobs reach it through their document
// (CZorDoc::Services()). A document made without one (a test) has its own,
// empty: each part then takes its default, what the document can work out
// itself or a "not built" report (zor::ServiceNotBuilt). A test that needs
// other parts makes its own object and hands it to its document.

#include "document/DocServices.h"

#include <QList>

#include <functional>
#include <memory>

class CZorDoc;
class CZorDocument;
class IAssistantCommands;
class ISwissRounds;
class IMainFrameAccess;
class QWidget;
namespace compview {
class ICompViewServices;
}
namespace zor::placings {
class ICertificateForm;
}

class CServices
{
public:
    // What the document needs of the shell, match administration and entries
    // (shell); null: the base, with what the document can work out itself.
    CDocServices* docServices = nullptr;
    IShellServices& Shell() { return parts(); }
    IMatchAdminServices& MatchAdmin() { return parts(); }
    IEntryServices& Entries() { return parts(); }

    // The competitions view's table reallocation (null: match progress).
    compview::ICompViewServices* compView = nullptr;
    // Merging and splitting classes and competitions, the configuration
    // assistant (null: "not built").
    IAssistantCommands* assistant = nullptr;

    // The checks of the players a federation file brought: TTR values and
    // birth dates against their classes (clubs). Empty: "not built".
    using PlayerCheck = std::function<bool(CZorDocument*)>;
    PlayerCheck importedTTRCheck;
    PlayerCheck importedBirthCheck;
    // The completion of an elimination stage read from our own federation
    // file (draw fields). Empty: "not built".
    using KoFieldCompletion = std::function<bool(CZorDoc*, long competition)>;
    KoFieldCompletion importedKoFieldCompletion;

    // Match progress's Swiss field: the next round of a sub-competition drawn
    // and written (draw fields). Empty, or null made: "not built".
    using SwissRoundsMaker = std::function<std::unique_ptr<ISwissRounds>(CZorDoc*)>;
    SwissRoundsMaker swissRounds;

    // The certificates' form for a competition-type selection (forms); null,
    // or null made: the placings' plain form.
    using CertificateFormMaker = std::unique_ptr<zor::placings::ICertificateForm> (*)(CZorDocument& doc, int formKind);
    CertificateFormMaker certificateForm = nullptr;

    // A list view's printer set-up over its print functions (printing); true
    // when settings were stored. Null: "not built".
    using ViewPrinterSetup = bool (*)(QWidget* view, const QList<unsigned>& functions);
    ViewPrinterSetup viewPrinterSetup = nullptr;

    // The program's main window (shell) while it lives; null: none.
    IMainFrameAccess* mainFrame = nullptr;

private:
    CDocServices& parts() { return docServices ? *docServices : m_base; }

    CDocServices m_base;
};
