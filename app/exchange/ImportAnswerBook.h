#pragma once
// The answers of an import that is planned before it writes. The plan pass
// runs the import on a copy of the open file and asks every question there,
// without the file's write lock; the book keeps each answer by the question
// (its text or dialog name and inputs, and how often that question came up
// before in the pass). The write pass runs the same import on the file inside
// the import command's transaction and takes the kept answers, asking nothing.
//
// A question the plan did not ask (another computer changed the file after
// the plan) is not asked under the lock: the write pass ends with
// CUnplannedQuestion, the command rolls back and plans again, where only the
// new questions are asked. Plain notices (a message with OK alone) that the
// plan did not show are shown.
//
//   CImportAnswerBook book;
//   { CImportAnswerBook::Scope asking(book, CImportAnswerBook::Mode::Record); ...plan... }
//   { CImportAnswerBook::Scope replay(book, CImportAnswerBook::Mode::Replay); ...write... }
//
// A scope puts itself in front of the program's UI port and puts the previous
// port back when it ends.

#include "port/UiPort.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

// Thrown by the write pass for a question the plan did not answer.
struct CUnplannedQuestion
{
    QString question;
};

class CImportAnswerBook
{
public:
    enum class Mode {
        Record,  // a kept answer is taken, any other question is asked and kept
        Replay,  // only kept answers; a new question throws CUnplannedQuestion
    };

    class Scope : public zor::IUiPort
    {
    public:
        // askUnplanned: in Replay, a new question is asked instead of thrown
        // (when planning again would not help).
        Scope(CImportAnswerBook& book, Mode mode, bool askUnplanned = false);
        ~Scope() override;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        int MessageBox(const QString& text, const QString& caption, unsigned type) override;
        bool GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error) override;
        int DoModal(const QString& dialog, QVariantMap& data) override;
        void BeginWaitCursor() override { m_previous.BeginWaitCursor(); }
        void EndWaitCursor() override { m_previous.EndWaitCursor(); }
        QString MainWindowTitle() const override { return m_previous.MainWindowTitle(); }
        void SetMainWindowTitle(const QString& title) override { m_previous.SetMainWindowTitle(title); }

    private:
        // The key of the n-th time this question comes up in the scope.
        QString occurrence(const QString& question);

        CImportAnswerBook& m_book;
        Mode m_mode;
        bool m_askUnplanned;
        zor::IUiPort& m_previous;
        QHash<QString, int> m_seen;
        zor::ProgramPart<zor::IUiPort> m_inFront;  // last: in front once the rest is made
    };

    void Clear() { m_answers.clear(); }
    bool IsEmpty() const { return m_answers.isEmpty(); }
    int Count() const { return int(m_answers.size()); }

    // The text a question is known by: a dialog's name and inputs, or a box's style and text.
    static QString DialogKey(const QString& dialog, const QVariantMap& inputs);
    static QString BoxKey(const QString& text, unsigned type);

private:
    struct Kept
    {
        int result = 0;
        QVariantMap data;  // a dialog's answers
    };
    QHash<QString, Kept> m_answers;
};
