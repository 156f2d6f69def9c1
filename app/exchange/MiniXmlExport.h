#pragma once
// The export of a mini championship into the federation's interface file:
// the tournament, and for each chosen competition the ranked children of its
// final stages with their address, home town and club. Purpose 1 asks the
// federation's system to delete the results: no children, totals of 0.
//
// Written whole into a temporary file and renamed over the target only when
// complete; what the export completes in the configuration (start date,
// name) is kept only when the file was written.

#include "exchange/XmlExportBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CMiniXmlExport : public CXmlExportBase
{
public:
    enum Purpose { ImportResults = 0, DeleteResults = 1 };

    using CXmlExportBase::CXmlExportBase;

    // The competitions in this order. True when the file was written completely.
    bool ExportFile(const QString& path, const QList<long>& competitions, int purpose);

    // The tournament line; empty when the export must stop (told).
    QByteArray WriteTournament();
    // The start line of the competition the competitions set stands on; collects its final stages.
    QByteArray WriteCompetition(int purpose);
    // The start of the line of the entry the entries set stands on, without
    // "resultPosition" and "/>"; only the indented "<player" when bare or
    // when the entry's first person is missing.
    QByteArray WritePlayer(bool bare);

    const QList<long>& FinalCompetitions() const { return m_finals; }
    const QList<int>& RankOffsets() const { return m_offsets; }

private:
    bool writeFile(const QList<long>& competitions, int purpose, QByteArray& out);
    void collectFinals(long competition);

    QList<long> m_finals;
    QList<int> m_offsets;
};
