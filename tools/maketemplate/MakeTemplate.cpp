// Build step: makes the empty template tournament database from res/schema.
// Usage: zor_make_template SCHEMA QUERIES OUTPUT

#include "dao/DaoException.h"
#include "foundation/document/TournamentSchema.h"
#include "runtime/Program.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    if (argc != 4) {
        std::fprintf(stderr, "usage: zor_make_template SCHEMA QUERIES OUTPUT\n");
        return 2;
    }
    QFile a(QString::fromLocal8Bit(argv[1]));
    QFile b(QString::fromLocal8Bit(argv[2]));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    CTournamentSchema schema;
    QString error;
    // Both inputs are read and parsed before any output file is touched.
    if (!schema.Parse(QString::fromUtf8(a.readAll()), QString::fromUtf8(b.readAll()), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    // The database is built beside the output and renamed at the end, so a failed build leaves the
    // former template in place. A ".new" file left by an earlier run is removed first.
    const QString tmp = out + QStringLiteral(".new");
    QFile::remove(tmp);
    try {
        schema.CreateDatabase(tmp);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "template: %s (%d)\n", e.what(), e.GetEngineError());
        QFile::remove(tmp);
        return 1;
    }
    // QFile::rename refuses an existing target, so the former template has to go first. A failed
    // rename gives exit code 1, like other failures; 2 is kept for wrong usage.
    QFile::remove(out);
    return QFile::rename(tmp, out) ? 0 : 1;
}
