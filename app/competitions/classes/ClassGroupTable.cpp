/*
 * Translates between the group texts of the classes list, their list codes and the stored pair of
 * group code and sex. The lookups search one table, while ListCodeOf and SexOfListCode calculate
 * the same numbering, so a new or changed row must agree with that arithmetic. GroupRows gives the
 * part of the table a tournament offers, and ListCodeOfText searches only that part.
 */
#include "competitions/classes/ClassGroupTable.h"

#include "stringids/classes.h"
#include "port/StringTable.h"

namespace classview {

namespace {
constexpr int kFirstMixedCode = 12;
constexpr int kMiniMale = 10;

const QList<GroupRow>& allGroupRows()
{
    // Built once, on the first call. A mixed row repeats the male group code: list code 14 stands
    // for group 4 with sex 2, and 4 / 2 + 12 = 14.
    static const QList<GroupRow> rows = {
        {IDS_CLS_GROUP_MEN, 0, 0, 1},          {IDS_CLS_GROUP_WOMEN, 1, 1, 0},
        {IDS_CLS_GROUP_ADULTS, 12, 0, 2},      {IDS_CLS_GROUP_BOYS, 2, 2, 1},
        {IDS_CLS_GROUP_GIRLS, 3, 3, 0},        {IDS_CLS_GROUP_YOUTH, 13, 2, 2},
        {IDS_CLS_GROUP_SENIORS_M, 4, 4, 1},    {IDS_CLS_GROUP_SENIORS_W, 5, 5, 0},
        {IDS_CLS_GROUP_SENIORS, 14, 4, 2},     {IDS_CLS_GROUP_JUNIORS_M, 6, 6, 1},
        {IDS_CLS_GROUP_JUNIORS_W, 7, 7, 0},    {IDS_CLS_GROUP_JUNIORS, 15, 6, 2},
        {IDS_CLS_GROUP_U22_M, 8, 8, 1},        {IDS_CLS_GROUP_U22_W, 9, 9, 0},
        {IDS_CLS_GROUP_U22, 16, 8, 2},         {IDS_CLS_GROUP_MINI_BOYS, 10, 10, 1},
        {IDS_CLS_GROUP_MINI_GIRLS, 11, 11, 0}, {IDS_CLS_GROUP_MINI_YOUTH, 17, 10, 2},
    };
    return rows;
}
}  // namespace

QList<GroupRow> GroupRows(bool individual)
{
    QList<GroupRow> rows;
    // Tested by group code, not list code: the mixed mini row has list code 17 but group code 10,
    // while list codes 12 to 16 must stay.
    for (const GroupRow& r : allGroupRows())
        if (individual || r.groupCode < kMiniMale)
            rows << r;
    return rows;
}

QString GroupText(int listCode)
{
    for (const GroupRow& r : allGroupRows())
        if (r.listCode == listCode)
            return zor::LoadString(r.textId);
    return QString();
}

int ListCodeOf(short groupCode, short sex)
{
    return sex == 2 ? groupCode / 2 + kFirstMixedCode : groupCode;
}

bool GroupOfListCode(int listCode, short& groupCode, short& sex)
{
    // On an unknown code both outputs keep the values the caller gave them.
    for (const GroupRow& r : allGroupRows())
        if (r.listCode == listCode) {
            groupCode = r.groupCode;
            sex = r.sex;
            return true;
        }
    return false;
}

int ListCodeOfText(const QString& text, bool individual)
{
    for (const GroupRow& r : GroupRows(individual))
        if (zor::LoadString(r.textId) == text)
            return r.listCode;
    return -1;
}

int GroupCodeOfListCode(int listCode)
{
    short group = -1, sex = 0;
    return GroupOfListCode(listCode, group, sex) ? group : -1;
}

int SexOfListCode(int listCode)
{
    // There is no range check, so an unknown code gets a sex too: -1 gives 0.
    return listCode >= kFirstMixedCode ? 2 : (listCode % 2 == 0 ? 1 : 0);
}

QStringList AgeSteps(int groupCode)
{
    QStringList ages;
    switch (groupCode) {
    case 2:
    case 3:
        // Counts down, from 19 to 8.
        for (int a = 19; a >= 8; --a)
            ages << QString::number(a);
        break;
    case 4:
    case 5:
        for (int a = 40; a <= 90; a += 5)
            ages << QString::number(a);
        break;
    case 6:
    case 7:
    case 8:
    case 9: ages << QStringLiteral("22"); break;
    case 10:
    case 11: ages << QStringLiteral("12") << QStringLiteral("10") << QStringLiteral("8"); break;
    // Groups 0 and 1, and unknown codes, offer no ages.
    default: break;
    }
    return ages;
}

}  // namespace classview
