#pragma once
// The file types a test's user chooses in the file dialogs (zor::GetFileNameOfType):
// handed in for the object's life; each dialog takes the next scripted type, or
// the type it shows first when none is left. Records the types shown first.

#include "port/FileTypeChoice.h"
#include "runtime/Program.h"

#include <QList>

namespace zortest {

class ScriptedFileTypes : public zor::IFileTypeChoice
{
public:
    ScriptedFileTypes() : m_inFront(this) {}

    // The next dialog's user chooses type (1 for the filter's first).
    void Choose(int type) { m_next << type; }
    const QList<int>& ShownFirst() const { return m_shownFirst; }

    void ShowFirst(int type) override
    {
        m_shownFirst << type;
        m_chosen = m_next.isEmpty() ? type : m_next.takeFirst();
    }
    int Chosen() const override { return m_chosen; }

private:
    zor::ProgramPart<zor::IFileTypeChoice> m_inFront;
    QList<int> m_next;
    QList<int> m_shownFirst;
    int m_chosen = 1;
};

}  // namespace zortest
