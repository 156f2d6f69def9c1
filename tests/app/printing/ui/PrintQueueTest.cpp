// Paper sources and printer properties against a real print queue: a
// scheduler of the test's own serves a stopped queue whose driver description
// names two trays, two-sided printing, a resolution and a stapler of the
// driver's own. The set-up dialog lists the queue's trays, "Eigenschaften"
// offers its options, and a job printed with the stored settings carries the
// function's tray and the user's options; the PDF printer has none of these.
// The same queue without its duplexer: its installable options are no job
// options, and two-sided printing chosen there is refused with a message.
// Where the scheduler cannot run the tests are skipped with the reason.

#include "PrivateScheduler.h"

#include "ResourceIds.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintQueues.h"
#include "printing/PrinterOptions.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrintDialogs.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/appbase/ZorPrint.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "stringids/printing.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

const QString kQueue = QStringLiteral("Turnierbuero");

// Two trays, two-sided printing, a resolution and an option of the driver's own.
const QByteArray kDriverDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: German
*LanguageEncoding: ISOLatin1
*PCFileName: "ZORTEST.PPD"
*Manufacturer: "Test"
*Product: "(Testdrucker)"
*ModelName: "Testdrucker"
*ShortNickName: "Testdrucker"
*NickName: "Testdrucker"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*cupsFilter: "application/vnd.cups-postscript 0 -"
*OpenUI *PageSize/Papiergroesse: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *InputSlot/Papierzufuhr: PickOne
*DefaultInputSlot: Tray1
*InputSlot Tray1/Schacht 1: "<</MediaPosition 0>>setpagedevice"
*InputSlot Tray2/Schacht 2: "<</MediaPosition 1>>setpagedevice"
*CloseUI: *InputSlot
*OpenUI *Duplex/Beidseitig: PickOne
*DefaultDuplex: None
*Duplex None/Aus: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Lange Kante: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Kurze Kante: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*OpenUI *Resolution/Aufloesung: PickOne
*DefaultResolution: 600dpi
*Resolution 300dpi/300 dpi: "<</HWResolution[300 300]>>setpagedevice"
*Resolution 600dpi/600 dpi: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *ZorStaple/Heften: PickOne
*DefaultZorStaple: Off
*ZorStaple Off/Aus: ""
*ZorStaple Corner/Ecke oben links: ""
*CloseUI: *ZorStaple
)ppd";

// The same printer with a duplexer to install, not installed: two-sided printing is offered, the
// queue cannot do it.
const QByteArray kWithoutDuplexer = kDriverDescription + R"ppd(*OpenGroup: InstallableOptions/Installierbare Optionen
*OpenUI *OptionDuplex/Duplexer: Boolean
*DefaultOptionDuplex: False
*OptionDuplex False/Nicht installiert: ""
*OptionDuplex True/Installiert: ""
*CloseUI: *OptionDuplex
*CloseGroup: InstallableOptions
*UIConstraints: *OptionDuplex False *Duplex DuplexNoTumble
*UIConstraints: *OptionDuplex False *Duplex DuplexTumble
*UIConstraints: *Duplex DuplexNoTumble *OptionDuplex False
*UIConstraints: *Duplex DuplexTumble *OptionDuplex False
)ppd";

QStringList Keywords(const QList<PrinterOption>& options)
{
    QStringList keywords;
    for (const PrinterOption& o : options)
        keywords << o.keyword;
    return keywords;
}

QStringList Texts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// One page with a line of text.
class COnePage : public CZorPrint
{
public:
    COnePage() : CZorPrint(nullptr) {}
    QString GetClassName() const override { return QStringLiteral("COnePage"); }
    int GetPageCount(CPrintDialog*, PrinterParam* param, int) override
    {
        m_param = *param;
        return 1;
    }
    void BeginPrinting(CDC* dc, CPrintInfo*) override { SetPrintSizes(dc, &m_param); }
    void Print(CDC* dc, CPrintInfo*) override
    {
        zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
        canvas.SetFont(100, false);
        canvas.Text(0, 0, QStringLiteral("Probe"));
    }

private:
    PrinterParam m_param;
};

class PrintQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        scheduler.emplace(kQueue, Description());
        if (!scheduler->Failure().isEmpty()) {
            const QString reason = QStringLiteral("no print scheduler of the test's own: ") + scheduler->Failure();
            std::printf("%s\n", qPrintable(reason));
            GTEST_SKIP() << reason.toStdString();
        }
        // The system's printers: the scheduler's queue and "PDF-Datei".
        CPrinterParamList().Load();
    }
    void TearDown() override { scheduler.reset(); }
    virtual QByteArray Description() const { return kDriverDescription; }

    // The test's own: its printer table ends with it.
    zor::CProgram program;
    CZorLibApp app;
    zortest::ScriptedUiPort port;
    std::optional<zortest::CPrivateScheduler> scheduler;
};

TEST_F(PrintQueueTest, TheQueuesTraysAndOptionsComeFromItsDriverDescription)
{
    const std::optional<PrinterFacts> facts = CPrintQueues::Describe(kQueue);
    ASSERT_TRUE(facts.has_value());
    const QList<OptionChoice> trays{{QStringLiteral("Tray1"), QStringLiteral("Schacht 1")},
                                    {QStringLiteral("Tray2"), QStringLiteral("Schacht 2")}};
    EXPECT_EQ(facts->sources, trays);
    // Paper size and source are the set-up's own lists.
    EXPECT_EQ(Keywords(facts->options),
              QStringList({QStringLiteral("Duplex"), QStringLiteral("Resolution"), QStringLiteral("ZorStaple")}));
    const PrinterOption& duplex = facts->options.at(0);
    EXPECT_EQ(duplex.text, QStringLiteral("Beidseitig"));
    EXPECT_EQ(duplex.defaultChoice, QStringLiteral("None"));
    EXPECT_EQ(duplex.choices.size(), 3);
    EXPECT_EQ(facts->options.at(1).defaultChoice, QStringLiteral("600dpi"));

    EXPECT_FALSE(CPrintQueues::Describe(QStringLiteral("Abgebaut")).has_value());
    EXPECT_TRUE(DescribePrinter(PdfFilePrinterName()).sources.isEmpty());
}

// The set-up of a function on the queue: its trays in the source list, its
// options behind "Eigenschaften"; on the PDF printer neither.
TEST_F(PrintQueueTest, TheSetUpListsTheTraysAndOpensTheQueuesOptions)
{
    ASSERT_TRUE(Printers().names().contains(kQueue));
    CZorPageSetupDialog dlg(QStringLiteral("PrintParticipants"), flag::A4Fixed, 0);
    dlg.m_settings = *AppPrinterTable().GetPrinterParam(QString());
    dlg.m_settings.printer = kQueue;
    ASSERT_TRUE(dlg.Create());
    auto* sources = dlg.GetDlgItem<QComboBox>(IDC_PS_SOURCE);
    EXPECT_EQ(Texts(sources),
              QStringList({QStringLiteral("Automatisch"), QStringLiteral("Schacht 1"), QStringLiteral("Schacht 2")}));
    EXPECT_TRUE(sources->isEnabled());
    // The queue's driver has A4 only: the paper list holds no size the queue lacks.
    auto* papers = dlg.GetDlgItem<QComboBox>(IDC_PS_PAPER);
    EXPECT_EQ(Texts(papers), QStringList{QStringLiteral("A4")});
    ASSERT_TRUE(dlg.GetDlgItem(IDC_PS_PROPERTIES)->isEnabled());
    sources->setCurrentIndex(2);

    port.AnswerDialog<PrinterPropertiesRequest>(IDOK, [](PrinterPropertiesRequest& r) {
        EXPECT_EQ(r.printer, kQueue);
        EXPECT_EQ(Keywords(r.options),
                  QStringList({QStringLiteral("Duplex"), QStringLiteral("Resolution"), QStringLiteral("ZorStaple")}));
        EXPECT_TRUE(r.chosen.isEmpty()) << "nothing chosen yet";
        r.chosen = {{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")},
                    {QStringLiteral("Resolution"), QStringLiteral("600dpi")},
                    {QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
    });
    QTest::mouseClick(dlg.GetDlgItem(IDC_PS_PROPERTIES), Qt::LeftButton);
    EXPECT_TRUE(CPrinterOptionStore::Load(kQueue).isEmpty()) << "stored on OK only";

    // The PDF printer has no trays and no options.
    auto* printers = dlg.GetDlgItem<QComboBox>(IDC_PS_PRINTER);
    printers->setCurrentIndex(printers->findText(PdfFilePrinterName()));
    dlg.SendNotify(IDC_PS_PRINTER, CBN_SELCHANGE);
    EXPECT_EQ(Texts(sources), QStringList({QStringLiteral("Automatisch")}));
    EXPECT_FALSE(sources->isEnabled());
    // The PDF printer tells no sizes: the whole paper-size list, the paper chosen kept.
    EXPECT_GT(papers->count(), 1);
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_PROPERTIES)->isEnabled());
    printers->setCurrentIndex(printers->findText(kQueue));
    dlg.SendNotify(IDC_PS_PRINTER, CBN_SELCHANGE);
    sources->setCurrentIndex(2);

    QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.m_settings.printer, kQueue);
    EXPECT_EQ(dlg.m_settings.paperSource, kFirstDriverSource + 1);
    // The driver's default is not kept as a choice.
    const OptionChoices stored{{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")},
                               {QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
    EXPECT_EQ(CPrinterOptionStore::Load(kQueue), stored);
    port.VerifyAllUsed();
}

// A job printed with a function's stored settings goes to the queue with the
// function's tray and the user's options of the queue; "Automatisch" sends no tray.
TEST_F(PrintQueueTest, AJobCarriesTheFunctionsTrayAndTheUsersOptions)
{
    const PrinterFacts facts = DescribePrinter(kQueue);
    CPrinterOptionStore::Save(kQueue, facts,
                              {{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")},
                               {QStringLiteral("ZorStaple"), QStringLiteral("Corner")}});
    const struct
    {
        const char* what;
        short source;
        const char* tray;  // null: none sent
    } cases[] = {
        {"the second tray", short(kFirstDriverSource + 1), "Tray2"},
        {"the first tray", kFirstDriverSource, "Tray1"},
        {"automatic", kSourceAutomatic, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterSettings settings = AppPrinterTable().Default();
        settings.printer = kQueue;
        settings.paperSize = 9;
        settings.paperSource = c.source;
        settings.orientation = 1;
        AppPrinterTable().SetPrinterParam(QStringLiteral("PrintParticipants"), settings);
        port.AnswerDialog<PrintSetupRequest>(IDOK, [&c](PrintSetupRequest& r) {
            EXPECT_EQ(r.printer, kQueue);
            EXPECT_EQ(r.paperSource, c.source) << "the print dialog opens on the stored source";
        });
        COnePage printout;
        CViewPrinting printing(nullptr, {ID_PP_PARTICIPANTS});
        ASSERT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 1);
        const QMap<QString, QString> job = scheduler->LastJobOptions();
        ASSERT_FALSE(job.isEmpty()) << "the job waits in the queue";
        EXPECT_EQ(job.value(QStringLiteral("InputSlot")), c.tray ? QLatin1String(c.tray) : QString());
        EXPECT_EQ(job.value(QStringLiteral("ZorStaple")), QStringLiteral("Corner"));
        EXPECT_EQ(job.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    }
    port.VerifyAllUsed();
}

// The properties dialog itself: one list per option, the user's choice or the driver's default selected.
TEST_F(PrintQueueTest, ThePropertiesDialogShowsEachOptionWithItsChoices)
{
    PrinterPropertiesRequest request;
    request.printer = kQueue;
    request.options = DescribePrinter(kQueue).options;
    request.chosen = {{QStringLiteral("Duplex"), QStringLiteral("DuplexTumble")}};
    CPrinterPropertiesDlg dlg(request);
    QComboBox* duplex = dlg.ChoiceBox(QStringLiteral("Duplex"));
    ASSERT_NE(duplex, nullptr);
    EXPECT_EQ(Texts(duplex),
              QStringList({QStringLiteral("Aus"), QStringLiteral("Lange Kante"), QStringLiteral("Kurze Kante")}));
    EXPECT_EQ(duplex->currentText(), QStringLiteral("Kurze Kante"));
    ASSERT_NE(dlg.ChoiceBox(QStringLiteral("Resolution")), nullptr);
    EXPECT_EQ(dlg.ChoiceBox(QStringLiteral("Resolution"))->currentText(), QStringLiteral("600 dpi"));
    dlg.ChoiceBox(QStringLiteral("ZorStaple"))->setCurrentIndex(1);
    const OptionChoices chosen = dlg.Chosen();
    EXPECT_EQ(chosen.value(QStringLiteral("ZorStaple")), QStringLiteral("Corner"));
    EXPECT_EQ(chosen.value(QStringLiteral("Duplex")), QStringLiteral("DuplexTumble"));
}

// The queue without its duplexer.
class QueueWithoutDuplexerTest : public PrintQueueTest
{
protected:
    QByteArray Description() const override { return kWithoutDuplexer; }
};

// What the queue is equipped with is no option of a job: "Eigenschaften" lists the job's options
// only, and knows which choices the queue cannot do as it is equipped.
TEST_F(QueueWithoutDuplexerTest, TheInstallableOptionsAreNoJobOptions)
{
    const PrinterFacts facts = DescribePrinter(kQueue);
    EXPECT_EQ(Keywords(facts.options),
              QStringList({QStringLiteral("Duplex"), QStringLiteral("Resolution"), QStringLiteral("ZorStaple")}));
    const PrinterOption& duplex = facts.options.at(0);
    const QMap<QString, QString> lacking{{QStringLiteral("DuplexNoTumble"), QStringLiteral("Duplexer")},
                                         {QStringLiteral("DuplexTumble"), QStringLiteral("Duplexer")}};
    EXPECT_EQ(duplex.lacking, lacking);
    EXPECT_TRUE(facts.options.at(1).lacking.isEmpty());
}

// Two-sided printing chosen on the queue without its duplexer: the user is told, in German, that it
// stays one-sided, and nothing two-sided is kept or sent; the other choices are.
TEST_F(QueueWithoutDuplexerTest, ChoosingTwoSidedPrintingSaysTheQueueCannot)
{
    for (const char* choice : {"DuplexNoTumble", "DuplexTumble"}) {
        SCOPED_TRACE(choice);
        CZorPageSetupDialog dlg(QStringLiteral("PrintParticipants"), flag::A4Fixed, 0);
        dlg.m_settings = *AppPrinterTable().GetPrinterParam(QString());
        dlg.m_settings.printer = kQueue;
        ASSERT_TRUE(dlg.Create());
        port.AnswerDialog<PrinterPropertiesRequest>(IDOK, [choice](PrinterPropertiesRequest& r) {
            EXPECT_FALSE(Keywords(r.options).contains(QStringLiteral("OptionDuplex")));
            r.chosen = {{QStringLiteral("Duplex"), QLatin1String(choice)},
                        {QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
        });
        port.Answer(IDOK, zortest::Expect::Id(IDS_PF_OPTION_NOT_INSTALLED));
        QTest::mouseClick(dlg.GetDlgItem(IDC_PS_PROPERTIES), Qt::LeftButton);
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        port.VerifyAllUsed();
        const OptionChoices stored{{QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
        EXPECT_EQ(CPrinterOptionStore::Load(kQueue), stored);
    }
    const QString told =
        zor::FormatString(IDS_PF_OPTION_NOT_INSTALLED, kQueue, QStringLiteral("Beidseitig"),
                          QStringLiteral("Lange Kante"), QStringLiteral("Duplexer"), QStringLiteral("Aus"));
    EXPECT_EQ(told, QStringLiteral("Der Drucker Turnierbuero kann „Beidseitig: Lange Kante“ nicht, weil "
                                   "„Duplexer“ nicht installiert ist. Es bleibt bei „Aus“."));
}

// A choice stored before the duplexer went: the job prints one-sided, and says so before it does;
// the other choices go with it.
TEST_F(QueueWithoutDuplexerTest, AStoredTwoSidedChoiceIsToldAndNotSent)
{
    const PrinterFacts facts = DescribePrinter(kQueue);
    const OptionChoices chosen{{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")},
                               {QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
    const QList<QPair<QString, QString>> sent{{QStringLiteral("ZorStaple"), QStringLiteral("Corner")}};
    EXPECT_EQ(JobOptions(facts, chosen, kSourceAutomatic), sent);

    CPrinterOptionStore::Save(kQueue, facts, chosen);
    PrinterSettings settings = AppPrinterTable().Default();
    settings.printer = kQueue;
    settings.paperSize = 9;
    settings.orientation = 1;
    AppPrinterTable().SetPrinterParam(QStringLiteral("PrintParticipants"), settings);
    port.AnswerDialog<PrintSetupRequest>(IDOK);
    port.Answer(IDOK, zortest::Expect::Text(QStringLiteral("„Beidseitig: Lange Kante“ nicht")));
    COnePage printout;
    CViewPrinting printing(nullptr, {ID_PP_PARTICIPANTS});
    ASSERT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 1);
    const QMap<QString, QString> job = scheduler->LastJobOptions();
    ASSERT_FALSE(job.isEmpty()) << "the job waits in the queue";
    EXPECT_EQ(job.value(QStringLiteral("ZorStaple")), QStringLiteral("Corner"));
    EXPECT_NE(job.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_FALSE(job.contains(QStringLiteral("Duplex")));
    port.VerifyAllUsed();
}

}  // namespace
