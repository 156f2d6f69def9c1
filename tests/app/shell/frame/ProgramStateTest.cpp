// What is process-wide lives in the program object: state the program keeps
// is gone with it and never seen by a program made inside it; a part handed
// in by its owner is what the readers reach while the owner lives, also from
// a program made inside, and the default is back when the owner ends.

#include "drawfields/GroupQualifiers.h"
#include "foundation/vocab/Kinds.h"
#include "kit/OptionsRequest.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "monitors/OpenMonitorDialog.h"
#include "monitors/ProcessTable.h"
#include "runtime/Program.h"
#include "shell/BackupOptions.h"
#include "support/TestEnv.h"

#include "app/monitors/MonitorTestUtil.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Both functions act on whichever program is current when they are called, so the same pair can be
// used on the outer, the inner and the next program.
struct KeptCase
{
    const char* what;
    std::function<void()> keep;  // into the current program
    std::function<bool()> kept;  // by the current program
};

// Each case goes through a fresh program, one that keeps the state, one made inside it, the outer
// one again and a successor.
TEST(ProgramState, WhatAProgramKeepsEndsWithItAndIsNotSeenByOneMadeInside)
{
    // Lives outside the programs because the registered function refers to it; it adds up over all
    // stages and is never reset.
    int pageAsked = 0;
    const KeptCase cases[] = {
        {"options page",
         [&] {
             zor::shell::RegisterOptionsPage(OptionsRequest::kExtendedPage, zor::shell::kAnyOtherKind,
                                             [&](CZorDoc*, COptionsDlg*) -> COptionsPage* {
                                                 // Being called is the whole proof, so no page has to
                                                 // be built and null is returned.
                                                 ++pageAsked;
                                                 return nullptr;
                                             });
         },
         [&] {
             // Compares before and after, as earlier stages have already raised the counter. The
             // page is registered for kAnyOtherKind but requested for TOURNEY_KIND_INDIVIDUAL, so
             // that fallback has to work too.
             const int before = pageAsked;
             zor::shell::CreateOptionsPage(OptionsRequest::kExtendedPage, TOURNEY_KIND_INDIVIDUAL, nullptr, nullptr);
             return pageAsked > before;
         }},
        {"order of group qualifiers", [] { CGroupQualifiers::ParseGroupIndices(QStringLiteral("1\n2;1\n")); },
         [] { return !CGroupQualifiers::GroupIndices().isEmpty(); }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            zor::CProgram program;
            // If the state were there before keep(), the later checks would prove nothing, so the
            // test stops.
            ASSERT_FALSE(c.kept());
            c.keep();
            EXPECT_TRUE(c.kept());
            {
                // The inner block ends this program before the outer one is asked again.
                zor::CProgram inner;
                EXPECT_FALSE(c.kept()) << "a program made inside starts without it";
            }
            EXPECT_TRUE(c.kept()) << "the program keeps it while it lives";
        }
        // Made only after the block above has destroyed the first program; otherwise it would be
        // just another one made inside.
        zor::CProgram next;
        EXPECT_FALSE(c.kept()) << "nothing is left for the next program";
    }
}

// Hides the types of part and fake behind shared_ptr<void>, so that different interfaces fit into
// one table.
struct HandedCase
{
    const char* what;
    // A fake handed to the current program while the result lives.
    std::function<std::shared_ptr<void>()> hand;
    // The readers reach that fake.
    std::function<bool(const std::shared_ptr<void>&)> reached;
    // Without any handed in, the readers get the default.
    std::function<bool()> byDefault;
};

template <class Part, class Fake>
HandedCase Handed(const char* what, std::function<bool(Fake&)> reached, std::function<bool()> byDefault)
{
    // The order of the members matters: the part takes the fake's address and, being declared
    // last, is destroyed first, so the fake outlives its registration.
    struct Owner
    {
        Fake fake;
        zor::ProgramPart<Part> part{&fake};
    };
    // The shared_ptr<void> still destroys a complete Owner. The cast back is valid only for a
    // pointer that came from the hand function of the same case.
    return {what, [] { return std::shared_ptr<void>(std::make_shared<Owner>()); },
            [reached](const std::shared_ptr<void>& owner) { return reached(static_cast<Owner*>(owner.get())->fake); },
            std::move(byDefault)};
}

// Its functions do nothing, because the test only compares its address.
class NoDialog : public IOpenMonitorDialog
{
public:
    void OnMonitorMessage(const CommParam&, const QString&) override {}
    void FillOutputList(int) override {}
    bool StartPending() const override { return false; }
};

// RestartBackupTimer does not return the timer it reaches, so the fake is recognised by a rising
// number of calls.
class CountingTimer : public zor::shell::IBackupTimer
{
public:
    void SetBackupTimer(bool, int) override { ++calls; }
    int calls = 0;
};

TEST(ProgramState, APartHandedInIsReachedWhileItsOwnerLivesThenTheDefaultIsBack)
{
    const HandedCase cases[] = {
        Handed<zor::monitors::IProcessTable, montest::FakeProcessTable>(
            "process table", [](montest::FakeProcessTable& t) { return &zor::monitors::ProcessTable() == &t; },
            [] { return zor::monitors::ProcessTable().CurrentProcessId() == QCoreApplication::applicationPid(); }),
        Handed<IOpenMonitorDialog, NoDialog>(
            "open monitor dialog", [](NoDialog& d) { return zor::monitors::OpenMonitorDialog() == &d; },
            [] { return zor::monitors::OpenMonitorDialog() == nullptr; }),
        Handed<zor::shell::IBackupTimer, CountingTimer>(
            "backup timer",
            [](CountingTimer& t) {
                const int before = t.calls;
                zor::shell::RestartBackupTimer(true, 5);
                return t.calls > before;
            },
            [] {
                // Has to exist before the call it is to record; exactly one entry is expected when
                // no timer is handed in.
                zortest::ExpectNotBuilt notBuilt;
                zor::shell::RestartBackupTimer(true, 5);
                return notBuilt.Calls().size() == 1;
            }),
    };
    for (const HandedCase& c : cases) {
        SCOPED_TRACE(c.what);
        zor::CProgram program;
        EXPECT_TRUE(c.byDefault());
        std::shared_ptr<void> outer = c.hand();
        EXPECT_TRUE(c.reached(outer));
        {
            zor::CProgram inner;
            EXPECT_TRUE(c.reached(outer)) << "a program made inside sees the outer one's part";
            // Takes precedence over the outer part while it lives. Declared after the inner
            // program, it is destroyed before it.
            std::shared_ptr<void> own = c.hand();
            EXPECT_TRUE(c.reached(own));
            EXPECT_FALSE(c.reached(outer));
        }
        EXPECT_TRUE(c.reached(outer)) << "the inner one's part ended with its owner";
        // Ends the owner while the program is still alive, so the default must return without a
        // new program.
        outer.reset();
        EXPECT_TRUE(c.byDefault());
    }
}

}  // namespace
