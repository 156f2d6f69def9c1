#pragma once
// What the exports into the federation's interface file share: the wish for
// unregistered entries ("Click-TT"/"DontIgnoreUnreg"), the file written whole
// in one transaction, the file's head and competition loop, an entry's player
// element, and the walk over a competition's stages for its match lines.

#include "exchange/XmlMatchGroup.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class CCompPlayersSet;
class CCompetitionsSet;
class CGamesSet;
class CSubCompetitionsSet;
class CXmlElementWriter;
class CXmlLineBuilder;
class CZorXmlFile;

class CXmlExportBase
{
public:
    // file: the object whose record sets are open (OpenRecordsets). The exports take this constructor.
    explicit CXmlExportBase(CZorXmlFile& file);

    // Entries that are not registered, met by the last export (the mini export notes none).
    const QList<long>& Unregistered() const { return m_unregistered; }

protected:
    ~CXmlExportBase() = default;
    CXmlExportBase(const CXmlExportBase&) = delete;
    CXmlExportBase& operator=(const CXmlExportBase&) = delete;

    using Writer = std::function<bool(QByteArray& out)>;
    using CompetitionWriter = std::function<void(CXmlElementWriter& writer, long competition, QByteArray& out)>;
    using StageVisitor = std::function<void(const CCompetitionsSet& stage)>;
    using GroupWriter =
        std::function<void(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, QByteArray& out)>;

    // The bytes of write over path; what write stores on the way is kept only when the file was written.
    bool writeWhole(const QString& path, const Writer& write);
    // Declaration, DOCTYPE, our mark, the tournament and its venue, then for each competition found its
    // start tag and body, and the end; false when the tournament cannot be written.
    bool writeCompetitions(const QList<long>& competitions, QByteArray& out, const CompetitionWriter& body);
    // Calls visit for each entry of the competition in the file's entries set, in the set's order, the set
    // standing on the entry (found through a map of the set made once per export).
    void forEachEntry(long competition, const std::function<void(CCompPlayersSet&)>& visit);
    // Whether the entry is written; an unregistered one is noted either way.
    bool takesEntry(const CCompPlayersSet& entry);
    // The entry's player element with its first person (and second of a pair), commented out line by line for
    // what only our own import reads.
    static QByteArray playerBlock(CXmlElementWriter& writer, bool results, bool pair, bool commented);
    // The players block's end, the matches block around matches and the competition's end.
    static QByteArray competitionTail(const QByteArray& matches);
    // Calls visit for a competition and then for its follow-up and loser stages, depth first, each stage once.
    void walkStages(long competition, const StageVisitor& visit);
    // Calls perGroup for the groups of each stage walkStages meets.
    QByteArray writeStages(long competition, const GroupWriter& perGroup);

    // A match element's start: the tag, its group and its number when it has one.
    CXmlLineBuilder matchLine(const char* start, const QString& group, bool hasNumber, int number);

    // An entry of a game side as the match lines need it.
    struct GameSide
    {
        bool found = false;
        QString id;  // EntryIdOf
        bool registered = false;
        bool pair = false;  // a second person
    };
    // The entry of a game side in a stage's group: from a map of the stage's entries made at its first game
    // (a query per game side before); an entry of another competition is read by itself. Made again after
    // ForgetGameSides.
    const GameSide& gameSide(long stage, long entry);
    void ForgetGameSides() { m_sidesOfStage.clear(); }

    static QString ById(long id);
    // The identifier the file gives an entry: its PlayerID, else "Zor<ID>".
    static QString EntryIdOf(const CCompPlayersSet& entry);
    // A game has both sides and a result, and set scores unless it counts only for the tournament.
    static bool GameWritable(const CGamesSet& game);
    static XmlMatchGroup GroupOf(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, int round,
                                 bool winnerMatch);

    static constexpr char kLineEnd[] = "\r\n";

    CZorXmlFile& m_file;
    bool m_bWriteUnregistered = false;
    QList<long> m_unregistered;

private:
    void walkStages(long competition, const StageVisitor& visit, QSet<long>& seen);

    // The entries' IDs by competition, in the set's order; made at the first forEachEntry of an export.
    QHash<long, QList<long>> m_entriesOfCompetition;
    bool m_entriesMapped = false;
    QHash<long, QHash<long, GameSide>> m_sidesOfStage;
};
