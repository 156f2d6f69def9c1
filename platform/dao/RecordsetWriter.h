#pragma once
// Writing a record set's row: Update after Edit (optimistic: the row must
// still hold what the set read) and after AddNew (an INSERT of the values
// given and the defaults of the rest, its statement and bind order kept for
// the next row that gives the same columns). Rows of one table, or of a
// join's base table, only.

#include <QByteArray>
#include <QList>

#include <utility>
#include <vector>

#include "dao/DaoConnection.h"
#include "dao/FieldRules.h"
#include "dao/RecordsetState.h"

namespace zor::dao {

class RecordsetReader;

class RecordsetWriter
{
public:
    RecordsetWriter(RecordsetState& state, RecordsetReader& reader) : s(state), m_reader(reader) {}

    // Writes the edited row; 3197 when another connection changed it, 3167 when it is gone.
    void WriteEdit();
    // Inserts the new row; the set stays where it stood before AddNew.
    void WriteAdd();

    // A new source: nothing of the old one is kept.
    void Reset();
    void Release();

private:
    struct Insert
    {
        QByteArray mask;  // which columns it writes
        Statement stmt;
    };
    // The values Update writes, by column, in column order.
    using Pending = std::vector<std::pair<int, COleVariant>>;

    // At most this many texts of each kind are kept per plan.
    static constexpr int kWriteTextsMax = 64;

    WriteTexts& writeTexts();
    Pending& pendingValues();
    QString updateText(const Pending& vals) const;
    // The optimistic check of one column against the value bound at slot.
    static QString sameValueCheck(const SetColumn& c, const QString& slot);
    // 3421 naming the first column of the row at key whose stored value is
    // not what reading it gives; nothing when every one is.
    void throwIfStoredValueDoesNotFit(qint64 key) const;
    QString insertText(const QByteArray& mask) const;
    // pendingValues for AddNew without SetFieldValue: only bound members can
    // be set, so only they are looked at (in the order they were bound).
    Pending& addPendingValues();
    Insert* directAddPlan();
    void bindDirect(Insert& ins);
    Insert* reuseAddPlan(const std::vector<const COleVariant*>& byCol, std::vector<const COleVariant*>& binds);
    Insert* makeInsert(const std::vector<const COleVariant*>& byCol, std::vector<const COleVariant*>& binds);
    void rememberAddPlan(const std::vector<const COleVariant*>& byCol, Insert* ins);
    void rememberDirect(const std::vector<const COleVariant*>& byCol);
    void stepAdd(Insert& ins, bool direct);

    RecordsetState& s;
    RecordsetReader& m_reader;
    Pending m_pending;  // reused by every Update

    std::vector<FieldDefault> m_colDefaults;    // by column
    std::vector<FieldDefault> m_extraDefaults;  // by extra field
    // Fields of the table the set does not read; they get their defaults on AddNew.
    QList<FieldDef> m_extraFields;
    bool m_extraKnown = false;
    std::vector<Insert> m_inserts;
    std::vector<const COleVariant*> m_addByCol;
    std::vector<const COleVariant*> m_addBinds;
    QByteArray m_addMask;
    std::vector<char> m_colRules;  // whether a column has a rule to check

    // The last row's statement: which columns the caller gave, and in bind
    // order the given columns and the defaults bound. Kept only while every
    // other column's default is fixed and passed its rules, so a row giving
    // the same columns binds and checks its own values alone.
    struct AddPlan
    {
        Insert* ins = nullptr;
        std::vector<char> given;
        std::vector<int> ruleCols;  // given columns with rules, in column order
        std::vector<std::pair<int, const COleVariant*>> bindOrder;
        // The members bound straight into the statement: every given column's
        // member holds the column's own type. setMembers is what
        // MembersSetSinceAddNew gives for a row that sets just these columns;
        // slotMember the member of each bind slot (-1: bindOrder's default).
        bool direct = false;
        std::vector<int> setMembers;
        std::vector<int> slotMember;
    } m_addPlan;
};

}  // namespace zor::dao
