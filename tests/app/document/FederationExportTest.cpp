// The export command of the program window writes the federation's
// interface file of an individual tournament: the save dialog offers the
// kind, the competition chooser gives the competitions, and the file is the
// one written by hand from the format.

#include "DocCommandFixture.h"
#include "DocTestUtil.h"
#include "ResourceIds.h"

#include "app/exchange/IndivMatchFixture.h"

#include "exchange/UnregPlayersRequest.h"
#include "exchange/XmlExportCompRequest.h"
#include "foundation/vocab/Kinds.h"
#include "shell/DocCommands.h"
#include "support/RawSql.h"

#include <QFile>

using namespace zordoctest;

namespace {

QByteArray ExportedBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FederationExportTest : public ExportCommandTest
{
protected:
    FederationExportTest() : ExportCommandTest("ergebnisse.xml") {}
    void WriteTournament() override
    {
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                              " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                              "UPDATE Configuration SET TourneyKind = 4;"));
        xmlfixture::Write(path);
    }
};

TEST_F(FederationExportTest, TheMenuCommandWritesTheChosenCompetitions)
{
    CDocCommands commands(host);
    fileTypes.Choose(3);  // the federation file type
    ui.AnswerFile(target);
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) { r.ids = {1, 3}; });
    // The unregistered entry of the women's singles is left out and listed afterwards.
    ui.AnswerDialog<UnregPlayersRequest>(IDOK, [](UnregPlayersRequest& r) {
        EXPECT_EQ(r.competitions, QStringList{QStringLiteral("Damen Einzel")});
        EXPECT_EQ(r.players, QStringList{QStringLiteral("Spät, Sina")});
    });
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_EXPORT, 0, nullptr));

    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_TRUE(ui.FileRequests()[0].filter.contains(QStringLiteral("click-TT-Schnittstellendatei (*.xml)|*.xml")));
    ASSERT_EQ(ui.Asked<XmlExportCompRequest>().size(), 1);
    const XmlExportCompRequest asked = ui.Asked<XmlExportCompRequest>()[0];
    EXPECT_EQ(asked.compTexts,
              (QStringList{QStringLiteral("Herren Einzel (Vorrunde)"), QStringLiteral("Damen Einzel")}))
        << "later stages are written inside their first stage";
    EXPECT_EQ(asked.compIds, (QList<int>{1, 3}));
    EXPECT_EQ(ExportedBytes(target), ExportedBytes(QStringLiteral(ZOR_EXCHANGE_TEST_DATA "/indiv-export.xml")));
    EXPECT_EQ(host.folder, zortest::TempRoot());
}

TEST_F(FederationExportTest, CancelInTheChooserWritesNoFile)
{
    CDocCommands commands(host);
    fileTypes.Choose(3);  // the federation file type
    ui.AnswerFile(target);
    ui.AnswerDialog<XmlExportCompRequest>(IDCANCEL);
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_EXPORT, 0, nullptr));
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
