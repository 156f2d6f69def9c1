#pragma once
// The class groups as the classes list shows them: eighteen texts, each with
// a list code that stands for a stored (GroupCode, Sex) pair. Codes below 12
// are the group of that code with the sex of its parity (even male, odd
// female); codes 12 and above are the mixed group of a pair, stored with the
// pair's male code and Sex 2. The mini groups exist only in individual
// tournaments. Also the age steps each group offers.

#include <QList>
#include <QString>
#include <QStringList>

namespace classview {

struct GroupRow
{
    unsigned textId;  // string id of the list text
    int listCode;
    short groupCode;
    short sex;  // 0 female, 1 male, 2 mixed
};

// The rows in list order; team tournaments have no mini groups.
QList<GroupRow> GroupRows(bool individual);
// The list text of a code; empty for an unknown code.
QString GroupText(int listCode);
// The list code of a stored class: Sex 2 gives GroupCode / 2 + 12, else GroupCode.
int ListCodeOf(short groupCode, short sex);
// The stored pair of a list code; false for an unknown code.
bool GroupOfListCode(int listCode, short& groupCode, short& sex);
// The list code of a text of the list (exact); -1 when the list has no such text.
int ListCodeOfText(const QString& text, bool individual);
// The stored group code of a list code (12 and above: 2c - 24); -1 when unknown.
int GroupCodeOfListCode(int listCode);
// The sex of a list code: 2 for mixed codes, else 1 even, 0 odd.
int SexOfListCode(int listCode);
// The ages offered for a group (a mixed group by its male code).
QStringList AgeSteps(int groupCode);

}  // namespace classview
