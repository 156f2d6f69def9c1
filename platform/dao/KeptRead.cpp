/*
 * Manages one recorder of consulted settings alongside the key of a kept read. Reading fills a
 * recorder of its own and hands it over in its Keep, while Adding resumes the one already kept.
 * Outside those spans the kept recorder stays stopped.
 */
#include "dao/KeptRead.h"

namespace zor::dao {

KeptRead::KeptRead() : m_settings(std::make_unique<zor::SettingsReads>())
{
    m_settings->Stop();
}

KeptRead::~KeptRead() = default;

bool KeptRead::IsCurrent(const ReadKey& now) const
{
    return m_kept && now.File().Known() && m_key == now && m_settings->StillAsRead();
}

void KeptRead::Forget()
{
    m_kept = false;
    m_key = ReadKey();
    m_settings = std::make_unique<zor::SettingsReads>();
    m_settings->Stop();
}

void KeptRead::Keep(ReadKey key)
{
    // key is the function's own copy, so the reset of m_key in Forget cannot wipe it, even if the
    // caller passed Key().
    Forget();
    m_key = std::move(key);
    m_kept = true;
}

void KeptRead::StandsFor(ReadKey key)
{
    if (m_kept)
        m_key = std::move(key);
}

KeptRead::Reading::Reading(KeptRead& kept, ReadKey key)
    : m_kept(kept), m_key(std::move(key)), m_settings(std::make_unique<zor::SettingsReads>())
{
    m_kept.Forget();
}

KeptRead::Reading::~Reading() = default;

void KeptRead::Reading::Keep()
{
    // The first Keep moves the recorder away, so a second one does nothing.
    if (!m_settings)
        return;
    m_settings->Stop();
    m_kept.m_key = m_key;
    m_kept.m_kept = true;
    m_kept.m_settings = std::move(m_settings);
}

KeptRead::Adding::Adding(KeptRead& kept) : m_kept(kept)
{
    m_kept.m_settings->Resume();
}

KeptRead::Adding::~Adding()
{
    // Forgotten meanwhile, the recorder resumed went with it (and stopped as it went).
    m_kept.m_settings->Stop();
}

}  // namespace zor::dao
