#pragma once
// The running program: the one owner of what is process-wide. The program
// object (main(), a test's fixture, a tool) makes one CProgram; while it lives
// it is the current one, and everything below reaches the program's parts
// through it instead of through a global of its own file:
// - parts handed in by the object that made them, for as long as it lives
//   (the UI port, the main window's router, the channel host, the printers,
//   the open monitor dialog ...): `ProgramPart<T>`, read with `Find<T>()`;
// - state the program keeps (caches, tables, a registry, a flag that a
//   message was shown once): `Own<T>()`, made on first use and gone with the
//   program; every kind of it is listed in runtime/ProgramState.h.
// A program made while another lives (a test's own inside the test runner's)
// keeps its own state and sees the outer one's parts unless it is handed its
// own; when it ends, the outer one is current again with nothing left behind.
// A part's scope that outlives its program (a window deleted later) lets go
// of nothing.

#include "runtime/ProgramState.h"

#include <QString>

#include <concepts>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zor {

// A kind of state the program keeps: it names its entry in the list of kinds.
template <class T>
concept ProgramStateKind = std::same_as<std::remove_cv_t<decltype(T::kState)>, ProgramState>;

class CProgram
{
public:
    CProgram();
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // The program made last and still alive. Code that runs with none (a static
    // destructor at exit) gets an empty one that is never current: it finds no
    // parts and keeps no state (asking it for state ends the process with a
    // message instead of making state that would outlive every program).
    static CProgram& Current();

    // The part of type T handed to this program or, when it has none, to the
    // one it was made in; null when nobody handed one in.
    template <class T> T* Find() const { return static_cast<T*>(FindPart(typeid(T))); }

    // The program's own T, default-made on first use.
    template <ProgramStateKind T> T& Own()
    {
        if (m_empty)
            StateWithoutProgram(typeid(T));
        std::lock_guard lock(m_mutex);
        auto it = m_owned.find(typeid(T));
        if (it == m_owned.end()) {
            auto made = std::make_shared<T>();
            it = m_owned.emplace(typeid(T), made).first;
            m_ownOrder.push_back(made);
        }
        return *static_cast<T*>(it->second.get());
    }

    // The program's name in captions and message boxes.
    QString Title() const;
    void SetTitle(const QString& title);

private:
    template <class T> friend class ProgramPart;  // a part's scope hands it in and takes it back

    [[noreturn]] static void StateWithoutProgram(std::type_index type);
    void* FindPart(std::type_index type) const;
    void* LocalPart(std::type_index type) const;
    // A scope's entry goes in front; taking it back removes that entry wherever it stands.
    void HandIn(std::type_index type, const void* scope, void* part);
    void TakeBack(std::type_index type, const void* scope);

    struct PartEntry
    {
        const void* scope;
        void* part;
    };

    struct Empty
    {};
    explicit CProgram(Empty);

    mutable std::recursive_mutex m_mutex;                                    // a T made by Own may ask for another
    std::shared_ptr<CProgram*> m_alive = std::make_shared<CProgram*>(this);  // parts' scopes watch it
    CProgram* m_outer = nullptr;
    bool m_current = false;
    bool m_empty = false;                                                 // Current() with no program alive
    std::unordered_map<std::type_index, std::vector<PartEntry>> m_parts;  // per type, the last handed in in front
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_owned;
    std::vector<std::shared_ptr<void>> m_ownOrder;  // ended in reverse order of making
    QString m_title = QStringLiteral("Zor");
};

// Hands `part` to the current program as its T while the scope lives, in
// front of the T handed in before. When the scope ends its own entry goes,
// wherever it stands: scopes may end in any order, and the part in front is
// always one whose scope still lives.
template <class T> class ProgramPart
{
public:
    explicit ProgramPart(T* part) : m_program(CProgram::Current().m_alive)
    {
        CProgram::Current().HandIn(typeid(T), this, part);
    }
    ~ProgramPart()
    {
        if (const std::shared_ptr<CProgram*> program = m_program.lock())
            (*program)->TakeBack(typeid(T), this);
    }
    ProgramPart(const ProgramPart&) = delete;
    ProgramPart& operator=(const ProgramPart&) = delete;

private:
    std::weak_ptr<CProgram*> m_program;  // expired once the program ended
};

}  // namespace zor
