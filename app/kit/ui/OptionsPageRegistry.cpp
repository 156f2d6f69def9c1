#include "kit/ui/OptionsPageRegistry.h"

#include "kit/OptionsRequest.h"

#include <QHash>
#include <QPair>

namespace zor::shell {

namespace {

QHash<QPair<int, int>, OptionsPageFactory>& factories()
{
    static QHash<QPair<int, int>, OptionsPageFactory> map;
    return map;
}

}  // namespace

void RegisterOptionsPage(int tab, int tourneyKind, OptionsPageFactory factory)
{
    factories().insert({tab, tourneyKind}, std::move(factory));
}

void UnregisterOptionsPage(int tab)
{
    for (auto it = factories().begin(); it != factories().end();)
        it = it.key().first == tab ? factories().erase(it) : std::next(it);
}

COptionsPage* CreateOptionsPage(int tab, int tourneyKind, CZorDoc* doc, COptionsDlg* sheet)
{
    if (!doc && tab != OptionsRequest::kExtendedPage)
        return nullptr;
    auto it = factories().constFind({tab, tourneyKind});
    if (it == factories().constEnd())
        it = factories().constFind({tab, kAnyOtherKind});
    return it == factories().constEnd() ? nullptr : (*it)(doc, sheet);
}

}  // namespace zor::shell
