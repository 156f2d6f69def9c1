#pragma once
// Tournament files for tests, made from the template the build produced.

#include <QString>

namespace zortest {

// The template database of the build tree.
QString TemplatePath();

// A fresh copy of the template in this test process's temporary folder (an
// existing file of that name is replaced). Also names the template as the
// machine-wide "DatabaseTemplate", as an installation does.
QString NewTournamentFile(const QString& fileName = QStringLiteral("Turnier.zorx"));

}  // namespace zortest
