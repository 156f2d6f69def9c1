#pragma once
// The import of the individual and team files, which both read the file
// twice: the first pass stores the tournament, its venue and the
// competitions with their classes (the ranged class names tidied when it
// made or changed a class), the second enters the players (and, from our
// own files, the matches). New entries of competitions that have started are
// then offered to be left out. The dialects give the tidy and the second pass.

#include "exchange/ZorXmlFile.h"

class CTwoPassXmlFile : public CZorXmlFile
{
public:
    explicit CTwoPassXmlFile(CZorDocument* doc);

    // The file into the tournament; false when it cannot be read, a reader
    // failed or the user refused a question (told). Runs inside the import
    // command, which rolls everything back on false.
    bool ImportFile(const QString& path);

    // The dialect's tidy of the ranged class names after the first pass.
    virtual void TidyClassNames() = 0;

    // The competitions this import created, in order.
    const QList<long>& CreatedCompetitions() const { return m_created; }

protected:
    virtual bool secondPass(const QByteArray& bytes) = 0;

    // The second pass's walk through the file that both dialects share.
    struct SecondPassState
    {
        bool ownFile = false;        // our own file's mark was met
        bool inCompetition = false;  // between a competition's tags
    };
    enum class PassTag {
        Next,            // nothing for the dialect
        Failed,          // a reader ended the import
        CompetitionEnd,  // "</competition>" of a competition being read
        TournamentEnd,   // "</tournament>"
        Element          // a tag inside a competition being read
    };
    // Our own file's mark; comments, reopened only in our own file when
    // reopens says so; the competition element (ImportCompetition, then its
    // entries reset) and its end.
    PassTag FrameSecondPassTag(QByteArray& tag, SecondPassState& state, bool (*reopens)(const QByteArray&));

    int m_nPass = 0;
    bool m_bClassesChanged = false;
    QList<long> m_created;

private:
    // New entries of competitions that have started are listed; OK leaves
    // them out, Cancel ends the import.
    bool dropNewEntriesOfStartedCompetitions();
};
