#pragma once
// The export of an individual tournament into the federation's interface
// file: the tournament, its venue and, for each chosen competition, its
// registered players with their persons and the played games of all its
// stages (the match lines our own import reads back).
//
// The file is written whole into a temporary file beside the target and
// renamed over it only when everything was written, so a refused or failed
// export leaves an existing file as it was. What the writer stores on the
// way (the configuration's completed fields, missing player identifiers) is
// written in one transaction, kept only when the file was written.

#include "exchange/XmlExportBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CIndivXmlExport : public CXmlExportBase
{
public:
    using CXmlExportBase::CXmlExportBase;

    // The competitions in this order; mode 0 with the played games (results
    // into the federation's system), 1 without games and placements (results
    // deleted there). True when the file was written completely.
    bool ExportFile(const QString& path, const QList<long>& competitions, int mode);

    // The match lines of a competition and of its follow-up and loser stages.
    QByteArray WriteMatches(long competition);
    // The line of a game, empty when the game is not written (no result,
    // a bye, an entry not registered).
    QByteArray FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, const CGamesSet& game);

    // Write unregistered entries too ("Click-TT"/"DontIgnoreUnreg").
    void SetWriteUnregistered(bool on) { m_bWriteUnregistered = on; }

private:
    bool writeFile(const QList<long>& competitions, int mode, QByteArray& out);
    // The identifier the file gives an entry: its PlayerID, else "Zor<ID>";
    // empty when the entry is missing or not registered (and those are left out).
    QString playerOf(long stage, long entry);
};
