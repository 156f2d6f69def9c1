// The program object as the one owner of process-wide parts and state: a
// program made inside another keeps its own state, sees the outer one's parts
// and leaves nothing behind when it ends.

#include "runtime/Program.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct Counter
{
    static constexpr zor::ProgramState kState = zor::ProgramState::TestCounter;
    int value = 0;
};

// Records its end in a list the test owns.
struct EndLog
{
    QStringList* log = nullptr;
    QString name;
    ~EndLog()
    {
        if (log)
            log->append(name);
    }
};
struct First : EndLog
{
    static constexpr zor::ProgramState kState = zor::ProgramState::TestFirst;
};
struct Second : EndLog
{
    static constexpr zor::ProgramState kState = zor::ProgramState::TestSecond;
};

struct Port
{
    int id;
};

// Own takes only a kind listed in the program's list of state; a part handed in is none.
static_assert(zor::ProgramStateKind<Counter> && zor::ProgramStateKind<First>);
static_assert(!zor::ProgramStateKind<Port>);

}  // namespace

TEST(Program, InnerProgramIsCurrentWhileItLivesAndKeepsItsOwnState)
{
    zor::CProgram outer;
    outer.Own<Counter>().value = 7;
    {
        zor::CProgram inner;
        EXPECT_EQ(&zor::CProgram::Current(), &inner);
        EXPECT_EQ(inner.Own<Counter>().value, 0);
        inner.Own<Counter>().value = 3;
        EXPECT_EQ(zor::CProgram::Current().Own<Counter>().value, 3);
    }
    EXPECT_EQ(&zor::CProgram::Current(), &outer);
    EXPECT_EQ(outer.Own<Counter>().value, 7);
    // A second program starts from scratch: nothing of the first is left.
    zor::CProgram again;
    EXPECT_EQ(again.Own<Counter>().value, 0);
}

TEST(Program, StateEndsWithItsProgramLastMadeFirst)
{
    QStringList log;
    {
        zor::CProgram program;
        program.Own<First>() = {{&log, QStringLiteral("first")}};
        program.Own<Second>() = {{&log, QStringLiteral("second")}};
        log.clear();  // the temporaries above ended too
    }
    EXPECT_EQ(log, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
}

TEST(Program, PartsAreHandedInFrontAndTakenBack)
{
    Port a{1}, b{2}, c{3};
    zor::CProgram outer;
    EXPECT_EQ(outer.Find<Port>(), nullptr);
    zor::ProgramPart<Port> handA(&a);
    {
        zor::CProgram inner;
        // The inner program sees the outer one's part until it is handed its own.
        EXPECT_EQ(inner.Find<Port>(), &a);
        {
            zor::ProgramPart<Port> handB(&b);
            EXPECT_EQ(inner.Find<Port>(), &b);
            EXPECT_EQ(outer.Find<Port>(), &a);
        }
        EXPECT_EQ(inner.Find<Port>(), &a);
    }
    // Scopes that end out of order leave the later one in front, and the one before both after it.
    {
        auto early = std::make_unique<zor::ProgramPart<Port>>(&b);
        zor::ProgramPart<Port> late(&c);
        early.reset();
        EXPECT_EQ(outer.Find<Port>(), &c);
    }
    EXPECT_EQ(outer.Find<Port>(), &a);
}

// A part lives exactly as long as the scope that handed it in (a window and
// its port): whatever order the scopes end in, the part in front is always
// the one handed in last among those whose scopes still live.
TEST(Program, ScopesEndedInAnyOrderLeaveTheLatestLivingPartInFront)
{
    struct Owner
    {
        explicit Owner(int id) : part(std::make_unique<Port>(Port{id})), scope(part.get()) {}
        std::unique_ptr<Port> part;
        zor::ProgramPart<Port> scope;
    };
    std::array<int, 3> order{0, 1, 2};
    do {
        zor::CProgram program;
        std::array<std::unique_ptr<Owner>, 3> owners;
        for (int i = 0; i < 3; ++i)
            owners[i] = std::make_unique<Owner>(i + 1);
        for (int ending : order) {
            owners[ending].reset();
            int latest = -1;
            for (int i = 0; i < 3; ++i)
                if (owners[i])
                    latest = i;
            const Port* found = program.Find<Port>();
            if (latest < 0) {
                EXPECT_EQ(found, nullptr);
            } else {
                ASSERT_EQ(found, owners[latest]->part.get())
                    << "order " << order[0] << order[1] << order[2] << ", after " << ending;
                EXPECT_EQ(found->id, latest + 1);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Program, APartThatOutlivesItsProgramLetsGoOfNothing)
{
    Port a{1};
    auto program = std::make_unique<zor::CProgram>();
    auto late = std::make_unique<zor::ProgramPart<Port>>(&a);
    EXPECT_EQ(program->Find<Port>(), &a);
    program.reset();
    late.reset();  // the program it was handed to is gone: nothing to take back
    EXPECT_EQ(zor::CProgram::Current().Find<Port>(), nullptr);
}

TEST(Program, TitleIsTheProgramsOwn)
{
    zor::CProgram outer;
    outer.SetTitle(QStringLiteral("Turnier"));
    {
        zor::CProgram inner;
        EXPECT_EQ(inner.Title(), QStringLiteral("Zor"));
    }
    EXPECT_EQ(zor::CProgram::Current().Title(), QStringLiteral("Turnier"));
}
