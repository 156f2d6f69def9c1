#pragma once
#include "ui/UiOnly.h"
// The main window's tool bar: the buttons of a tool bar resource, the buttons
// the active tournament shows differently swapped, and the drop-down menus of
// the choice buttons (CToolBarChoices), made anew with each tool bar.

#include <QHash>
#include <QList>
#include <QPointer>

#include <optional>

class CFixToolBar;
class CMDIFrameWnd;
class CZorDoc;
class QMenu;

namespace zor::shell {

class CMainToolBar
{
public:
    explicit CMainToolBar(CMDIFrameWnd& frame) : m_frame(frame) {}

    // Puts the (empty) tool bar into the frame's top dock area.
    void Create();
    // Loads the resource's buttons with the swaps of the active tournament (doc,
    // null: none); false when there is no such tool bar or the bar is hidden.
    // The bar of the same resource and tournament kind stays as it is (another
    // window of the same kind was activated); only its enabling is updated.
    bool Load(unsigned toolBarId, CZorDoc* doc);
    void ReplaceButton(unsigned oldId, unsigned newId);
    // The command ids of the buttons in order (0 for a separator).
    QList<unsigned> Buttons() const;
    CFixToolBar* Bar() const { return m_bar; }
    unsigned Id() const { return m_id; }
    bool Toggle();
    bool IsVisible() const;

    // The drop-down menu of a choice button (null when it has none).
    QMenu* ChoiceMenu(unsigned button) const;
    // The command itself (a key, a trigger without the button) shows the menu at the mouse.
    void ShowChoiceMenu(unsigned button);
    // A choice button is enabled while one of its menu's items is.
    bool AnyChoiceEnabled(unsigned button);

private:
    // What a loaded bar's buttons, swaps and choice menus depend on.
    struct LoadedFor
    {
        unsigned id = 0;
        bool doc = false;
        int tourneyKind = 0;
        int docKind = 0;
        bool operator==(const LoadedFor&) const = default;
    };

    void attachChoiceMenu(unsigned button, CZorDoc* doc);

    CMDIFrameWnd& m_frame;
    CFixToolBar* m_bar = nullptr;
    QHash<unsigned, QPointer<QMenu>> m_choiceMenus;
    unsigned m_id = 0;
    // Empty once a button was replaced from outside: the next load builds the bar anew.
    std::optional<LoadedFor> m_loaded;
};

}  // namespace zor::shell
