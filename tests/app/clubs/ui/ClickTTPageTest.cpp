// The options page "click-TT": its defaults on a fresh profile, the switches
// shown by tournament kind, saving only what changed, reading what the
// tournament file mirrored, reset, and the federation shared with the page
// "Verband" — driven by clicks and keys in the options sheet.

#include "app/document/DocTestUtil.h"
#include "app/tournament/TourneyFixture.h"
#include "ResourceIds.h"

#include "clubs/ui/FederationPage.h"
#include "clubs/ui/ClickTTPage.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "shell/ui/MainFrame.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "strings/StringUtil.h"
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using zor::exchange::ClickTTValues;

// Opens a tournament file with the options sheet over it, operates the controls with mouse and
// keyboard, and compares two results: what the page reports through ShownValues and what reached
// the stored profile. The fixture first writes a small federation list and registers both pages.
// openSheet then builds the file and the sheet and returns the page that click and choose act on.
// Each test sets any profile values it needs before openSheet, because the page compares against
// its opening values when it saves.
int ProfileInt(const char* name, int def = -1)
{
    // The default of -1 tells a missing entry from a stored 0 or 1, so a test can check that a
    // switch was not written at all.
    return int(CRegistry().GetProfileInt(QStringLiteral("Click-TT"), QString::fromLatin1(name), def));
}

class ClickTTPageTest : public zortest::ProgramFixture
{
protected:
    ClickTTPageTest() : ProgramFixture(QSize(1100, 700)) {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(tmp.isValid());
        const QString feds = tmp.path() + QStringLiteral("/federations.csv");
        // The first row is the header; the others hold full name, short name and structure. The
        // combo boxes are searched by full name, while the profile holds the short one.
        zor::WriteTextFileLines(
            feds, {"Verband;Kürzel;Struktur", "Norddeutscher Verband;NdTTV;2", "Saarland-Verband;SaTTV;1"});
        zordoctest::SetMachineString(QString(), "FederationList", feds);
        zor::exchange::RegisterClickTTPage();
        zor::clubs::RegisterFederationPage();
    }
    void TearDown() override
    {
        // The sheet was built on doc and frame, so it goes before the base fixture takes its own
        // things down.
        sheet.reset();
        ProgramFixture::TearDown();
    }
    // Returns null if the file does not open or the tab holds another kind of page, so callers
    // assert on the result before using it.
    CClickTTPage* openSheet(int kind)
    {
        tourneytest::TourneyData data;
        data.kind = kind;
        // The kind is part of the file name, so a test that opens one sheet per kind gets a
        // separate file for each.
        doc = openFile(zortest::TournamentBuilder(QStringLiteral("Turnier%1.zorx").arg(kind)).Write([&](CZorDoc& prep) {
            tourneytest::WriteTourney(prep, data);
        }));
        if (!doc)
            return nullptr;
        sheet = std::make_unique<COptionsDlg>(doc, frame);
        sheet->m_nStartPage = IClickTTFederationPeer::kOptionsTab;
        EXPECT_TRUE(sheet->Create(frame));
        sheet->show();
        QCoreApplication::processEvents();
        return dynamic_cast<CClickTTPage*>(sheet->GetPage(IClickTTFederationPeer::kOptionsTab));
    }
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void click(CDialog* page, int id)
    {
        auto* button = page->GetDlgItem<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        // The click lands near the left edge, at half height, where a check box or radio button
        // has its indicator; the middle of a wide control may lie beyond its text.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }
    // Selects by arrow keys, as a user would, so the page also sees the entries passed on the way
    // to the target.
    void choose(CDialog* page, int id, const QString& name)
    {
        auto* box = page->GetDlgItem<QComboBox>(id);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        const int target = box->findText(name);
        // findText gives -1 for an unknown name; without this stop the loop below would never
        // reach its target.
        ASSERT_GE(target, 0);
        if (box->currentIndex() < 0)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() != target)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    // A missing control counts as not shown. isVisible also needs visible parents, which is why
    // openSheet shows the sheet first.
    bool shown(CDialog* page, int id) { return page->GetDlgItem(id) && page->GetDlgItem(id)->isVisible(); }

    QTemporaryDir tmp;
    CZorDoc* doc = nullptr;
    std::unique_ptr<COptionsDlg> sheet;
};

}  // namespace

TEST_F(ClickTTPageTest, AFreshProfileShowsTheDefaultsAndTheSwitchesOfTheKind)
{
    struct Case
    {
        int kind;
        bool autoHierarchy;
        bool buildTeams;
    };
    for (const Case& c : {Case{TOURNEY_KIND_INDIVIDUAL, true, false}, Case{TOURNEY_KIND_TEAM, false, true}}) {
        SCOPED_TRACE(c.kind);
        CClickTTPage* page = openSheet(c.kind);
        ASSERT_NE(page, nullptr);
        const ClickTTValues v = page->ShownValues();
        // buildTeams is expected for both kinds, although an individual tournament hides its
        // switch: a hidden switch still reports its value.
        EXPECT_TRUE(v.replaceClubNames && v.classNamesFromTTR && v.hierarchyEquality && v.checkCompetitions &&
                    v.buildTeams);
        EXPECT_FALSE(v.agesFromTtrRemarks || v.autoHierarchy);
        EXPECT_EQ(shown(page, IDC_CT_AUTO_HIERARCHY), c.autoHierarchy);
        EXPECT_FALSE(shown(page, IDC_CT_HIERARCHY_EQUALITY)) << "shown only while the automatic hierarchy is ticked";
        EXPECT_EQ(shown(page, IDC_CT_BUILD_TEAMS), c.buildTeams);
        if (c.kind == TOURNEY_KIND_INDIVIDUAL) {
            click(page, IDC_CT_AUTO_HIERARCHY);
            EXPECT_TRUE(shown(page, IDC_CT_HIERARCHY_EQUALITY));
            picture(sheet.get(), "clicktt-page.png");
            click(page, IDC_CT_AUTO_HIERARCHY);
            EXPECT_FALSE(shown(page, IDC_CT_HIERARCHY_EQUALITY));
        }
        // Closes this kind's sheet before openSheet replaces doc for the next one.
        sheet.reset();
    }
}

TEST_F(ClickTTPageTest, SavingWritesOnlyWhatChanged)
{
    CClickTTPage* page = openSheet(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_NE(page, nullptr);
    // Nothing has been touched yet, so even the defaults that are on must stay out of the profile.
    ASSERT_TRUE(page->SaveOptions());
    for (const char* name : {"ReplaceClubNames", "ClassNamesFromTTR", "AgesFromTtrRemarks", "AutoHierarchy",
                             "HierarchyEquality", "CheckCompetitions", "BuildTeams"})
        EXPECT_EQ(ProfileInt(name), -1) << name << " written without a change";
    EXPECT_EQ(sheet->PendingHint, 0);

    // A changed equality is not written while the automatic hierarchy is off.
    click(page, IDC_CT_AUTO_HIERARCHY);
    // The equality switch can be clicked only now, while the automatic hierarchy is ticked; the
    // next click hides it again.
    click(page, IDC_CT_HIERARCHY_EQUALITY);
    click(page, IDC_CT_AUTO_HIERARCHY);
    click(page, IDC_CT_AGES_FROM_TTR);
    choose(page, IDC_CT_FEDERATION, QStringLiteral("Saarland-Verband"));
    ASSERT_TRUE(page->SaveOptions());
    EXPECT_EQ(ProfileInt("AgesFromTtrRemarks"), 1);
    EXPECT_EQ(ProfileInt("HierarchyEquality"), -1);
    // Two clicks brought the switch back to its opening value, so it does not count as changed.
    EXPECT_EQ(ProfileInt("AutoHierarchy"), -1);
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")),
              QStringLiteral("SaTTV"));
    // Compared as a whole, 0x40000 | 0x400, so an extra hint bit fails as much as a missing one.
    EXPECT_EQ(sheet->PendingHint, 0x40400);
}

TEST_F(ClickTTPageTest, TheTournamentFilesMirrorIsShownAndResetRemovesTheSection)
{
    // Bit 22 without bit 21: equal hierarchies are off; "NdTTV" shows its full name.
    const long flags2 = 0x400000 | 0x20000000 | 0x10000000;
    // Differs from the "NdTTV" put into the file below, so the federation counts as changed on
    // saving.
    zordoctest::SetProfileString("Settings", "DefaultWO", QStringLiteral("SaTTV"));
    CClickTTPage* page = openSheet(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_NE(page, nullptr);
    {
        // Opening mirrors the profile into the file: the file's values are written afterwards.
        CTourneySet* set = doc->GetTourneySet();
        ASSERT_NE(set, nullptr);
        set->Edit();
        set->SetValue(set->m_Flags2, flags2);
        set->SetValue(set->m_DefaultWO, QStringLiteral("NdTTV"));
        set->Update();
    }
    page->LoadOptions(COptionsPage::FromTourneyFile);
    ClickTTValues v = page->ShownValues();
    EXPECT_FALSE(v.hierarchyEquality);
    EXPECT_TRUE(v.agesFromTtrRemarks && v.replaceClubNames);
    EXPECT_FALSE(v.classNamesFromTTR || v.checkCompetitions || v.autoHierarchy);
    EXPECT_EQ(page->GetDlgItem<QComboBox>(IDC_CT_FEDERATION)->currentText(), QStringLiteral("Norddeutscher Verband"));

    // What differs from the opening values is saved.
    ASSERT_TRUE(page->SaveOptions());
    // The page opened with this switch on and the file turned it off, so 0 is written. The ages
    // switch went from off to on and gives 1; ReplaceClubNames was on both times and stays absent.
    EXPECT_EQ(ProfileInt("ClassNamesFromTTR"), 0);
    EXPECT_EQ(ProfileInt("AgesFromTtrRemarks"), 1);
    EXPECT_EQ(ProfileInt("ReplaceClubNames"), -1);
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")),
              QStringLiteral("NdTTV"));

    // An entry without a switch on the page, to show that reset clears the whole section and not
    // just the shown values.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), 1);
    page->ResetOptions(false);
    EXPECT_EQ(ProfileInt("DontIgnoreUnreg"), -1) << "values the page does not show go too";
    EXPECT_EQ(ProfileInt("ClassNamesFromTTR"), -1);
    EXPECT_TRUE(page->ShownValues().classNamesFromTTR);
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")),
              QStringLiteral("NdTTV"))
        << "the federation stays";
}

// A federation chosen on either page is selected on the other.
TEST_F(ClickTTPageTest, TheFederationIsSharedWithThePageVerband)
{
    // This short name is not in the list, so the box opens without a selection and choose has to
    // start from index -1.
    zordoctest::SetProfileString("Settings", "DefaultWO", QStringLiteral("XyTTV"));
    CClickTTPage* page = openSheet(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItem<QComboBox>(IDC_CT_FEDERATION)->currentIndex(), -1) << "no federation matches";
    auto* clubs = dynamic_cast<CClubsPage*>(sheet->GetPage(IFederationPagePeer::kOptionsTab));
    ASSERT_NE(clubs, nullptr);

    choose(page, IDC_CT_FEDERATION, QStringLiteral("Saarland-Verband"));
    EXPECT_EQ(clubs->ShownValues().federation, QStringLiteral("Saarland-Verband"));

    choose(clubs, IDC_FP_FEDERATION, QStringLiteral("Norddeutscher Verband"));
    EXPECT_EQ(page->GetDlgItem<QComboBox>(IDC_CT_FEDERATION)->currentText(), QStringLiteral("Norddeutscher Verband"));
    EXPECT_EQ(page->ShownValues().federation, QStringLiteral("Norddeutscher Verband"));
}
