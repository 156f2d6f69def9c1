#include "support/RecordedCases.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace zortest {

namespace {

QString PathOf(const QString& relativePath)
{
    return QStringLiteral(ZOR_RECORDED_CASES "/") + relativePath;
}

}  // namespace

QList<RecordedCase> ReadRecordedCases(const QString& relativePath)
{
    QFile file(PathOf(relativePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QList<RecordedCase> cases;
    enum { Outside, Input, Expected } where = Outside;
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (where == Outside) {
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (!line.startsWith(QStringLiteral("case "))) {
                ADD_FAILURE() << relativePath.toStdString() << ":" << lineNo << ": a case expected";
                return {};
            }
            cases.append(RecordedCase{line.mid(5), {}, {}});
            where = Input;
        } else if (line == QStringLiteral("expect") && where == Input) {
            where = Expected;
        } else if (line == QStringLiteral("end") && where == Expected) {
            where = Outside;
        } else {
            (where == Input ? cases.last().input : cases.last().expected).append(line);
        }
    }
    if (where != Outside) {
        ADD_FAILURE() << relativePath.toStdString() << ": the last case has no end";
        return {};
    }
    return cases;
}

QStringList Fields(const QString& line)
{
    return line.split(u' ', Qt::SkipEmptyParts);
}

}  // namespace zortest
