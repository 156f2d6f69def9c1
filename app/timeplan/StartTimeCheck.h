#pragma once
// The checks a planned start time of one game must pass: not before its
// competition's start, later than the games it depends on, earlier than
// the games that depend on it, and no participant elsewhere at the very
// same time. The first failing check says why (its message) and refuses.

#include "ole/OleDateTime.h"

#include <QString>

class CZorDoc;
class CMatches2Set;

namespace zor::timeplan {

class CStartTimeCheck
{
public:
    explicit CStartTimeCheck(CZorDoc* doc) : m_doc(doc) {}

    // True when the game may start then; an invalid (empty) time is
    // accepted. On refusal the message is shown unless quiet.
    bool Check(long gameId, const COleDateTime& time, bool quiet = false);
    // The text time is parsed as the document reads start times; an empty
    // text is accepted, an unreadable one refused without a message.
    bool CheckText(long gameId, const QString& text, bool quiet = false);

    // What the last refusal said (0 and empty when accepted or silent).
    unsigned LastMessage() const { return m_message; }
    const QString& LastText() const { return m_text; }

private:
    bool refuse(unsigned id, const QString& text, bool quiet);
    bool checkEarlier(CMatches2Set& game, const COleDateTime& time, bool quiet);
    bool checkLater(CMatches2Set& game, const COleDateTime& time, bool quiet);
    bool checkParticipants(CMatches2Set& game, const COleDateTime& time, bool quiet);
    QString personText(long partId);

    CZorDoc* m_doc;
    unsigned m_message = 0;
    QString m_text;
};

}  // namespace zor::timeplan
