#pragma once
// Objects that handle commands and control notifications: the application,
// frames, documents, views and dialogs. Each registers its handlers in its
// constructor, in place of a message map:
//
//   MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
//   MapUpdate(ID_EDIT_COPY, [this](CCmdUI* ui) { ui->Enable(HasSelection()); });
//   MapNotify(IDC_NAME, EN_CHANGE, [this] { OnChangeName(); });
//
// A command is a notification with code 0 (menu item, accelerator, button click).

#include <functional>
#include <QList>

class CCmdUI;

// Notification codes of controls.
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned BN_DOUBLECLICKED = 5;
constexpr unsigned EN_SETFOCUS = 0x0100;
constexpr unsigned EN_KILLFOCUS = 0x0200;
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned EN_UPDATE = 0x0400;
constexpr unsigned CBN_SELCHANGE = 1;
constexpr unsigned CBN_DBLCLK = 2;
constexpr unsigned CBN_SETFOCUS = 3;
constexpr unsigned CBN_KILLFOCUS = 4;
constexpr unsigned CBN_EDITCHANGE = 5;
constexpr unsigned CBN_DROPDOWN = 7;
constexpr unsigned CBN_CLOSEUP = 8;
constexpr unsigned LBN_SELCHANGE = 1;
constexpr unsigned LBN_DBLCLK = 2;
constexpr unsigned LBN_SETFOCUS = 4;
constexpr unsigned LBN_KILLFOCUS = 5;

class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // ui == null: carries out the command or notification; otherwise asks for
    // its state. True when this target handled it. Override to pass commands
    // on to objects the target owns.
    virtual bool OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui);

    // True when the target would carry out the command; override together with
    // OnCmdMsg when passing commands on.
    virtual bool HandlesCommand(unsigned id) const { return HasHandler(id, 0); }

    // True when a handler for the command (code) or its state (ui) is registered.
    bool HasHandler(unsigned id, unsigned code) const;
    bool HasUpdateHandler(unsigned id) const;

protected:
    void MapCommand(unsigned id, std::function<void()> handler);
    void MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned id)> handler);
    void MapNotify(unsigned id, unsigned code, std::function<void()> handler);
    void MapUpdate(unsigned id, std::function<void(CCmdUI*)> handler);
    void MapUpdateRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler);

private:
    struct Entry
    {
        unsigned first;
        unsigned last;
        unsigned code;
        bool update;
        std::function<void(unsigned)> command;
        std::function<void(CCmdUI*)> state;
    };
    const Entry* find(unsigned id, unsigned code, bool update) const;
    QList<Entry> m_entries;
};

// Routes a command or state request along targets in order (null entries are
// skipped); true when one of them handled it.
bool RouteCmdMsg(const QList<CCmdTarget*>& route, unsigned id, unsigned code, CCmdUI* ui);
