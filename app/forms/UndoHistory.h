#pragma once
// The designer's undo and redo: whole copies of the form, oldest first. A
// recorded step keeps at most kDepth snapshots and empties the redo side;
// undo and redo move snapshots between the two sides without a limit (so the
// undo side may pass kDepth through redo until the next recorded step).

#include <memory>
#include <vector>

namespace zor::forms {

template <class Form> class CUndoHistory
{
public:
    static constexpr int kDepth = 20;

    // Before a change: the form as it is now.
    void Record(const Form& current)
    {
        m_undo.push_back(std::make_unique<Form>(current));
        if (int(m_undo.size()) > kDepth)
            m_undo.erase(m_undo.begin());
        m_redo.clear();
    }
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    int UndoCount() const { return int(m_undo.size()); }
    bool Undo(Form& current) { return step(m_undo, m_redo, current); }
    bool Redo(Form& current) { return step(m_redo, m_undo, current); }
    void Clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

private:
    using Stack = std::vector<std::unique_ptr<Form>>;
    static bool step(Stack& from, Stack& to, Form& current)
    {
        if (from.empty())
            return false;
        to.push_back(std::make_unique<Form>(current));
        current = *from.back();
        from.pop_back();
        return true;
    }

    Stack m_undo;
    Stack m_redo;
};

}  // namespace zor::forms
