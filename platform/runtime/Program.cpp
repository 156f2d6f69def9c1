#include "runtime/Program.h"

#include <QtGlobal>

namespace zor {

namespace {
// The one pointer the process keeps, as Qt keeps its application object.
CProgram* g_current = nullptr;
}  // namespace

CProgram::CProgram() : m_outer(g_current), m_current(true)
{
    g_current = this;
}

CProgram::CProgram(Empty) : m_empty(true)
{}

CProgram::~CProgram()
{
    // Its state ends while it is still current, the last made first: what was
    // made later may use what was made before.
    m_owned.clear();
    while (!m_ownOrder.empty())
        m_ownOrder.pop_back();
    if (m_current && g_current == this)
        g_current = m_outer;
}

CProgram& CProgram::Current()
{
    if (g_current)
        return *g_current;
    static CProgram none{Empty{}};
    return none;
}

void CProgram::StateWithoutProgram(std::type_index type)
{
    qFatal("State of kind %s asked with no program alive", type.name());
}

void* CProgram::LocalPart(std::type_index type) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_parts.find(type);
    return it == m_parts.end() || it->second.empty() ? nullptr : it->second.back().part;
}

void* CProgram::FindPart(std::type_index type) const
{
    for (const CProgram* p = this; p; p = p->m_outer)
        if (void* part = p->LocalPart(type))
            return part;
    return nullptr;
}

void CProgram::HandIn(std::type_index type, const void* scope, void* part)
{
    std::lock_guard lock(m_mutex);
    m_parts[type].push_back({scope, part});
}

void CProgram::TakeBack(std::type_index type, const void* scope)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_parts.find(type);
    if (it == m_parts.end())
        return;
    std::vector<PartEntry>& entries = it->second;
    std::erase_if(entries, [scope](const PartEntry& entry) { return entry.scope == scope; });
    if (entries.empty())
        m_parts.erase(it);
}

QString CProgram::Title() const
{
    std::lock_guard lock(m_mutex);
    return m_title;
}

void CProgram::SetTitle(const QString& title)
{
    std::lock_guard lock(m_mutex);
    m_title = title;
}

}  // namespace zor
