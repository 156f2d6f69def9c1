// The shipped forms: the build's folder holds each one whole, and the
// start-up's copy gives a data folder what it lacks and keeps what it has.

#include "forms/stock/StockForms.h"

#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"

#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using zortest::u;

QString StockFolder()
{
    return zor::forms::StockFormsFolder(QCoreApplication::applicationDirPath());
}

// Every text of a form, as typed.
QStringList Texts(const graphics::CDocFormDef& form)
{
    QStringList texts;
    for (int i = 0; i < form.GetSize(); ++i)
        if (const auto* text = dynamic_cast<const graphics::CTextObject*>(form.GetAt(i)))
            texts << text->GetText();
    return texts;
}

TEST(StockForms, EachShippedFormIsWholeWithTheVariablesOfItsPrintout)
{
    const struct
    {
        const char* file;
        QSize size;
        QStringList variables;  // each in one of the form's texts
    } cases[] = {
        {"TemplateUrkundeEinzel.urk",
         QSize(21000, 29700),
         {u("$Teilnehmer"), u("$Verein"), u("$Wettbewerb"), u("$Rang"), u("$Ort+Datum"), u("$Turniertitel")}},
        {"TemplateUrkundeDoppel.urk",
         QSize(21000, 29700),
         {u("$Teilnehmer1"), u("$Teilnehmer2"), u("$Verein1"), u("$Verein2"), u("$Wettbewerb"), u("$Rang"),
          u("$Ort+Datum")}},
        {"TemplateQuittung.qit",
         QSize(14850, 10500),
         {u("$Teilnehmer"), u("$Verein"), u("$Klasse"), u("$Startgeld"), u("$Ort+Datum"), u("$Turniertitel")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        graphics::CDocFormDef form;
        ASSERT_EQ(form.Load(QDir(StockFolder()).filePath(u(c.file))), graphics::CDocFormDef::kOk);
        EXPECT_EQ(form.GetFormSize(), c.size);
        const QString all = Texts(form).join(QLatin1Char('\n'));
        for (const QString& variable : c.variables)
            EXPECT_TRUE(all.contains(variable)) << variable.toStdString();
    }
}

TEST(StockForms, TheStartUpCopiesWhatTheDataFolderLacksAndKeepsWhatItHas)
{
    const QString root = zortest::TempRoot() + u("/stock-copy");
    QDir(root).removeRecursively();
    const QString local = root + u("/Zor2020");
    ASSERT_TRUE(QDir().mkpath(local));
    // The user's own form under a shipped name, and a link where another would go.
    QFile own(local + u("/TemplateUrkundeEinzel.urk"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("meine");
    own.close();
    ASSERT_TRUE(QFile::link(root + u("/anderswo.qit"), local + u("/TemplateQuittung.qit")));

    EXPECT_EQ(zor::forms::CopyMissingStockForms(StockFolder(), local), QStringList{u("TemplateUrkundeDoppel.urk")});
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("meine")) << "the user's file stays";
    EXPECT_FALSE(QFile::exists(root + u("/anderswo.qit"))) << "nothing written through a link";
    graphics::CDocFormDef copied;
    EXPECT_EQ(copied.Load(local + u("/TemplateUrkundeDoppel.urk")), graphics::CDocFormDef::kOk);
    EXPECT_TRUE(QFileInfo(local + u("/TemplateUrkundeDoppel.urk")).isWritable());

    // Once all are there nothing more is copied; a folder that is missing gets nothing.
    EXPECT_TRUE(zor::forms::CopyMissingStockForms(StockFolder(), local).isEmpty());
    EXPECT_TRUE(zor::forms::CopyMissingStockForms(StockFolder(), root + u("/fehlt")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + u("/fehlt")));
}

}  // namespace
