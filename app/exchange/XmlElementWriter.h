#pragma once
// The lines of the common elements of the federation's interface file, each
// ending with CR LF: the DOCTYPE line, the tournament start tag, the
// tournament location, the competition start tag, the player start tag and the
// person elements. They work on the current records of the file object's sets
// (configuration, competition, entry), which the dialect's export positions,
// and write UTF-8 with the XML entities escaped (CXmlLineBuilder).
//
// The tournament tag completes the configuration record first (name, dates,
// table count, winning sets) and the player tag stores a missing player
// identifier; the dialect's export runs them in its operation.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class CCompetitionsSet;
class CZorXmlFile;

class CXmlElementWriter
{
public:
    explicit CXmlElementWriter(CZorXmlFile& file);

    // The DOCTYPE line with the stored identifier, else the default.
    QByteArray FormatDocType();
    // The tournament start tag; empty when the export must stop (a tournament
    // without click-TT identifier: 16985, unless unregistered ones are written).
    QByteArray WriteTournament();
    QByteArray WriteTournamentLocation();
    // The current competition's start tag; empty when it has no age group and
    // its class is missing. Collects the final competitions of its chain.
    QByteArray WriteCompetition();
    // The current entry's start tag; placement from the final competitions
    // unless withoutPlacement.
    QByteArray WritePlayer(bool withoutPlacement);
    // The person element of the entry's first (1) or second (2) partner.
    QByteArray WritePerson(int which);

    // The play-mode texts of the current competition (two stages: the follow-up's mode).
    void GetPlayModeTexts(QString& preliminary, QString& final);
    // The winning sets (2, 3 or 4) most competitions use, the lower on a tie; 0 when none.
    int GetMainWinSets();
    // The team play system most competitions use (built-in ones first).
    QString GetMainTeamPlaySystemText();
    // A built-in system's text, a user-defined system's name, or empty.
    QString GetTeamPlaySystemText(int code);

    // Write a tournament without click-TT identifier as "unbekannt" ("Click-TT"/"DontIgnoreUnreg").
    void SetRegisterUnregistered(bool on) { m_bRegisterUnregistered = on; }
    const QList<long>& FinalCompetitions() const { return m_finalComps; }
    const QList<int>& RankOffsets() const { return m_rankOffsets; }

    // The server part of the default DOCTYPE identifier ("Click-TT"/"DtdServer").
    static QString DefaultDocTypeId();

private:
    void collectFinalCompetitions(CCompetitionsSet& set);
    // The final competition's ranks by player identifier (the first entry of each; a stored identifier, else
    // "Zor<ID>"), read once: a search per player went through the competition's entries each time.
    const QHash<QString, std::optional<int>>& ranksOf(long competition);

    CZorXmlFile& m_file;
    bool m_bRegisterUnregistered = false;
    QList<long> m_finalComps;
    QList<int> m_rankOffsets;
    QHash<long, QHash<QString, std::optional<int>>> m_ranks;
};
