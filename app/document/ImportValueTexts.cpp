#include "ImportValueTexts.h"

#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/import.h"
#include "stringids/players.h"
#include "stringids/stagepanel.h"
#include "stringids/tournament.h"
#include "dao/DaoRecordset.h"
#include "port/StringTable.h"

#include <array>

namespace {

QString textOf(long value, std::initializer_list<unsigned> ids)
{
    if (value < 0 || value >= long(ids.size()))
        return QString(QLatin1String(""));
    return zor::LoadString(*(ids.begin() + value));
}

bool is(const QString& field, const char* name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Identifier fields, the table they point into and how its record is named.
struct Reference
{
    const char* field;
    const char* table;
    const char* name;  // the SQL expression of the name
};
constexpr std::array<Reference, 12> kReferences{{
    {"ClubID", "Clubs", "Name"},
    {"ClubID2", "Clubs", "Name"},
    {"ClassID", "Classes", "Name"},
    {"DoubleClassID", "Classes", "Name"},
    {"MixedClassID", "Classes", "Name"},
    {"DoublePartnerID", "Persons", "Name & ', ' & PreName"},
    {"MixedPartnerID", "Persons", "Name & ', ' & PreName"},
    {"PartID1", "Persons", "Name & ', ' & PreName"},
    {"PartID2", "Persons", "Name & ', ' & PreName"},
    {"CompID", "Competitions", "Name"},
    {"SubCompID", "SubCompetitions", "Name"},
    {"TeamID", "Teams", "Name"},
}};

}  // namespace

QString CImportValueTexts::CodeText(const QString& field, long value)
{
    if (is(field, "CompType"))
        return textOf(value, {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED, IDS_TEAM});
    if (is(field, "PlayMode") || is(field, "NextPlayMode"))
        return textOf(value, {IDS_PLAY_MODE_KO, IDS_PLAY_MODE_GROUPS, IDS_PLAY_MODE_DOUBLE_KO, IDS_PLAY_MODE_SWISS});
    if (is(field, "GroupCode"))
        return textOf(value, {IDS_CLS_GROUP_MEN, IDS_CLS_GROUP_WOMEN, IDS_CLS_GROUP_BOYS, IDS_CLS_GROUP_GIRLS,
                              IDS_CLS_GROUP_SENIORS_M, IDS_CLS_GROUP_SENIORS_W, IDS_CLS_GROUP_JUNIORS_M,
                              IDS_CLS_GROUP_JUNIORS_W, IDS_CLS_GROUP_U22_M, IDS_CLS_GROUP_U22_W,
                              IDS_CLS_GROUP_MINI_BOYS, IDS_CLS_GROUP_MINI_GIRLS});
    if (is(field, "TeamPlaySystem"))
        return textOf(value,
                      {IDS_PLAY_SYSTEM_CORBILLON, IDS_PLAY_SYSTEM_SWAYTHLING, IDS_PLAY_SYSTEM_MOD_SWAYTHLING,
                       IDS_PLAY_SYSTEM_SWEDISH, IDS_PLAY_SYSTEM_EUROPE, IDS_PLAY_SYSTEM_TTBL, IDS_PLAY_SYSTEM_SCHEFFLER,
                       IDS_PLAY_SYSTEM_DIETZE, IDS_PLAY_SYSTEM_FEDERAL, IDS_PLAY_SYSTEM_SIX, IDS_PLAY_SYSTEM_KINGS_CUP,
                       IDS_PLAY_SYSTEM_BRUNSWICK, IDS_PLAY_SYSTEM_BAVARIAN_CUP});
    if (is(field, "Status"))
        return value == 1   ? zor::LoadString(IDS_IMPORT_STATUS_FINISHED)
               : value == 2 ? zor::LoadString(IDS_IMPORT_STATUS_ACTIVE)
                            : zor::LoadString(IDS_IMPORT_EMPTY_VALUE);
    if (is(field, "MatchesForRanks") || is(field, "NextMatchesForRanks")) {
        switch (value) {
        case 0: return zor::LoadString(IDS_IMPORT_RANKS_THIRD);
        case 1: return zor::LoadString(IDS_IMPORT_RANKS_FIVE_TO_EIGHT);
        case 2: return zor::LoadString(IDS_STAGE_PLACE_ALL);
        case 3: return zor::LoadString(IDS_ROUND_CONSOLATION);
        case 4: return zor::LoadString(IDS_STAGE_PLACE_THIRD_CONSOLATION);
        default: return zor::LoadString(IDS_STAGE_PLACE_NONE);
        }
    }
    // Persons' sex as the players view shows it; a class may be for both.
    if (is(field, "Sex"))
        return textOf(value, {IDS_PV_SEX_FEMALE, IDS_PV_SEX_MALE, IDS_COMPVIEW_SEX_MIXED});
    return QString();
}

QString CImportValueTexts::ReferenceText(CDaoDatabase* db, const QString& field, long id)
{
    if (!db || id <= 0)
        return QString();
    for (const Reference& r : kReferences) {
        if (!is(field, r.field))
            continue;
        CDaoRecordset set(db);
        // The identifier is a number of our own making: no outside text reaches the statement.
        set.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 AS Shown FROM [%2] WHERE ID = %3")
                                     .arg(QLatin1String(r.name), QLatin1String(r.table), QString::number(id)));
        if (set.IsEOF())
            return QString();
        const QString shown = set.GetFieldValue(QStringLiteral("Shown")).ToString();
        return shown.isEmpty() ? QString() : shown;
    }
    return QString();
}
