#pragma once
// A UI port for tests: every question must be scripted, every scripted answer
// must be used, and every question is recorded.
//
// A message box, file dialog or named dialog without a scripted answer fails
// the test (with the box's text or the dialog's name) and takes its default
// (the box's default button, a cancelled file dialog, IDCANCEL). Answers still
// unused when the port goes away fail the test too. The port plugs itself in
// when built and puts back the port it replaced when destroyed.

#include "port/DialogRequest.h"
#include "port/UiPort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zortest {

// What a scripted answer expects of the question it answers.
class Expect
{
public:
    Expect() = default;  // anything
    // The text of the string id; its fields (%s, %d, %8.8x ..., %1) match any text.
    static Expect Id(unsigned stringId);
    // Any text holding the fragment.
    static Expect Text(const QString& fragment);

    bool Matches(const QString& text) const;
    QString Describe() const;

private:
    enum class Kind { Any, Id, Text };
    Kind m_kind = Kind::Any;
    unsigned m_id = 0;
    QString m_text;
};

class ScriptedUiPort : public zor::IUiPort
{
public:
    struct Box
    {
        QString text;
        QString caption;
        unsigned type;
    };
    struct AskedDialog
    {
        QString name;
        QVariantMap inputs;  // the wire form the dialog got
    };

    ScriptedUiPort();
    ~ScriptedUiPort() override;
    ScriptedUiPort(const ScriptedUiPort&) = delete;
    ScriptedUiPort& operator=(const ScriptedUiPort&) = delete;

    // The next message box answers result (IDOK, IDYES ...).
    void Answer(int result, const Expect& expect = {});
    // The next message box answers result after meanwhile ran while it was open
    // (another computer writing while the user reads the question).
    void AnswerAfter(int result, const Expect& expect, std::function<void()> meanwhile);
    // The next message box is expected and takes its default button.
    void ExpectBox(const Expect& expect);
    // The next file dialog gives path; an empty path cancels it. expect is about its title.
    void AnswerFile(const QString& path, const Expect& expect = {});
    // The next named dialog must be R's; it ends with result after fill set its answers.
    template <zor::DialogRequest R> void AnswerDialog(int result, std::function<void(R&)> fill = {})
    {
        m_dialogs << DialogAnswer{zor::DialogName<R>(),
                                  result,
                                  [fill = std::move(fill)](QVariantMap& data) {
                                      R request = zor::RequestFromWire<R>(data);
                                      if (fill)
                                          fill(request);
                                      zor::AnswersToWire(request, data);
                                  },
                                  {}};
    }

    // The next named dialog must be called name and is answered by run, which
    // may show the program's own dialog (end-to-end tests drive it by input events).
    void AnswerDialogBy(const QString& name, std::function<int(QVariantMap&)> run)
    {
        m_dialogs << DialogAnswer{name, 0, {}, std::move(run)};
    }

    // Fails the test for every answer not used so far, and forgets them.
    void VerifyAllUsed();

    const QList<Box>& Boxes() const { return m_boxes; }
    QStringList Texts() const;
    const QList<zor::FileDialogRequest>& FileRequests() const { return m_fileRequests; }
    QStringList DialogsAsked() const;
    // The requests of type R asked so far, with their inputs.
    template <zor::DialogRequest R> QList<R> Asked() const
    {
        QList<R> requests;
        for (const AskedDialog& d : m_dialogsAsked)
            if (d.name == zor::DialogName<R>())
                requests << zor::RequestFromWire<R>(d.inputs);
        return requests;
    }
    // Forgets what was asked (not the answers still scripted).
    void Clear();

    int MessageBox(const QString& text, const QString& caption, unsigned type) override;
    bool GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error) override;
    int DoModal(const QString& dialog, QVariantMap& data) override;
    void BeginWaitCursor() override { ++m_waitDepth; }
    void EndWaitCursor() override { --m_waitDepth; }
    // Wait cursors shown and not yet taken back.
    int WaitCursorDepth() const { return m_waitDepth; }
    // The port acts as a program with a main window whose title tests read and set.
    QString MainWindowTitle() const override { return m_title; }
    void SetMainWindowTitle(const QString& title) override { m_title = title; }

private:
    struct BoxAnswer
    {
        std::optional<int> result;  // none: the box's default button
        Expect expect;
        std::function<void()> meanwhile;
    };
    struct FileAnswer
    {
        QString path;
        Expect expect;
    };
    struct DialogAnswer
    {
        QString name;
        int result;
        std::function<void(QVariantMap&)> apply;
        std::function<int(QVariantMap&)> run;  // when set, answers in place of result and apply
    };

    QList<BoxAnswer> m_answers;
    QList<FileAnswer> m_files;
    QList<DialogAnswer> m_dialogs;
    QList<Box> m_boxes;
    QList<zor::FileDialogRequest> m_fileRequests;
    QList<AskedDialog> m_dialogsAsked;
    int m_waitDepth = 0;
    QString m_title;
    zor::ProgramPart<zor::IUiPort> m_inFront;  // last: in front once the rest is made
};

}  // namespace zortest
