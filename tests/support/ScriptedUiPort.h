#pragma once
// A UI port for tests: answers come from a script, every question is recorded.

#include "port/UiPort.h"

#include <QList>
#include <QStringList>

namespace zortest {

class ScriptedUiPort : public zor::IUiPort
{
public:
    struct Box
    {
        QString text;
        QString caption;
        unsigned type;
    };

    ScriptedUiPort() { zor::SetUiPort(this); }
    ~ScriptedUiPort() override { zor::SetUiPort(nullptr); }

    // Answers for the next message boxes, in order; without one a box takes its default button.
    void Answer(int result) { m_answers << result; }
    void AnswerFile(const QString& path) { m_files << path; }
    void AnswerDialog(int result, const QVariantMap& data = {}) { m_dialogs << qMakePair(result, data); }

    const QList<Box>& Boxes() const { return m_boxes; }
    QStringList Texts() const
    {
        QStringList t;
        for (const Box& b : m_boxes)
            t << b.text;
        return t;
    }
    const QList<zor::FileDialogRequest>& FileRequests() const { return m_fileRequests; }
    const QStringList& DialogsAsked() const { return m_dialogsAsked; }
    void Clear() { m_boxes.clear(); m_fileRequests.clear(); m_dialogsAsked.clear(); }

    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        m_boxes << Box{text, caption, type};
        return m_answers.isEmpty() ? zor::DefaultButtonResult(type) : m_answers.takeFirst();
    }
    bool GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error) override
    {
        m_fileRequests << request;
        error = 0;
        if (m_files.isEmpty())
            return false;
        path = m_files.takeFirst();
        return !path.isEmpty();
    }
    int DoModal(const QString& dialog, QVariantMap& data) override
    {
        m_dialogsAsked << dialog;
        if (m_dialogs.isEmpty())
            return IDCANCEL;
        const auto next = m_dialogs.takeFirst();
        for (auto it = next.second.begin(); it != next.second.end(); ++it)
            data.insert(it.key(), it.value());
        return next.first;
    }
    void BeginWaitCursor() override { ++m_waitDepth; }
    void EndWaitCursor() override { --m_waitDepth; }
    // Wait cursors shown and not yet taken back.
    int WaitCursorDepth() const { return m_waitDepth; }
    // The port acts as a program with a main window whose title tests read and set.
    QString MainWindowTitle() const override { return m_title; }
    void SetMainWindowTitle(const QString& title) override { m_title = title; }

private:
    QList<int> m_answers;
    QStringList m_files;
    QList<QPair<int, QVariantMap>> m_dialogs;
    QList<Box> m_boxes;
    QList<zor::FileDialogRequest> m_fileRequests;
    QStringList m_dialogsAsked;
    int m_waitDepth = 0;
    QString m_title;
};

}  // namespace zortest
