// Every string id the program uses is in the shipped table: the sources are
// scanned for IDS_ names and for numbers still passed to the string functions.

#include "port/StringTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Filled by hand in the first test and from the shipped files in the second. Ids and names sit in
// separate sets, so a lookup tells that a name or a number exists, not that the two belong to the
// same entry.
struct Table
{
    QSet<unsigned> ids;
    QSet<QString> names;
};

Table shippedTable()
{
    Table table;
    for (const QString& file : zor::StringTableFiles()) {
        QFile f(file);
        // A file that does not open is passed over here without a word. Its names are then missing
        // from the sets, so their uses turn up as problems in the scan, and the caller's check for
        // an empty table covers the case that none could be read.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The callback captures nothing; the table reaches it through the untyped last argument,
        // so the casts inside must name the type of the address passed there.
        zor::ParseStringTable(
            QString::fromUtf8(f.readAll()),
            [](unsigned id, const QString& name, const QString&, void* ctx) {
                static_cast<Table*>(ctx)->ids.insert(id);
                static_cast<Table*>(ctx)->names.insert(name);
            },
            &table);
    }
    return table;
}

// "file:line: problem" for every use of an id the table lacks and for every
// number passed where a name belongs.
QStringList scanUses(const QString& root, const QStringList& folders, const Table& table)
{
    // The closing word boundary makes the match take the whole name: IDS_DIALOG_ERRORS is looked
    // up as such and is not accepted for the IDS_DIALOG_ERROR inside it. Comments in the sources
    // count as uses too.
    static const QRegularExpression name(QStringLiteral("\\bIDS_[A-Z0-9_]+\\b"));
    // Finds a decimal literal that directly follows the opening parenthesis on the same line, with
    // or without a u suffix: AfxMessageBox(16395u, MB_OK) captures 16395. LoadString(text) has no
    // digit there, and Pause(1000) is not one of the listed functions.
    static const QRegularExpression number(
        QStringLiteral("\\b(?:AfxMessageBox|LoadString|FormatString)\\s*\\(\\s*(\\d+)u?\\b"));
    QStringList problems;
    for (const QString& folder : folders) {
        QDirIterator it(
            root + QLatin1Char('/') + folder,
            {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.rc"), QStringLiteral("*.rc2")},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString where = QDir(root).relativeFilePath(path);
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                const QString at = QStringLiteral("%1:%2: ").arg(where, QString::number(n + 1));
                for (auto m = name.globalMatch(lines[n]); m.hasNext();) {
                    const QString used = m.next().captured();
                    if (!table.names.contains(used))
                        problems << at + used + QStringLiteral(" is not in the string table");
                }
                for (auto m = number.globalMatch(lines[n]); m.hasNext();) {
                    const unsigned id = m.next().captured(1).toUInt();
                    // A number is a problem either way; the table just decides which message it
                    // gets.
                    problems << at + (table.ids.contains(id)
                                          ? QStringLiteral("string id %1 given as a number; use its name").arg(id)
                                          : QStringLiteral("string id %1 is not in the string table").arg(id));
                }
            }
        }
    }
    return problems;
}

TEST(StringIds, TheScanFindsEveryUnknownOrBareId)
{
    Table table;
    table.ids = {16395};
    table.names = {QStringLiteral("IDS_DIALOG_ERROR")};
    struct Case
    {
        const char* line;
        const char* problem;  // empty: no problem
    };
    const Case cases[] = {
        {"AfxMessageBox(IDS_DIALOG_ERROR);", ""},
        {"zor::FormatString(IDS_DIALOG_ERRORS, code);", "IDS_DIALOG_ERRORS is not in the string table"},
        {"// message IDS_MADE_UP", "IDS_MADE_UP is not in the string table"},
        {"AfxMessageBox(16395u, MB_OK);", "string id 16395 given as a number; use its name"},
        {"zor::LoadString( 61234 )", "string id 61234 is not in the string table"},
        {"zor::FormatString(61234, x)", "string id 61234 is not in the string table"},
        {"Pause(1000); LoadString(text);", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lib/sub")));
        QFile f(dir.path() + QStringLiteral("/lib/sub/File.cpp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("// first line\n");
        f.write(c.line);
        f.close();
        const QStringList problems = scanUses(dir.path(), {QStringLiteral("lib")}, table);
        if (*c.problem)
            EXPECT_EQ(problems, QStringList{QStringLiteral("lib/sub/File.cpp:2: ") + QLatin1String(c.problem)})
                << c.line;
        else
            EXPECT_TRUE(problems.isEmpty()) << c.line << ": " << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(StringIds, EveryIdTheProgramUsesIsInTheTable)
{
    const Table table = shippedTable();
    ASSERT_FALSE(table.names.isEmpty());
    // The tests folder is not in the list: the made-up names above, such as IDS_MADE_UP, would
    // otherwise be reported.
    const QStringList problems = scanUses(
        QStringLiteral(ZOR_SOURCE_DIR),
        {QStringLiteral("lib"), QStringLiteral("app"), QStringLiteral("platform"), QStringLiteral("res")}, table);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
