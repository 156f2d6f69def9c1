#include "port/StringTable.h"
#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(StringTable, LoadsAndFormats)
{
    EXPECT_EQ(zor::LoadString(16395), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x%4.4x"));
    EXPECT_EQ(zor::FormatString(16395, 0x3002u), QStringLiteral("Dialog-Fehler. Fehler-Code: 0x3002"));
    QString t;
    EXPECT_FALSE(zor::LoadString(59999, t));
    EXPECT_TRUE(t.isEmpty());
}

TEST(StringTable, EveryLineOfTheShippedTableIsWellFormed)
{
    QFile f(QStringLiteral(":/res/strings.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QHash<unsigned, int> seen;
    const int bad = zor::ParseStringTable(
        QString::fromUtf8(f.readAll()),
        [](unsigned id, const QString&, void* ctx) { (*static_cast<QHash<unsigned, int>*>(ctx))[id]++; }, &seen);
    EXPECT_EQ(bad, 0) << "first malformed line";
    for (auto it = seen.begin(); it != seen.end(); ++it)
        EXPECT_EQ(it.value(), 1) << "id " << it.key() << " defined twice";
}

TEST(StringTable, ParsesEscapes)
{
    QHash<unsigned, QString> got;
    const int bad = zor::ParseStringTable(
        QStringLiteral("// c\n1 \"a \"\"b\"\"\\nc\\\\\"\n2 kein Text\n3 \"\"\n"),
        [](unsigned id, const QString& text, void* ctx) {
            static_cast<QHash<unsigned, QString>*>(ctx)->insert(id, text);
        },
        &got);
    EXPECT_EQ(bad, 3);
    EXPECT_EQ(got.value(1), QStringLiteral("a \"b\"\nc\\"));
    EXPECT_TRUE(got.contains(3));
    EXPECT_FALSE(got.contains(2));
}

TEST(UiPort, DefaultButtons)
{
    struct Case
    {
        unsigned type;
        int result;
    };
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
    port.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Löschen?"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(16395u, MB_OK), IDOK);
    ASSERT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(port.Boxes()[0].text, QStringLiteral("Löschen?"));
    EXPECT_EQ(port.Boxes()[0].caption, QStringLiteral("Zor"));
    EXPECT_EQ(port.Boxes()[1].text, zor::LoadString(16395));
}

TEST(UiPort, WaitCursorsEndWhenTheyGo)
{
    zortest::ScriptedUiPort ui;
    {
        zor::WaitCursor outer;
        {
            zor::WaitCursor inner;
            EXPECT_EQ(ui.WaitCursorDepth(), 2);
        }
        EXPECT_EQ(ui.WaitCursorDepth(), 1);
    }
    EXPECT_EQ(ui.WaitCursorDepth(), 0);
}
