// Resource ids come from the generated ResourceIds.h only: no source defines a
// constant under a name the resource scripts define (a hand-made copy that
// would go stale when the script changes).

#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

QSet<QString> scriptNames(const QString& root)
{
    static const QRegularExpression define(QStringLiteral("^\\s*#define\\s+(\\w+)\\s"),
                                           QRegularExpression::MultilineOption);
    QSet<QString> names;
    QDirIterator it(root + QStringLiteral("/res"), {QStringLiteral("*.rc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (auto m = define.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
            names.insert(m.next().captured(1));
    }
    return names;
}

TEST(ResourceIds, NoSourceDefinesAScriptsIdAgain)
{
    const QString root = QStringLiteral(ZOR_SOURCE_DIR);
    const QSet<QString> names = scriptNames(root);
    ASSERT_TRUE(names.contains(QStringLiteral("IDR_MAINFRAME")));
    static const QRegularExpression constant(
        QStringLiteral("(?:constexpr|const|#define)\\s+(?:[\\w:]+\\s+)*?(ID[A-Z]*_\\w+)\\s*(?:=\\s*)?(?:0[xX][0-9a-fA-F]+|\\d+)\\b"));
    QStringList problems;
    for (const char* folder : {"app", "lib", "platform", "tests", "bench"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                const auto m = constant.match(lines[n]);
                if (m.hasMatch() && names.contains(m.captured(1)))
                    problems << QStringLiteral("%1:%2: %3 is defined by the resource scripts")
                                    .arg(QDir(root).relativeFilePath(path), QString::number(n + 1), m.captured(1));
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ResourceIds, GeneratedConstantsCarryTheScriptsValues)
{
    // Control ids are int like the dialog functions' parameters; commands and resources unsigned.
    static_assert(std::is_same_v<decltype(IDC_AD_NAME), const int>);
    static_assert(std::is_same_v<decltype(ID_VIEW_TEAMS), const unsigned>);
    static_assert(std::is_same_v<decltype(IDR_MAINFRAME), const unsigned>);
    EXPECT_EQ(IDR_MAINFRAME, 128u);
    EXPECT_EQ(ID_VIEW_TEAMS, 32804u);
    EXPECT_EQ(IDC_AD_NAME, 1350);
}

}  // namespace
