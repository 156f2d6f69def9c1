/*
 * Answers an import's message boxes and dialogs from a store that outlives a single pass. A
 * question becomes a text key, numbered by how often the scope has met it, and is looked up in the
 * book. A hit returns the kept result without showing anything; a miss goes to the port that was
 * in front before, or in Replay may throw.
 */
#include "exchange/ImportAnswerBook.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace {

// A value of a dialog's inputs as text; pointers differ from pass to pass and are left out.
QString answerBookValueText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::VoidStar)
        return QString();
    // Must come before the QString test: a string list also converts to QString, but with two or
    // more entries gives an empty text.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QChar(0x1e));
    if (value.canConvert<QString>())
        return value.toString();
    if (value.canConvert<QVariantList>()) {
        QStringList items;
        for (const QVariant& item : value.value<QVariantList>())
            items << answerBookValueText(item);
        return items.join(QChar(0x1e));
    }
    return QString::fromLatin1(value.typeName());
}

}  // namespace

QString CImportAnswerBook::DialogKey(const QString& dialog, const QVariantMap& inputs)
{
    QStringList parts{QStringLiteral("D"), dialog};
    // The map iterates in key order, so equal inputs give equal keys however they were inserted.
    for (auto it = inputs.constBegin(); it != inputs.constEnd(); ++it)
        parts << it.key() + u'=' + answerBookValueText(it.value());
    return parts.join(QChar(0x1f));
}

QString CImportAnswerBook::BoxKey(const QString& text, unsigned type)
{
    // The mask keeps only the button set, so a different icon or default button still finds the
    // same answer.
    return QStringLiteral("B") + QChar(0x1f) + QString::number(type & MB_TYPEMASK) + QChar(0x1f) + text;
}

// m_previous has to take the current port before m_inFront installs this scope, or the scope would
// forward to itself.
CImportAnswerBook::Scope::Scope(CImportAnswerBook& book, Mode mode, bool askUnplanned)
    : m_book(book), m_mode(mode), m_askUnplanned(askUnplanned), m_previous(zor::UiPort()), m_inFront(this)
{}

CImportAnswerBook::Scope::~Scope() = default;

// The same question asked twice gets keys ending in 0 and 1, so each keeps its own answer.
// Counting restarts with each scope, which lets a replay line up with the recording.
QString CImportAnswerBook::Scope::occurrence(const QString& question)
{
    const int n = m_seen.value(question, 0);
    m_seen.insert(question, n + 1);
    return question + QChar(0x1f) + QString::number(n);
}

int CImportAnswerBook::Scope::MessageBox(const QString& text, const QString& caption, unsigned type)
{
    const QString key = occurrence(BoxKey(text, type));
    if (const auto it = m_book.m_answers.constFind(key); it != m_book.m_answers.constEnd())
        return it->result;
    // A notice without a choice decides nothing: shown when it comes.
    const bool notice = (type & MB_TYPEMASK) == MB_OK;
    if (m_mode == Mode::Replay && !notice && !m_askUnplanned)
        throw CUnplannedQuestion{text};
    const int result = m_previous.MessageBox(text, caption, type);
    if (m_mode == Mode::Record)
        m_book.m_answers.insert(key, Kept{result, {}});
    return result;
}

// File choices are neither kept nor replayed; they reach the previous port in both modes.
bool CImportAnswerBook::Scope::GetFileName(const zor::FileDialogRequest& request, QString& path, unsigned& error)
{
    return m_previous.GetFileName(request, path, error);
}

int CImportAnswerBook::Scope::DoModal(const QString& dialog, QVariantMap& data)
{
    // Built before the dialog runs, since DoModal changes data.
    const QString key = occurrence(DialogKey(dialog, data));
    if (const auto it = m_book.m_answers.constFind(key); it != m_book.m_answers.constEnd()) {
        for (auto a = it->data.constBegin(); a != it->data.constEnd(); ++a)
            data.insert(a.key(), a.value());
        return it->result;
    }
    if (m_mode == Mode::Replay && !m_askUnplanned)
        throw CUnplannedQuestion{dialog};
    const QVariantMap inputs = data;
    const int result = m_previous.DoModal(dialog, data);
    if (m_mode == Mode::Record) {
        // Only what the dialog changed or added is an answer.
        QVariantMap answers;
        // Inputs left unchanged stay out, so a replay does not overwrite its own pointers with
        // those of the recording pass.
        for (auto a = data.constBegin(); a != data.constEnd(); ++a) {
            const auto in = inputs.constFind(a.key());
            if (in == inputs.constEnd() || in.value() != a.value())
                answers.insert(a.key(), a.value());
        }
        m_book.m_answers.insert(key, Kept{result, answers});
    }
    return result;
}
