#pragma once
// What a received "Update" message is replayed on: an open tournament file.
// The document implements it; the replay queue holds only a weak reference,
// so a document closed before the delay has passed is simply skipped.

#include "foundation/net/UpdateCommand.h"

#include <QString>

#include <memory>

class CUpdateTarget
{
public:
    CUpdateTarget() : m_token(std::make_shared<CUpdateTarget*>(this)) {}
    virtual ~CUpdateTarget() = default;
    CUpdateTarget(const CUpdateTarget&) = delete;
    CUpdateTarget& operator=(const CUpdateTarget&) = delete;

    // The full path of the open tournament file.
    virtual QString GetUpdatePath() const = 0;
    // Replays one received "Update" text (the document's update of all its views).
    virtual void ReplayUpdate(const QString& command) = 0;

    // Whether a path received from another instance names this file.
    bool MatchesUpdateFile(const QString& path) const { return CUpdateCommand::SameFileName(path, GetUpdatePath()); }

    // Expires when the target is destroyed.
    std::weak_ptr<CUpdateTarget*> GetLifetimeToken() const { return m_token; }

private:
    std::shared_ptr<CUpdateTarget*> m_token;
};
