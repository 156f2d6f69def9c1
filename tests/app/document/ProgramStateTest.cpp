// What the program keeps of its own (a warning given once, the city name
// lists, the open documents) is the program's:
// a program made inside another starts without it, and the outer one still
// has its own when the inner one ends.

#include "document/ZorDoc.h"
#include "foundation/names/CityNames.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/util/Registry.h"
#include "runtime/Program.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Answers every message box and counts them.
class BoxCountingUi : public zortest::ScriptedUiPort
{
public:
    int MessageBox(const QString&, const QString&, unsigned) override
    {
        ++boxes;
        return IDOK;
    }
    int boxes = 0;
};

struct ProgramStateCase
{
    const char* name;
    // Leaves the state in the current program; what it returns keeps it alive.
    std::function<std::shared_ptr<void>(BoxCountingUi& ui, const QTemporaryDir& dir)> leave;
    // Whether the current program has the state.
    std::function<bool(BoxCountingUi& ui)> has;
};

void nameCityList(const QTemporaryDir& dir, const QString& valueName, const QByteArray& text)
{
    QFile file(dir.filePath(valueName + QStringLiteral(".txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ASSERT_TRUE(CRegistry().RegSetString(valueName, file.fileName()));
}

const ProgramStateCase kProgramStates[] = {
    {"the warning about a computer number out of range",
     [](BoxCountingUi& ui, const QTemporaryDir&) {
         CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 0x7fffffff);
         EXPECT_EQ(CZorSet::GetComputerNumber(), 1);
         EXPECT_EQ(ui.boxes, 1);
         return std::shared_ptr<void>();
     },
     [](BoxCountingUi& ui) {
         const int before = ui.boxes;
         CZorSet::GetComputerNumber();
         return ui.boxes == before;
     }},
    {"the city name lists read",
     [](BoxCountingUi&, const QTemporaryDir& dir) {
         nameCityList(dir, QStringLiteral("PreCityNamesFile"), "Bad\n");
         nameCityList(dir, QStringLiteral("FavCityNamesFile"), "Hamburg\n");
         nameCityList(dir, QStringLiteral("IllCityNamesFile"), "Sportverein\n");
         nameCityList(dir, QStringLiteral("IllCityPartsFile"), "verein\n");
         nameCityList(dir, QStringLiteral("ChgCityNamesFile"), "Bremer;Bremen\n");
         EXPECT_EQ(CCityNames::DetCityName(QStringLiteral("TTC Bad Homburg")), QStringLiteral("Bad Homburg"));
         // A list read later would no longer know "Bad".
         nameCityList(dir, QStringLiteral("PreCityNamesFile"), "St.\n");
         return std::shared_ptr<void>();
     },
     [](BoxCountingUi&) {
         return CCityNames::DetCityName(QStringLiteral("TTC Bad Homburg")) == QStringLiteral("Bad Homburg");
     }},
    {"the open documents",
     [](BoxCountingUi&, const QTemporaryDir&) {
         auto doc = std::make_shared<CZorDoc>();
         EXPECT_EQ(CZorDoc::GetCurrent(), doc.get());
         return std::shared_ptr<void>(doc);
     },
     [](BoxCountingUi&) { return CZorDoc::GetCurrent() != nullptr; }},
};

TEST(ProgramState, IsTheProgramsOwn)
{
    for (const ProgramStateCase& c : kProgramStates) {
        SCOPED_TRACE(c.name);
        zortest::ResetSettings();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            zor::CProgram outer;
            BoxCountingUi ui;
            std::shared_ptr<void> keep = c.leave(ui, dir);
            if (!c.has(ui)) {
                ADD_FAILURE() << "the program does not keep it";
                continue;
            }
            {
                zor::CProgram inner;
                EXPECT_FALSE(c.has(ui)) << "a program made inside another starts without it";
            }
            EXPECT_TRUE(c.has(ui)) << "the outer program still has its own";
        }
        zortest::ResetSettings();
    }
}

// A document may end after the program it was made in (a test's document
// that outlives the test's program): it leaves the list of the program still
// current alone.
TEST(ProgramDocuments, ADocumentEndingAfterItsProgramLeavesTheOthersAlone)
{
    zor::CProgram outer;
    CZorDoc kept;
    std::unique_ptr<CZorDoc> late;
    {
        zor::CProgram inner;
        late = std::make_unique<CZorDoc>();
        EXPECT_EQ(CZorDoc::GetCurrent(), late.get());
    }
    EXPECT_EQ(CZorDoc::GetCurrent(), &kept);
    late.reset();
    EXPECT_EQ(CZorDoc::GetCurrent(), &kept);
}

}  // namespace
