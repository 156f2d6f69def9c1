/*
 * Turns the bare numbers of an imported record into words a user can judge. CodeText picks a
 * string resource by field name and code, while ReferenceText reads the text from the record that
 * an identifier points to. Neither keeps any state, and both answer with a null string when they
 * have nothing to say about the field.
 */
#include "ImportValueTexts.h"

#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/import.h"
#include "stringids/players.h"
#include "stringids/stagepanel.h"
#include "stringids/tournament.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "document/SourceDatabase.h"
#include "port/StringTable.h"

#include <array>

namespace {

// The code is the position in the list, so the order of the identifiers must follow the stored
// codes. With the four competition types, 2 gives IDS_MIXED, while 4 and -1 are out of range.
QString textOf(long value, std::initializer_list<unsigned> ids)
{
    // An unknown code gets its own answer here, not the null string by which CodeText says that
    // the field holds no codes.
    if (value < 0 || value >= long(ids.size()))
        return QString(QLatin1String(""));
    return zor::LoadString(*(ids.begin() + value));
}

bool is(const QString& field, const char* name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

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
    // Only 1 and 2 have names; 0 and other numbers show the text for an empty value.
    if (is(field, "Status"))
        return value == 1   ? zor::LoadString(IDS_IMPORT_STATUS_FINISHED)
               : value == 2 ? zor::LoadString(IDS_IMPORT_STATUS_ACTIVE)
                            : zor::LoadString(IDS_IMPORT_EMPTY_VALUE);
    // Here a number outside 0 to 4 has a meaning of its own, no placement games, so textOf with
    // its range check would not do.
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
    return QString();
}

QString CImportValueTexts::ReferenceText(CDaoDatabase* db, const QString& table, const QString& refField, long id)
{
    if (!db || table.isEmpty() || refField.isEmpty())
        return QString();
    // Table and field names become part of the statement's text, as SQL parameters can stand only
    // for values. Hence the copy from db's own list is used and never the name passed in.
    QString knownTable;
    for (int i = 0; i < db->GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db->GetTableDefInfo(i, info);
        if (info.m_strName.compare(table, Qt::CaseInsensitive) == 0)
            knownTable = info.m_strName;
    }
    if (knownTable.isEmpty())
        return QString();
    QString knownField;
    for (const QString& name : CSourceDatabase::FieldNames(db, knownTable))
        if (name.compare(refField, Qt::CaseInsensitive) == 0)
            knownField = name;
    if (knownField.isEmpty())
        return QString();
    CDaoRecordset set(db);
    // The alias gives the column a fixed name for reading, whatever field was asked for. The table
    // must have a column ID.
    set.Open(dbOpenSnapshot, QStringLiteral("SELECT [%1] AS Shown FROM [%2] WHERE ID = %3")
                                 .arg(knownField, knownTable, QString::number(id)));
    if (set.IsEOF())
        return QString();
    return set.GetFieldValue(QStringLiteral("Shown")).ToString();
}
