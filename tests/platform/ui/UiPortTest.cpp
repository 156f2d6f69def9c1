/*
 * Checks the string table, the message box answers and the conversion of file filters. The table
 * tests load and format texts by id and run the parser with a callback that collects its lines
 * through a context pointer. The message box tests check which button is the default and let a
 * scripted port answer AfxMessageBox and record what was shown. The last test turns filter strings
 * with bars into the form Qt's file dialogs use.
 */
#include "support/ScriptedUiPort.h"
#include "ui/QtUiPort.h"
#include "ui/StringTable.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(StringTable, LoadsAndFormats)
{
    EXPECT_EQ(zor::LoadString(IDS_DIALOG_ERROR), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x%4.4x"));
    EXPECT_EQ(zor::FormatString(IDS_DIALOG_ERROR, 0x3002u), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x3002"));
    QString t;
    // With an unknown id this form returns false and the string stays empty.
    EXPECT_FALSE(zor::LoadString(59999, t));
    EXPECT_TRUE(t.isEmpty());
}

TEST(StringTable, EveryLineOfTheShippedTableIsWellFormed)
{
    QFile f(QStringLiteral(":/res/strings.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    struct Seen
    {
        QHash<unsigned, int> ids;
        QHash<QString, int> names;
    } seen;
    // The callback has no captures, so its counters reach it through the context pointer. The
    // result is the number of the first malformed line, or 0 when there is none.
    const int bad = zor::ParseStringTable(
        QString::fromUtf8(f.readAll()),
        [](unsigned id, const QString& name, const QString&, void* ctx) {
            auto* s = static_cast<Seen*>(ctx);
            s->ids[id]++;
            s->names[name]++;
        },
        &seen);
    EXPECT_EQ(bad, 0) << "first malformed line";
    for (auto it = seen.ids.begin(); it != seen.ids.end(); ++it)
        EXPECT_EQ(it.value(), 1) << "id " << it.key() << " defined twice";
    for (auto it = seen.names.begin(); it != seen.names.end(); ++it) {
        EXPECT_EQ(it.value(), 1) << "name " << it.key().toStdString() << " given twice";
        EXPECT_TRUE(it.key().startsWith(QLatin1String("IDS_"))) << it.key().toStdString();
    }
}

TEST(StringTable, ParsesNamesAndEscapes)
{
    struct Line
    {
        QString name;
        QString text;
    };
    QHash<unsigned, Line> got;
    const int bad = zor::ParseStringTable(QStringLiteral("// c\n"
                                                         "1 IDS_A \"a \"\"b\"\"\\nc\\\\\"\n"
                                                         "2 IDS_B kein Text\n"
                                                         "3 IDS_EMPTY \"\"\n"
                                                         "4 \"ohne Namen\"\n"
                                                         "5 IDS_C\"ohne Abstand\"\n"
                                                         "6 9ABC \"Name mit Ziffer vorn\"\n"
                                                         "  7\tIDS_TAB\t\"Tabulator\"  \n"),
                                          [](unsigned id, const QString& name, const QString& text, void* ctx) {
                                              static_cast<QHash<unsigned, Line>*>(ctx)->insert(id, {name, text});
                                          },
                                          &got);
    EXPECT_EQ(bad, 3);
    EXPECT_EQ(got.value(1).name, QStringLiteral("IDS_A"));
    EXPECT_EQ(got.value(1).text, QStringLiteral("a \"b\"\nc\\"));
    // An empty text in quotes is a valid entry and must not be mistaken for a missing one.
    EXPECT_TRUE(got.contains(3));
    EXPECT_EQ(got.value(7).name, QStringLiteral("IDS_TAB"));
    EXPECT_EQ(got.value(7).text, QStringLiteral("Tabulator"));
    for (unsigned malformed : {2u, 4u, 5u, 6u})
        EXPECT_FALSE(got.contains(malformed)) << malformed;
}

TEST(UiPort, DefaultButtons)
{
    struct Case
    {
        unsigned type;
        int result;
    };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 pick by position, so the second button is No in a Yes/No box
    // but Cancel in an OK/Cancel box. Without them the first button counts, and the icon bits
    // change nothing.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor::DefaultButtonResult(c.type), c.result) << c.type;
}

TEST(UiPort, ScriptedAnswersAndRecords)
{
    zortest::ScriptedUiPort port;
    // One answer is given for two boxes: the first box uses it up, and the second returns IDOK
    // without one.
    port.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Löschen?"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(IDS_DIALOG_ERROR, MB_OK), IDOK);
    ASSERT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(port.Boxes()[0].text, QStringLiteral("Löschen?"));
    EXPECT_EQ(port.Boxes()[0].caption, QStringLiteral("Zor"));
    EXPECT_EQ(port.Boxes()[1].text, zor::LoadString(IDS_DIALOG_ERROR));
}

TEST(QtUiPort, ConvertsFilters)
{
    EXPECT_EQ(zor::QtUiPort::ConvertFilter(QStringLiteral("Turnierdatei (*.zorx)|*.zorx||")),
              QStringLiteral("Turnierdatei (*.zorx)"));
    // A description without its patterns gets them added in brackets, with spaces for semicolons;
    // one that already shows them is not given them twice. Double semicolons separate the filters.
    EXPECT_EQ(zor::QtUiPort::ConvertFilter(QStringLiteral("Listen|*.csv;*.txt|Alle Dateien (*.*)|*.*||")),
              QStringLiteral("Listen (*.csv *.txt);;Alle Dateien (*.*)"));
}
