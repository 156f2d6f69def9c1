// The tournament form over a real file: each check refuses its input with
// its German message and the form is stored anyway; Apply stores and frees the other
// views; the kind and proposal choices; the mini-championship decision; the
// options and version of an opened file; the document's save.

#include "TourneyFixture.h"

#include "tournament/TourneyForm.h"
#include "tournament/TourneyRequests.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "foundation/document/VersionInfo.h"
#include "support/ChannelDouble.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "stringids/common.h"
#include "stringids/file-safety.h"
#include "stringids/tournament.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tourney;
using zortest::Expect;

namespace {

// What the form asked of its window.
class FakeHost : public ITourneyFormHost
{
public:
    // The overrides just record what the form asked for. Plain members keep the last call, so a
    // test that checks a later step may have to reset them first.
    void EnableViewCommands(bool enable) override { viewCommands = enable; }
    void SetApplyEnabled(bool enable) override { apply = enable; }
    void FocusField(Field field, int selectFrom) override
    {
        focus = field;
        focusFrom = selectFrom;
    }
    void ShowForm() override { ++shown; }
    // The calls are kept in order, so a second notice for the same change shows as an extra
    // element.
    void MiniChampionshipChanged(bool m) override { miniChanges << m; }

    // Empty until the form has spoken. A comparison with false therefore fails if the form never
    // locked the views, which a plain bool would hide.
    std::optional<bool> viewCommands;
    bool apply = false;
    Field focus = Field::None;
    // -1 means that no focus was asked for; 0 selects from the first character.
    int focusFrom = -1;
    int shown = 0;
    QList<bool> miniChanges;
};

// The form as a view of its document: what a window does with a change notice.
class FormView : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override
    {
        // Hint 0 is MFC's general update without a particular change, and it is not passed on to
        // the form.
        if (form && hint != 0)
            form->OnUpdate(hint);
    }
    // Not owned. The view must leave its document before the form is destroyed, or a notice would
    // reach a dead form.
    CTourneyForm* form = nullptr;
};

// Each test works on a new file of its own. The form is not opened in SetUp, because a test may
// first have to write the record that the form reads when it is initialised.
class TourneyFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are reset here and again in TearDown, so a test that writes them neither
        // depends on an earlier test nor affects a later one.
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        doc = std::make_unique<CZorDoc>();
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        // The form was made over a reference to the document and has to go first.
        form.reset();
        doc.reset();
        // Checked after form and document are closed, so a box raised by the closing still meets
        // the script.
        port.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // May be called again within a test: the new form is built before the old one is destroyed,
    // and it is then initialised from the current record.
    void open(const QString& version = QStringLiteral("11.9.3"))
    {
        form = std::make_unique<CTourneyForm>(*doc, host);
        form->Initialise(version);
    }
    // The record as stored, read through a set of its own.
    struct Stored
    {
        QString title, subtitle, city, year, start;
        long kind;
    };
    // The set is opened afresh for each call and passes by the form and the document's own set, so
    // the result shows what was really stored, not what is still being edited.
    Stored stored()
    {
        CTourneySet s(doc.get());
        s.Open();
        // The values follow the order of Stored's members. A NULL date becomes an empty text, so
        // it compares equal to a date field the test has cleared.
        return {s.m_TourneyTitle,
                s.m_TourneySubTitle,
                s.m_TourneyCity,
                s.m_TourneyYear,
                s.IsFieldNull(&s.m_TourneyStartDate) ? QString()
                                                     : s.m_TourneyStartDate.Format(QStringLiteral("%d.%m.%Y")),
                s.m_TourneyKind};
    }

    // The members are destroyed in reverse order, so the port outlives the document, and the host
    // outlives the form that refers to it.
    zortest::ScriptedUiPort port;
    QString path;
    std::unique_ptr<CZorDoc> doc;
    FakeHost host;
    std::unique_ptr<CTourneyForm> form;
};

// The other computer: a second document on the same file with its form as a
// view, and the channel that brings it this computer's notices.
class TwoComputersFormTest : public TourneyFormTest
{
protected:
    void openOther()
    {
        otherDoc = std::make_unique<CZorDoc>();
        otherDoc->m_bAutoDelete = false;
        // ASSERT in a helper leaves only the helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test itself stops as well.
        ASSERT_TRUE(otherDoc->OnOpenDocument(path));
        otherForm = std::make_unique<CTourneyForm>(*otherDoc, otherHost);
        otherForm->Initialise(QStringLiteral("11.9.3"));
        // The view gets its form before it joins the document, so it can pass on a notice from the
        // first one.
        otherView.form = otherForm.get();
        otherDoc->AddView(&otherView);
        channel = std::make_unique<zortest::ChannelDouble>();
    }
    void TearDown() override
    {
        channel.reset();
        // The document is missing if a test stopped before openOther. Otherwise the view leaves it
        // while both still exist; with automatic deletion off, the document outlives its last
        // view.
        if (otherDoc)
            otherDoc->RemoveView(&otherView);
        otherForm.reset();
        otherDoc.reset();
        // GoogleTest calls just this override, so the base class has to be told to close its own
        // form and document.
        TourneyFormTest::TearDown();
    }

    std::unique_ptr<CZorDoc> otherDoc;
    FakeHost otherHost;
    std::unique_ptr<CTourneyForm> otherForm;
    FormView otherView;
    std::unique_ptr<zortest::ChannelDouble> channel;
};

// A new file completed here: the other computer's form leaves its placeholders
// and frees its views at the notice, without reopening the file.
TEST_F(TwoComputersFormTest, AFormCompletedHereReachesTheOtherComputer)
{
    open();
    ASSERT_NO_FATAL_FAILURE(openOther());
    ASSERT_EQ(otherHost.viewCommands, false) << "a new file waits for its kind there too";

    // The answer is laid ready before the dialog is asked for: the lambda fills in the request as
    // a user would, and IDOK closes it.
    port.AnswerDialog<TourneyKindRequest>(IDOK, [](TourneyKindRequest& r) { r.kind = TOURNEY_KIND_INDIVIDUAL; });
    form->ChooseKind();
    const tourneytest::TourneyData data;
    form->Texts().title = data.title;
    form->Texts().subtitle = data.subtitle;
    form->Texts().city = data.city;
    form->Texts().year = data.year;
    form->Texts().startDate = QStringLiteral("16.11.2024");
    form->Texts().endDate = QStringLiteral("16.11.2024");
    // The texts are changed directly, so this call takes the place of the window's report that
    // something was typed. It is what marks the form as edited and locks the views.
    form->FieldChanged();
    ASSERT_TRUE(form->Apply());
    // The notice arrives when the test delivers it, not at Apply, so the other form's state before
    // and after can be told apart.
    channel->DeliverTo(*otherDoc);

    EXPECT_EQ(otherForm->TourneyKind(), TOURNEY_KIND_INDIVIDUAL);
    EXPECT_EQ(otherForm->Texts().title, data.title);
    EXPECT_EQ(otherForm->Texts().subtitle, data.subtitle);
    EXPECT_EQ(otherHost.viewCommands, true) << "the tournament's views are free there";
    EXPECT_FALSE(otherHost.apply);
}

// A notice keeps what the other computer's user typed and brings the rest;
// F5 there reads the file as stored now, also when no notice came.
TEST_F(TwoComputersFormTest, TypedTextsStayAndF5ReadsTheFile)
{
    // Stored before either form opens, so both start from the same complete record with the place
    // Neustadt.
    tourneytest::WriteTourney(*doc, {});
    open();
    ASSERT_NO_FATAL_FAILURE(openOther());
    otherForm->Texts().city = QStringLiteral("Bergheim");
    otherForm->FieldChanged();

    form->Texts().title = QStringLiteral("Stadtmeisterschaften");
    form->FieldChanged();
    ASSERT_TRUE(form->Apply());
    // The notice is merged field by field: the title was untouched there and takes the new value,
    // while the place typed there wins over the file.
    channel->DeliverTo(*otherDoc);
    EXPECT_EQ(otherForm->Texts().title, QStringLiteral("Stadtmeisterschaften"));
    EXPECT_EQ(otherForm->Texts().city, QStringLiteral("Bergheim")) << "what was typed there stays";
    EXPECT_TRUE(otherForm->IsModified());

    // Stored here, no notice heard there (a lost datagram).
    form->Texts().subtitle = QStringLiteral("Jugend");
    form->FieldChanged();
    ASSERT_TRUE(form->Apply());
    // Nothing was delivered, so the subtitle can come only from the file. Unlike a notice, the
    // refresh also drops the typed 'Bergheim'.
    otherForm->Refresh();
    EXPECT_EQ(otherForm->Texts().subtitle, QStringLiteral("Jugend"));
    EXPECT_EQ(otherForm->Texts().city, QStringLiteral("Neustadt")) << "F5 goes back to the file";
    EXPECT_EQ(otherHost.viewCommands, true);
}

TEST_F(TourneyFormTest, ANewFileWaitsForItsKind)
{
    // The record is left as the new file has it, without a kind. The form therefore locks the
    // views, offers Apply and points to the kind.
    open();
    EXPECT_EQ(form->TourneyKind(), TOURNEY_KIND_NONE);
    EXPECT_EQ(host.viewCommands, false);
    EXPECT_TRUE(host.apply);
    EXPECT_EQ(host.focus, Field::Kind);
    EXPECT_FALSE(form->HasClasses()) << "import and assistant buttons are offered";

    // An expected box is announced before the call that raises it.
    port.ExpectBox(Expect::Id(IDS_TOURNEY_KIND_MISSING));
    EXPECT_FALSE(form->Apply());
    EXPECT_EQ(host.viewCommands, false);
}

TEST_F(TourneyFormTest, EachCheckRefusesWithItsMessageAndTheFormIsStoredAnyway)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    ASSERT_EQ(host.viewCommands, true) << "a complete record frees the views";
    // A copy, since the loop overwrites the form's own texts. Each row spoils one value of this
    // complete set, so the message can come from that check alone.
    const FormTexts good = form->Texts();

    struct Case
    {
        const char* what;
        std::function<void(FormTexts&)> change;
        Expect message;
        Field field;
    };
    // '<Turnier-Titel>' is the placeholder of a new form, and 'Runde>' shows that one bracket is
    // enough to refuse. '24' is too short for a year, and '2024/26' fails because the second year
    // does not follow the first.
    const Case cases[] = {
        {"title", [](FormTexts& t) { t.title = QStringLiteral("<Turnier-Titel>"); }, Expect::Id(IDS_TOURNEY_NAME_WRONG),
         Field::Title},
        {"subtitle", [](FormTexts& t) { t.subtitle = QStringLiteral("Runde>"); }, Expect::Id(IDS_TOURNEY_NAME_WRONG),
         Field::Subtitle},
        {"place", [](FormTexts& t) { t.city.clear(); }, Expect::Id(IDS_TOURNEY_PLACE_WRONG), Field::Place},
        {"year", [](FormTexts& t) { t.year = QStringLiteral("24"); },
         Expect::Text(QStringLiteral("Ungültiges Turnierjahr '24'")), Field::Year},
        {"season", [](FormTexts& t) { t.year = QStringLiteral("2024/26"); },
         Expect::Text(QStringLiteral("Ungültige Spielzeit '2024/26'")), Field::Year},
        {"date", [](FormTexts& t) { t.startDate.clear(); }, Expect::Id(IDS_TOURNEY_DATE_WRONG), Field::StartDate},
    };
    for (const Case& c : cases) {
        FormTexts typed = good;
        c.change(typed);
        form->Texts() = typed;
        form->FieldChanged();
        port.ExpectBox(c.message);
        EXPECT_FALSE(form->Apply()) << c.what;
        EXPECT_EQ(host.focus, c.field) << c.what;
        EXPECT_EQ(host.viewCommands, false) << "wrong data keep the views locked: " << c.what;
        EXPECT_TRUE(host.apply) << c.what;
        // Apply returned false because of the checks, not because nothing was written: the refused
        // values are in the file, and the views stay locked over them.
        const Stored after = stored();
        EXPECT_EQ(after.title, typed.title) << c.what;
        EXPECT_EQ(after.subtitle, typed.subtitle) << c.what;
        EXPECT_EQ(after.city, typed.city) << c.what;
        EXPECT_EQ(after.year, typed.year) << c.what;
        EXPECT_EQ(after.start, typed.startDate) << c.what;
        EXPECT_FALSE(doc->IsModified()) << c.what;
    }
}

TEST_F(TourneyFormTest, ApplyStoresTheFormAndFreesTheViews)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    form->Texts().title = QStringLiteral("Stadtmeisterschaften");
    // The season may cross the century: 00 follows 99 here, where a plain comparison of the two
    // numbers would refuse it.
    form->Texts().year = QStringLiteral("2099/00");
    form->Texts().startDate = QStringLiteral("3.1.2100");
    form->Texts().endDate = QStringLiteral("04.01.2100");
    form->FieldChanged();
    EXPECT_EQ(host.viewCommands, false) << "an edit locks the views until it is applied";
    ASSERT_TRUE(form->Apply());
    EXPECT_EQ(host.viewCommands, true);
    EXPECT_FALSE(host.apply);
    EXPECT_FALSE(form->IsModified());
    EXPECT_FALSE(doc->IsModified());
    const Stored after = stored();
    EXPECT_EQ(after.title, QStringLiteral("Stadtmeisterschaften"));
    EXPECT_EQ(after.year, QStringLiteral("2099/00"));
    // Typed as '3.1.2100'; Stored formats the date with two digits for day and month.
    EXPECT_EQ(after.start, QStringLiteral("03.01.2100"));
    EXPECT_EQ(after.kind, TOURNEY_KIND_INDIVIDUAL);
}

// A file the program keeps unchanged (a newer version of the program wrote
// it): Apply (the tick, Return) says why nothing is stored, naming that cause,
// keeps what was typed, and the tournament's other views open on what the file
// holds, as before the edit. A write-protected file is not opened: the
// engine's refusal (3051) and the word on denied access.
TEST_F(TourneyFormTest, OnAReadOnlyFileApplySaysWhyAndFreesTheViews)
{
    tourneytest::WriteTourney(*doc, {});
    // The file has to be closed first, so that it is opened anew under the changed permissions.
    doc.reset();

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Empties the record of boxes, so the count below covers this opening alone.
    port.Clear();
    doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    port.ExpectBox(Expect::Text(QStringLiteral("(3051)")));
    port.ExpectBox(Expect::Text(zor::LoadString(IDS_ACCESS_REFUSED)));
    EXPECT_FALSE(doc->OnOpenDocument(path));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Boxes().size(), 2);
    doc.reset();
    // Write permission must be back before the next statement changes the file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // Written past the document, which is closed at this point. The high version makes the next
    // opening read-only although the file itself can be written.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '99.0.0.0'"));
    port.Clear();
    doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    port.ExpectBox(Expect::Id(IDS_FILE_NEWER_VERSION));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_TRUE(doc->IsReadOnly());
    open();
    ASSERT_EQ(host.viewCommands, true);
    form->Texts().city = QStringLiteral("Altstadt");
    form->FieldChanged();
    // An edit locks the views here too, although it cannot be stored.
    EXPECT_EQ(host.viewCommands, false);

    port.ExpectBox(Expect::Id(IDS_DAO_FILE_NEWER_READ_ONLY));
    EXPECT_FALSE(form->Apply());
    port.VerifyAllUsed();
    // One box came at the opening and one at Apply.
    EXPECT_EQ(port.Boxes().size(), 2);
    // After a failed check the views stay locked because wrong data are in the file. Here nothing
    // was stored, so the file still holds the complete record.
    EXPECT_EQ(host.viewCommands, true) << "the views open on the file's values";
    EXPECT_EQ(form->Texts().city, QStringLiteral("Altstadt")) << "what was typed stays";
    EXPECT_EQ(stored().city, QStringLiteral("Neustadt"));
    // Closed here in the usual order; TearDown then resets empty pointers, which does nothing.
    form.reset();
    doc.reset();
}

TEST_F(TourneyFormTest, UndoGoesBackToTheRecord)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    form->Texts().city = QStringLiteral("Altstadt");
    form->FieldChanged();
    // Undo restores the texts from the record and also takes back what the edit did: the views are
    // free again and Apply is off.
    form->Undo();
    EXPECT_EQ(form->Texts().city, QStringLiteral("Neustadt"));
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(host.viewCommands, true);
    EXPECT_FALSE(host.apply);
}

TEST_F(TourneyFormTest, AChosenKindIsWrittenWithTheFormAndNoKindResetsTheName)
{
    tourneytest::TourneyData data;
    data.kind = TOURNEY_KIND_NONE;
    tourneytest::WriteTourney(*doc, data);
    open();
    port.AnswerDialog<TourneyKindRequest>(IDOK, [](TourneyKindRequest& r) { r.kind = TOURNEY_KIND_TEAM; });
    form->ChooseKind();
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_TEAM);
    // The document takes the kind at once, the file not before Apply. In between, form and
    // document both count as modified.
    EXPECT_EQ(stored().kind, TOURNEY_KIND_NONE) << "the choice waits for Apply";
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(form->Apply());
    EXPECT_EQ(stored().kind, TOURNEY_KIND_TEAM);

    // Choosing no kind with OK is a choice of its own: title and subtitle go back to their
    // placeholders, and the focus asks for the kind again.
    port.AnswerDialog<TourneyKindRequest>(IDOK, [](TourneyKindRequest& r) { r.kind = TOURNEY_KIND_NONE; });
    form->ChooseKind();
    EXPECT_EQ(form->Texts().title, QStringLiteral("<Turnier-Titel>"));
    EXPECT_EQ(form->Texts().subtitle, QStringLiteral("<Turnier-Untertitel>"));
    EXPECT_EQ(host.focus, Field::Kind);

    // Cancelling keeps the kind of the choice before, which was none.
    port.AnswerDialog<TourneyKindRequest>(IDCANCEL);
    form->ChooseKind();
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_NONE);
}

TEST_F(TourneyFormTest, AProposalKeepsTheTitlesNumber)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    form->Texts().title = QStringLiteral("12. Vereinsmeisterschaft");
    // The checks in the lambda run in place of the dialog and see what the form hands it. '12. '
    // is cut off before the request and put back in front of the title that was chosen.
    port.AnswerDialog<TourneySelectRequest>(IDOK, [](TourneySelectRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Vereinsmeisterschaft"));
        EXPECT_EQ(r.kind, TOURNEY_KIND_INDIVIDUAL);
        r.title = QStringLiteral("Stadtmeisterschaften");
        r.subtitle = QStringLiteral("<Turnier-Untertitel>");
    });
    form->ChooseProposal();
    EXPECT_EQ(form->Texts().title, QStringLiteral("12. Stadtmeisterschaften"));
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(host.focus, Field::Subtitle) << "the placeholder waits for input";
    // The selection starts at the first character, so typing replaces the placeholder.
    EXPECT_EQ(host.focusFrom, 0);
}

// The name check decides on the letters as typed and changes no menu; the store decides without case and
// swaps the clubs command once.
TEST_F(TourneyFormTest, TheNameCheckMakesAMiniChampionshipAsTypedAndTheStoreSwapsTheMenu)
{
    struct Case
    {
        const char* title;
        int kindAfterCheck;
    };
    // One letter makes the difference: 'mini-' is recognised when the kind is chosen, 'Mini-' not
    // before Apply.
    const Case cases[] = {
        {"mini-Meisterschaften", DOC_KIND_MINI_CHAMPIONSHIP},
        {"Mini-Meisterschaften", DOC_KIND_ORDINARY},
    };
    for (const Case& c : cases) {
        tourneytest::TourneyData data;
        data.kind = TOURNEY_KIND_NONE;
        tourneytest::WriteTourney(*doc, data);
        // The first row leaves the document a mini championship, so kind and recorded calls are
        // set back before the next form opens.
        doc->SetDocKind(DOC_KIND_ORDINARY);
        host.miniChanges.clear();
        open();
        form->Texts().title = QString::fromUtf8(c.title);
        form->Texts().subtitle = QStringLiteral("Ortsentscheid");
        port.AnswerDialog<TourneyKindRequest>(IDOK, [](TourneyKindRequest& r) { r.kind = TOURNEY_KIND_INDIVIDUAL; });
        form->ChooseKind();
        EXPECT_EQ(doc->GetDocKind(), c.kindAfterCheck) << c.title;
        EXPECT_TRUE(host.miniChanges.isEmpty()) << c.title;

        ASSERT_TRUE(form->Apply()) << c.title;
        EXPECT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP) << c.title;
        // Exactly one call, also in the first row, where the document already was a mini
        // championship before Apply. The menu therefore follows the store and not a change of the
        // document's kind.
        EXPECT_EQ(host.miniChanges, QList<bool>{true}) << c.title;
    }
}

TEST_F(TourneyFormTest, MiniChampionshipOnApplyAndBack)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    form->Texts().title = QStringLiteral("Mini-Meisterschaften");
    // Written in small letters on purpose: the store compares without case.
    form->Texts().subtitle = QStringLiteral("ortsentscheid");
    ASSERT_TRUE(form->Apply());
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);
    EXPECT_EQ(host.miniChanges, QList<bool>{true});

    // Title and subtitle must both fit. Changing the subtitle alone turns the tournament back into
    // an ordinary one and reports false to the window.
    form->Texts().subtitle = QStringLiteral("Ortsrunde");
    ASSERT_TRUE(form->Apply());
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_ORDINARY);
    EXPECT_EQ(host.miniChanges, (QList<bool>{true, false}));

    tourneytest::TourneyData team;
    team.kind = TOURNEY_KIND_TEAM;
    tourneytest::WriteTourney(*doc, team);
    // The record was rewritten behind the open form, so the form has to read it again before the
    // team case.
    form->Load();
    form->Texts().title = QStringLiteral("Mini-Meisterschaften");
    form->Texts().subtitle = QStringLiteral("Ortsentscheid");
    ASSERT_TRUE(form->Apply());
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_ORDINARY) << "team tournaments are no mini championships";
}

TEST_F(TourneyFormTest, OpeningWritesTheVersionAndBringsTheOptions)
{
    tourneytest::WriteTourney(*doc, {});
    {
        CTourneySet* s = doc->GetTourneySet();
        s->Edit();
        s->SetValue(s->m_Flags1, long(0x4));
        s->Update();
    }
    CRegistry reg;
    // Set to a value other than the file's, so that the 2 expected below can come only from the
    // file. The default given to the read is 1 as well, so a missing entry would not pass either.
    reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1);
    open(QStringLiteral("11.9.3"));
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1), 2u)
        << "the file's name form is the user's now";
    CTourneySet s(doc.get());
    s.Open();
    // The version was written by opening the form; Apply was not called.
    EXPECT_EQ(s.m_Version, QStringLiteral("11.9.3"));
}

// Opening a file compares its version with this program's, number by number:
// a newer program's file opens read-only with its notice, and neither the
// opening nor the form changes a byte of it. The same or an older version, or
// one that cannot be read, opens as always and takes this program's version;
// so does a file with the template's version, which every new file carries.
TEST_F(TourneyFormTest, ANewerProgramsFileOpensReadOnlyAndKeepsItsVersion)
{
    // The table is relative to this version. When the program's version changes, this line fails
    // first and says why the rows no longer fit.
    ASSERT_EQ(VersionInfo::ProgramText(), QStringLiteral("11.9.3"));
    struct Case
    {
        const char* stored;  // null: no version
        bool newer;
    };
    const Case cases[] = {
        {"99.0.0.0", true},
        {"11.10", true},
        {"11.9.10", true},
        {"11.9.3.1", true},
        {"12.0.0.1", true},
        {"12.1", true},
        {"11.9.3", false},
        {"11.9.3.0", false},
        {"11.9", false},
        {"11.8.99", false},
        {"10.99.99", false},
        {"", false},
        {nullptr, false},
        {"abc", false},
        {"x.99", false},
        // What the template gives every new file, above the program's own version: this program's.
        {"12.0.0.0", false},
    };
    tourneytest::WriteTourney(*doc, {});
    // Closed before the loop, because each row changes and reads the file from outside before
    // opening it.
    doc.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "null");
        zortest::ExecRaw(path, c.stored ? QStringLiteral("UPDATE Configuration SET Version = '%1'").arg(c.stored)
                                        : QStringLiteral("UPDATE Configuration SET Version = NULL"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Taken after the version was written and before the document opens, so a difference later
        // can come only from the document or the form.
        const QByteArray before = file.readAll();
        file.close();
        if (c.newer)
            port.ExpectBox(Expect::Text(QStringLiteral("wurde von einer neueren Version des Programms geschrieben "
                                                       "(Version %1; dieses Programm hat die Version 11.9.3). Sie wird "
                                                       "nur zum Lesen geöffnet")
                                            .arg(c.stored)));
        doc = std::make_unique<CZorDoc>();
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        port.VerifyAllUsed();
        EXPECT_EQ(doc->IsReadOnly(), c.newer);
        open(VersionInfo::ProgramText());
        EXPECT_EQ(stored().title, QStringLiteral("Vereinsmeisterschaften")) << "the file is read";
        // Form and document are both closed before the file is looked at, so anything they write
        // while closing is included.
        form.reset();
        doc.reset();
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Version FROM Configuration")),
                  c.newer ? QString::fromUtf8(c.stored) : QStringLiteral("11.9.3"));
        if (c.newer) {
            // Only the files of newer programs are compared byte by byte; the others take this
            // program's version and so do change.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files in full on a
            // failure.
            EXPECT_TRUE(file.readAll() == before) << "not a byte of the file changed";
            file.close();
        }
        port.Clear();
    }

    // Open for writing here while a newer program on another computer stamped
    // the file: the form opened afterwards leaves that stamp.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '11.9.2'"));
    doc = std::make_unique<CZorDoc>();
    doc->m_bAutoDelete = false;
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_FALSE(doc->IsReadOnly());
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '11.10.0.0'"));
    doc->GetTourneySet()->Requery();
    open(VersionInfo::ProgramText());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Version FROM Configuration")),
              QStringLiteral("11.10.0.0"));
}

TEST_F(TourneyFormTest, AFederationFileWithoutOptionsKeepsItsPlaceMark)
{
    tourneytest::TourneyData data;
    data.tourneyID = QStringLiteral("BY-2024-17");
    data.flags2 = kFlags2PlaceFromFederation;
    tourneytest::WriteTourney(*doc, data);
    {
        CTourneySet* s = doc->GetTourneySet();
        s->Edit();
        // NULL means that the file carries no options, unlike a stored 0. The form then has to
        // write the user's options into the record.
        s->SetNull(s->m_Flags1);
        s->Update();
    }
    open();
    EXPECT_TRUE(form->IsFederation());
    EXPECT_TRUE(form->EditState().cityReadOnly) << "the place came from the federation file";
    CTourneySet s(doc.get());
    s.Open();
    EXPECT_FALSE(s.IsFieldNull(&s.m_Flags1)) << "the user's options went into the file";
    // Writing the options must leave this second field alone, or the place would become editable
    // at the next opening.
    EXPECT_TRUE(s.m_Flags2 & kFlags2PlaceFromFederation);
}

TEST_F(TourneyFormTest, ClassesHideTheStartButtons)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    EXPECT_FALSE(form->HasClasses());
    {
        // Added past the form, which learns of it through the hint below.
        CClassesSet classes(doc.get());
        classes.Open();
        classes.AddNew();
        classes.SetValue(classes.m_ID, 1L);
        classes.SetValue(classes.m_Name, QStringLiteral("Herren"));
        classes.Update();
    }
    form->OnUpdate(hint::Classes);
    EXPECT_TRUE(form->HasClasses());
}

TEST_F(TourneyFormTest, AnotherComputersChangeIsReadAgain)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    {
        // A second set on the same document plays the other computer: it changes the file without
        // touching the form's texts.
        CTourneySet other(doc.get());
        other.Open();
        other.Edit();
        other.SetValue(other.m_TourneyCity, QStringLiteral("Bergheim"));
        other.Update();
    }
    // The hint joins two bits, the one that names the sender and the one that says what changed.
    form->OnUpdate(hint::sender::Tourney | hint::Tourney);
    EXPECT_EQ(form->Texts().city, QStringLiteral("Bergheim"));
}

// Another computer stores an incomplete record: the reload and F5 run the checks without messages, and a failing
// one locks the views, enables 1006 and puts the focus on the field; the place check after an import does the same.
TEST_F(TourneyFormTest, AFailingSilentCheckLocksTheViews)
{
    const struct
    {
        const char* what;
        const char* city;  // stored by the other computer
        int how;           // 0 the other computer's hint, 1 F5, 2 the place check after an import
        bool locked;
        Field focus;
    } cases[] = {
        {"a reload of a wrong place", "", 0, true, Field::Place},
        {"F5 over a wrong place", "<Ort>", 1, true, Field::None},
        {"the import's place check", "", 2, true, Field::Place},
        {"a reload of a right place", "Bergheim", 0, false, Field::None},
        {"F5 over a right place", "Bergheim", 1, false, Field::None},
    };
    tourneytest::WriteTourney(*doc, {});
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The place right again, read at the notice: the views are free.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET TourneyCity = 'Bergheim'"));
        // A row before may have left the views locked, so each row starts from a valid place that
        // the form has read.
        form->OnUpdate(hint::sender::Tourney | hint::Tourney);
        ASSERT_EQ(host.viewCommands, true);
        // Another computer stores the place.
        zortest::ExecRaw(path,
                         QStringLiteral("UPDATE Configuration SET TourneyCity = '%1'").arg(QString::fromUtf8(c.city)));
        // The host remembers the last focus. It is cleared so that the check below sees only what
        // this row asks for.
        host.focus = Field::None;
        switch (c.how) {
        case 0: form->OnUpdate(hint::sender::Tourney | hint::Tourney); break;
        case 1: form->Refresh(); break;
        default:
            // Neither a hint nor a refresh happens in this case, so the place is put into the form
            // by hand, as an import would leave it.
            form->Texts().city = QString::fromUtf8(c.city);
            form->CheckPlaceSilently();
            break;
        }
        EXPECT_TRUE(port.Boxes().isEmpty()) << "no message";
        EXPECT_EQ(host.viewCommands, !c.locked);
        EXPECT_EQ(host.apply, c.locked) << "1006";
        // F5 over a wrong place locks the views as well but leaves the field's focus unasked,
        // hence None in that row.
        EXPECT_EQ(host.focus, c.focus) << "F5 puts the focus on the picture at its end";
    }
}

TEST_F(TourneyFormTest, TheDocumentsSaveWritesTheFormWithoutChecks)
{
    tourneytest::WriteTourney(*doc, {});
    open();
    form->Texts().city.clear();
    form->FieldChanged();
    CTourneySet* s = doc->GetTourneySet();
    s->Edit();
    // WriteTexts only fills the record: the caller opens the edit and ends it. An empty place,
    // which Apply would refuse with a message, goes into the file here.
    ASSERT_TRUE(form->WriteTexts(*s));
    s->Update();
    EXPECT_EQ(stored().city, QString());

    // 41 characters are too long for the place, so WriteTexts reports it, puts the focus on the
    // field and returns false.
    form->Texts().city = QString(41, QLatin1Char('x'));
    s->Edit();
    port.ExpectBox(Expect::Id(IDS_PARSE_STRING_SIZE));
    EXPECT_FALSE(form->WriteTexts(*s));
    // After a refusal the edit is still open, and the caller has to drop it instead of storing a
    // half-filled record.
    s->CancelUpdate();
    EXPECT_EQ(host.focus, Field::Place);
}

}  // namespace
