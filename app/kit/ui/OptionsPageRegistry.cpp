/*
 * Keeps a table of page factories in the running program, keyed by tab and tournament kind, which
 * registration fills and the options sheet queries once per tab.
 */
#include "kit/ui/OptionsPageRegistry.h"

#include "kit/OptionsRequest.h"
#include "runtime/Program.h"

#include <QHash>
#include <QPair>

namespace zor::shell {

namespace {

// The pages registered with the running program by tab and kind.
struct OptionsPages
{
    static constexpr zor::ProgramState kState = zor::ProgramState::OptionsPages;
    QHash<QPair<int, int>, OptionsPageFactory> factories;
};

QHash<QPair<int, int>, OptionsPageFactory>& factories()
{
    return zor::CProgram::Current().Own<OptionsPages>().factories;
}

}  // namespace

void RegisterOptionsPage(int tab, int tourneyKind, OptionsPageFactory factory)
{
    factories().insert({tab, tourneyKind}, std::move(factory));
}

COptionsPage* CreateOptionsPage(int tab, int tourneyKind, CZorDoc* doc, COptionsDlg* sheet)
{
    if (!doc && tab != OptionsRequest::kExtendedPage)
        return nullptr;
    const QHash<QPair<int, int>, OptionsPageFactory>& pages = factories();
    auto it = pages.constFind({tab, tourneyKind});
    // An exact kind wins over the general entry: for tab 2 and kind 5 the key {2, 5} is tried
    // first, then {2, -1}.
    if (it == pages.constEnd())
        it = pages.constFind({tab, kAnyOtherKind});
    return it == pages.constEnd() ? nullptr : (*it)(doc, sheet);
}

}  // namespace zor::shell
