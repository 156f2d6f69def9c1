#pragma once
// Another program in a process of its own that holds a database file open in
// WAL mode, as a database tool does: it makes its table "Notiz" when there is
// none and commits a first note, which stays in the file's "-wal" (it never
// checkpoints) while it runs. CommitAndEnd has it commit a second note and
// end; its last close takes the log into the file, wherever the file is then.

#include "support/TestEnv.h"

#include <QString>

#include <memory>

namespace zortest {

class WalProgram
{
public:
    // Returns once the first note is committed (or the program failed).
    explicit WalProgram(const QString& path);
    ~WalProgram();
    WalProgram(const WalProgram&) = delete;
    WalProgram& operator=(const WalProgram&) = delete;

    // The first note is committed in WAL mode and lies in the "-wal".
    bool Holding() const { return m_holding; }
    // The second note committed and the program ended: 0, else its failure.
    int CommitAndEnd();
    // The notes the file at path holds, in order, joined by ","; empty when
    // it holds none (or there is no file).
    static QString Notes(const QString& path);

private:
    QString m_path;
    QString m_signal;
    std::unique_ptr<ChildProcess> m_child;
    bool m_holding = false;
    bool m_ended = false;
};

}  // namespace zortest
