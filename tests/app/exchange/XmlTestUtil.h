#pragma once
// Interface files for the exchange tests, written from the format the
// federation's system uses: a fixture builder and the tournament documents
// the readers and writers work on.

#include "ExchangeTestUtil.h"

#include <QByteArray>
#include <QString>

namespace xmltest {

// A federation file: declaration, DOCTYPE, the tournament tag, the location,
// then the given body, then the closing tag; lines end with CR LF.
inline QByteArray
FederationFile(const QByteArray& body,
               const QByteArray& tournament = "<tournament name=\"Bezirksrangliste\" start-date=\"2026-05-01\" "
                                              "end-date=\"2026-05-02\" table-count=\"12\" winning-sets=\"3\" "
                                              "tournament-id=\"T-4711\">")
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n";
    file += tournament + "\r\n";
    file += "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n";
    file += body;
    file += "</tournament>\r\n";
    return file;
}

inline QByteArray Competition(const char* ageGroup, const char* type, const char* start,
                              const QByteArray& more = QByteArray())
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"" + type + "\" start-date=\"" + start +
           "\"" + more +
           ">\r\n    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
           "        <person lastname=\"Muster\" firstname=\"Max\" licence-nr=\"1\" internal-nr=\"NU1\"/>\r\n"
           "      </player>\r\n    </players>\r\n    <matches>\r\n    </matches>\r\n  </competition>\r\n";
}

// A letter held as a marker (28 to 31) and its visible letter.
inline QString Marker(int m, char letter)
{
    return QString(QChar(m)) + QChar(letter);
}

inline QString WriteFixture(const QString& name, const QByteArray& bytes)
{
    const QString path = extest::TempFile(name);
    extest::WriteBytes(path, bytes);
    return path;
}

}  // namespace xmltest
