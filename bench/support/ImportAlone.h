#pragma once
// The federation import against its yardstick, each part alone in a process
// of its own (fresh heap, caches and connections), in the same run: the
// import of the benchmark's own file into a fresh tournament, the plain parse
// of that file, and the plain sqlite3 insert of the rows the import wrote.
// exchange_bench does the parts (`--alone prepare|import|parse|insert dir
// scale`); each part prints the CPU time of the part itself ("cpu_ms <n>"),
// without the start of its process: the second of two rounds in it, the first
// warming code, heap and file cache for every part alike.

#include "support/ChildProcess.h"
#include "support/Samples.h"

#include <QString>
#include <QStringList>

namespace zorbench {

struct ImportAlone
{
    bool ok = false;
    QString why;
    Samples import;
    Samples parse;
    Samples insert;
    Samples baseline;  // parse + insert of the same round
};

// The CPU ms a part printed; a negative number when it failed.
inline double PartCpuMs(const QString& exchangeBench, const QString& part, const QString& dir, int scale)
{
    const ChildRun run = RunChild(exchangeBench, {QStringLiteral("--alone"), part, dir, QString::number(scale)});
    if (!run.ok)
        return -1;
    for (const QByteArray& line : run.output.split('\n'))
        if (line.startsWith("cpu_ms "))
            return line.mid(7).trimmed().toDouble();
    return -1;
}

// The files written once (prepare: the federation's file imported and exported
// again), then repeats rounds of the three parts, one after the other.
inline ImportAlone MeasureImportAlone(const QString& exchangeBench, const QString& dir, int scale, int repeats)
{
    ImportAlone m;
    if (!RunChild(exchangeBench, {QStringLiteral("--alone"), QStringLiteral("prepare"), dir, QString::number(scale)})
             .ok) {
        m.why = QStringLiteral("the files were not prepared");
        return m;
    }
    for (int i = 0; i < repeats; ++i) {
        const double import = PartCpuMs(exchangeBench, QStringLiteral("import"), dir, scale);
        const double parse = PartCpuMs(exchangeBench, QStringLiteral("parse"), dir, scale);
        const double insert = PartCpuMs(exchangeBench, QStringLiteral("insert"), dir, scale);
        if (import < 0 || parse < 0 || insert < 0) {
            m.why = QStringLiteral("a part failed");
            return m;
        }
        m.import.Add(import);
        m.parse.Add(parse);
        m.insert.Add(insert);
        m.baseline.Add(parse + insert);
    }
    m.ok = true;
    return m;
}

}  // namespace zorbench
