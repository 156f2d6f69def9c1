#pragma once
// Tournament files with small fields of games for the match administration
// tests: a copy of the template, filled with plain inserts, opened by a
// document of the library.

#include "foundation/document/ZorDocument.h"
#include "matchadmin/MatchesAdmin.h"

#include <QString>

#include <memory>

class CMatchTestDocument : public CZorDocument
{
public:
    CMatchTestDocument() { m_bAutoDelete = false; }
};

namespace matest {

class MatchFile
{
public:
    // A new file of that tournament kind with the statements run on it, open in a document.
    MatchFile(const QString& name, int tourneyKind, const QString& sql);
    ~MatchFile();

    void Sql(const QString& sql) const;
    // A field of a row as text ("" for null).
    QString Cell(const QString& table, long id, const QString& field) const;
    QString Game(long id, const QString& field) const;
    // "RefID1,RefID2" of a game, "" for an empty side.
    QString Sides(long id) const;
    // "ResultWon:ResultLost" of a game.
    QString Result(long id) const;

    CZorDocument& Doc() { return *m_doc; }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<CMatchTestDocument> m_doc;
};

// A score of won:lost with one set per game won and lost (11:5 and 5:11).
CMatchesAdmin::ResultInput Score(int won, int lost);

// A single-elimination field of four (entries 101-104; games 1001, 1002 in
// round 1, the final 1003, the game for third place 1004) in competition 1,
// sub-competition 11.
extern const char* const kSingleKo4;
// A double-elimination field of eight (entries 201-208, games 2001-2014:
// round 1 2001-2004, round 2 2005-2006, round 3 2007, loser rounds -1
// 2008-2009, -2 2010-2011, -3 2012, -4 2013, the final 2014) in competition
// 2, sub-competition 21.
extern const char* const kDoubleKo8;

}  // namespace matest
