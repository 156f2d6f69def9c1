/*
 * Plays the user for code that asks questions: tests queue answers, and each MessageBox,
 * GetFileName or DoModal call records the question, then takes the oldest answer of its own kind.
 * Each kind has its own queue, so order is checked among message boxes but not between a box and a
 * file dialog. Mismatches are non-fatal failures and the asking code still gets a result, so it
 * runs on.
 */
#include "support/ScriptedUiPort.h"

#include "port/StringTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zortest {

namespace {

std::string str(const QString& text)
{
    return text.toStdString();
}

// The literal pieces of a format between its fields: "Datei %s fehlt (%d)" ->
// {"Datei ", " fehlt (", ")"}; "%1" (QString::arg) is a field too, "%%" a percent sign.
QStringList formatPieces(const QString& format)
{
    // Group 1 is all that follows the percent sign, which tells "%%" from a field. The printf form
    // is tried before the one- or two-digit form, so "%1" is a numbered field unless a conversion
    // letter directly follows it.
    static const QRegularExpression placeholder(QStringLiteral(
        "%(%|[-+ #0]*(\\*|\\d+)?(\\.(\\*|\\d+))?(hh|h|ll|l|L|q|j|z|t|I64)?[diouxXeEfFgGaAcsSp]|\\d{1,2})"));
    // n fields give n + 1 pieces, empty ones included: "%s" gives two empty pieces, and a single
    // piece means there is no field.
    QStringList pieces{QString()};
    qsizetype pos = 0;
    for (auto it = placeholder.globalMatch(format); it.hasNext();) {
        const auto m = it.next();
        pieces.last() += format.mid(pos, m.capturedStart() - pos);
        if (m.captured(1) == QLatin1String("%"))
            pieces.last() += QLatin1Char('%');
        else
            pieces << QString();
        pos = m.capturedEnd();
    }
    pieces.last() += format.mid(pos);
    return pieces;
}

// Whether text is the format with any text in each field.
bool matchesFormat(const QString& text, const QString& format)
{
    const QStringList pieces = formatPieces(format);
    if (pieces.size() == 1)
        return text == pieces[0];
    // The length test keeps the first and last piece from sharing characters: "aba" starts and
    // ends rightly for "ab%sba" but is too short.
    if (!text.startsWith(pieces.first()) || !text.endsWith(pieces.last()) ||
        text.size() < pieces.first().size() + pieces.last().size())
        return false;
    qsizetype pos = pieces.first().size();
    const qsizetype end = text.size() - pieces.last().size();
    // Taking the earliest place of each middle piece leaves the most room for the rest, so no
    // backtracking is needed. "Datei x fehlt (3)" against "Datei %s fehlt (%d)" starts with pos 6
    // and end 16; " fehlt (" is found at 7 and ends at 15, within the limit.
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        pos = text.indexOf(pieces[i], pos);
        if (pos < 0 || pos + pieces[i].size() > end)
            return false;
        pos += pieces[i].size();
    }
    return true;
}

QString answerName(int result)
{
    // Indexed by result - 1, so the order must follow the values from IDOK (1) to IDNO (7).
    static const char* const names[] = {"IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO"};
    return result >= IDOK && result <= IDNO ? QString::fromLatin1(names[result - 1]) : QString::number(result);
}

}  // namespace

Expect Expect::Id(unsigned stringId)
{
    Expect e;
    e.m_kind = Kind::Id;
    e.m_id = stringId;
    return e;
}

Expect Expect::Text(const QString& fragment)
{
    Expect e;
    e.m_kind = Kind::Text;
    e.m_text = fragment;
    return e;
}

bool Expect::Matches(const QString& text) const
{
    switch (m_kind) {
    case Kind::Any: return true;
    case Kind::Text: return text.contains(m_text);
    case Kind::Id: {
        const QString format = zor::LoadString(m_id);
        // Without the first check, an id that loads as an empty string would match an empty text.
        return !format.isEmpty() && matchesFormat(text, format);
    }
    }
    return false;
}

QString Expect::Describe() const
{
    switch (m_kind) {
    case Kind::Any: return QStringLiteral("any text");
    case Kind::Text: return QStringLiteral("a text holding \"%1\"").arg(m_text);
    case Kind::Id: {
        const QString format = zor::LoadString(m_id);
        // Both values go in with one arg call, so a "%1" inside the format itself is not filled
        // in.
        return format.isEmpty() ? QStringLiteral("string %1 (not in the table)").arg(m_id)
                                : QStringLiteral("string %1 \"%2\"").arg(QString::number(m_id), format);
    }
    }
    return {};
}

ScriptedUiPort::ScriptedUiPort() : m_inFront(this)
{}

ScriptedUiPort::~ScriptedUiPort()
{
    VerifyAllUsed();
}

void ScriptedUiPort::Answer(int result, const Expect& expect)
{
    m_answers << BoxAnswer{result, expect, {}};
}

void ScriptedUiPort::AnswerAfter(int result, const Expect& expect, std::function<void()> meanwhile)
{
    m_answers << BoxAnswer{result, expect, std::move(meanwhile)};
}

void ScriptedUiPort::ExpectBox(const Expect& expect)
{
    m_answers << BoxAnswer{std::nullopt, expect, {}};
}

void ScriptedUiPort::AnswerFile(const QString& path, const Expect& expect)
{
    m_files << FileAnswer{path, expect};
}

void ScriptedUiPort::VerifyAllUsed()
{
    QStringList unused;
    for (const BoxAnswer& a : m_answers)
        unused << QStringLiteral("message box answered %1, expecting %2")
                      .arg(a.result ? answerName(*a.result) : QStringLiteral("with its default button"),
                           a.expect.Describe());
    for (const FileAnswer& f : m_files)
        unused << QStringLiteral("file dialog answered \"%1\"").arg(f.path);
    for (const DialogAnswer& d : m_dialogs)
        unused << QStringLiteral("dialog %1 answered %2").arg(d.name, answerName(d.result));
    if (!unused.isEmpty())
        ADD_FAILURE() << "Scripted answers never used:\n  " << str(unused.join(QStringLiteral("\n  ")));
    // Emptied so that the destructor's call doesn't report the same answers again.
    m_answers.clear();
    m_files.clear();
    m_dialogs.clear();
}

QStringList ScriptedUiPort::Texts() const
{
    QStringList t;
    for (const Box& b : m_boxes)
        t << b.text;
    return t;
}

QStringList ScriptedUiPort::DialogsAsked() const
{
    QStringList names;
    for (const AskedDialog& d : m_dialogsAsked)
        names << d.name;
    return names;
}

void ScriptedUiPort::Clear()
{
    m_boxes.clear();
    m_fileRequests.clear();
    m_dialogsAsked.clear();
}

int ScriptedUiPort::MessageBox(const QString& text, const QString& caption, unsigned type)
{
    m_boxes << Box{text, caption, type};
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "Unscripted message box: \"" << str(text) << '"';
        return zor::DefaultButtonResult(type);
    }
    // Taken off the queue before meanwhile runs, so a box opened in there gets the next answer. A
    // text that doesn't match still uses up its answer.
    const BoxAnswer answer = m_answers.takeFirst();
    if (!answer.expect.Matches(text))
        ADD_FAILURE() << "Message box \"" << str(text) << "\" where the script expects "
                      << str(answer.expect.Describe());
    if (answer.meanwhile)
        answer.meanwhile();
    return answer.result ? *answer.result : zor::DefaultButtonResult(type);
}

bool ScriptedUiPort::GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error)
{
    m_fileRequests << request;
    error = 0;
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "Unscripted file dialog: \"" << str(request.title) << "\" (" << str(request.filter) << ')';
        return false;
    }
    const FileAnswer answer = m_files.takeFirst();
    if (!answer.expect.Matches(request.title))
        ADD_FAILURE() << "File dialog \"" << str(request.title) << "\" where the script expects "
                      << str(answer.expect.Describe());
    // A cancel returns false with error 0 and leaves path as the caller set it.
    if (answer.path.isEmpty())
        return false;
    path = answer.path;
    return true;
}

int ScriptedUiPort::DoModal(const QString& dialog, QVariantMap& data)
{
    // Copied before an answer changes data, so Asked() shows the inputs.
    m_dialogsAsked << AskedDialog{dialog, data};
    if (m_dialogs.isEmpty()) {
        ADD_FAILURE() << "Unscripted dialog: " << str(dialog);
        return IDCANCEL;
    }
    const DialogAnswer answer = m_dialogs.takeFirst();
    if (answer.name != dialog) {
        ADD_FAILURE() << "Dialog " << str(dialog) << " asked where the script answers " << str(answer.name);
        return IDCANCEL;
    }
    // AnswerDialog sets apply even without a fill, AnswerDialogBy sets only run. An empty run
    // would therefore end in a call of the empty apply, which throws.
    if (answer.run)
        return answer.run(data);
    answer.apply(data);
    return answer.result;
}

}  // namespace zortest
