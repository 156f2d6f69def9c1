/*
 * Turns a pending Edit or AddNew into one UPDATE or INSERT and brings the set's state in line with
 * it. WriteEdit collects the changed values, checks them and updates the row on condition that it
 * still holds what the set read. WriteAdd tries three ways in turn: binding the members straight
 * into the remembered insert, reusing that insert with collected values, or building one through
 * makeInsert and remembering it. SQL texts are shared through the plan's WriteTexts, while
 * prepared inserts belong to the writer. The remembered plan points into the writer's inserts and
 * defaults, so it must not outlive them.
 */
#include "dao/RecordsetWriter.h"

#include <limits>

#include "dao/DaoException.h"
#include "dao/FileFaults.h"
#include "dao/RecordsetReader.h"

namespace zor::dao {

namespace {

using Kind = CDaoFieldExchange::Kind;

// A member kind whose value the column's type takes as it is.
bool directKind(Kind kind, short type)
{
    // A pair not listed here, such as a Double member on a dbLong column, has to go through
    // FieldRules::Coerce.
    switch (kind) {
    case Kind::Long:
    case Kind::Int: return type == dbLong;
    case Kind::Short: return type == dbInteger;
    case Kind::BoolInt:
    case Kind::Bool: return type == dbBoolean;
    case Kind::Byte: return type == dbByte;
    case Kind::Date: return type == dbDate;
    case Kind::Double: return type == dbDouble;
    case Kind::Text: return type == dbText || type == dbMemo;
    }
    return false;
}

// The member's value needs no conversion and no check of its own (else
// the long way reports what is wrong with it).
bool directValue(const BoundField& f, const FieldDef& def)
{
    // Where long has 64 bits, a value outside the 32-bit range must not reach bindMember, which
    // narrows it to int. A text of 12 characters for a field of size 10 also goes the long way; a
    // size of 0 or less sets no limit.
    switch (f.b.kind) {
    case Kind::Long: {
        const long v = *static_cast<const long*>(f.b.member);
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    case Kind::Date: return static_cast<const COleDateTime*>(f.b.member)->GetStatus() == COleDateTime::valid;
    case Kind::Text:
        return def.type == dbMemo || def.size <= 0 || static_cast<const QString*>(f.b.member)->size() <= def.size;
    default: return true;
    }
}

void bindMember(Statement& stmt, int slot, const BoundField& f)
{
    const void* m = f.b.member;
    switch (f.b.kind) {
    case Kind::Long: stmt.BindInt(slot, int(*static_cast<const long*>(m))); break;
    case Kind::Int: stmt.BindInt(slot, *static_cast<const int*>(m)); break;
    case Kind::Short: stmt.BindInt(slot, *static_cast<const short*>(m)); break;
    // Any non-zero int becomes VARIANT_TRUE, so a member holding 5 is stored as -1.
    case Kind::BoolInt: stmt.BindInt(slot, *static_cast<const int*>(m) != 0 ? VARIANT_TRUE : VARIANT_FALSE); break;
    case Kind::Bool: stmt.BindInt(slot, *static_cast<const bool*>(m) ? VARIANT_TRUE : VARIANT_FALSE); break;
    case Kind::Byte: stmt.BindInt(slot, *static_cast<const unsigned char*>(m)); break;
    case Kind::Date: stmt.BindDouble(slot, static_cast<const COleDateTime*>(m)->m_dt); break;
    case Kind::Double: stmt.BindDouble(slot, *static_cast<const double*>(m)); break;
    case Kind::Text: stmt.BindText(slot, *static_cast<const QString*>(m)); break;
    }
}

}  // namespace

void RecordsetWriter::Reset()
{
    m_extraKnown = false;
    m_inserts.clear();
    // Points into m_inserts, so it is cleared together with them; a null here sends the next
    // WriteAdd the long way.
    m_addPlan.ins = nullptr;
    m_colRules.clear();
    m_colDefaults.clear();
    m_extraDefaults.clear();
}

void RecordsetWriter::Release()
{
    // The inserts hold prepared statements and must go when the set closes; rules and defaults
    // hold none and stay.
    m_inserts.clear();
    m_addPlan.ins = nullptr;
}

WriteTexts& RecordsetWriter::writeTexts()
{
    // A set whose plan brought no texts gets its own on first use.
    if (!s.writeTexts)
        s.writeTexts = std::make_shared<WriteTexts>();
    return *s.writeTexts;
}

RecordsetWriter::Pending& RecordsetWriter::pendingValues()
{
    // One buffer serves each call: the returned reference holds the values of this call until the
    // next one clears them.
    Pending& out = m_pending;
    out.clear();
    const bool anyEdit = !s.editDirty.isEmpty();
    for (int i = 0; i < s.cols.size(); ++i) {
        const SetColumn& c = s.cols.at(i);
        const FieldDef& f = c.def;
        // A value set by field name wins over the member bound to the same column.
        if (c.bound >= 0 && !(anyEdit && s.editDirty.value(i))) {
            const BoundField& bf = std::as_const(s.fields.list)[c.bound];
            if (!bf.dirty && bf.isNull && bf.copy.vt == VT_NULL && MemberHoldsNull(bf))
                continue;  // null before and still null
            COleVariant v = MemberValue(bf);
            // Counts as changed when flagged dirty or when it differs from the copy; the flag lets
            // a caller write a value equal to the old one.
            if (!(bf.dirty || v != bf.copy))
                continue;
            // A bound text left empty is null where the field allows no empty text.
            if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && IsTextType(f.type) && !f.allowZeroLength)
                v = COleVariant::Null();
            // Asked after the test for a change, so an untouched member bound to a read-only
            // column does not stop the Update.
            s.requireWritableColumn(i);
            out.emplace_back(i, FieldRules::Coerce(v, f));
        } else if (anyEdit && s.editDirty.value(i)) {
            s.requireWritableColumn(i);
            out.emplace_back(i, FieldRules::Coerce(s.editValues.at(i), f));
        }
    }
    return out;
}

RecordsetWriter::Pending& RecordsetWriter::addPendingValues()
{
    // Values set by name or altered flags can concern members that the short list below would
    // miss, so all columns are gone through instead.
    if (!s.editDirty.isEmpty() || !s.fields.flagsPristine)
        return pendingValues();
    Pending& out = m_pending;
    out.clear();
    // Flags untouched since AddNew: a member counts when it left its null marker.
    for (int k : s.fields.MembersSetSinceAddNew()) {
        const BoundField& bf = std::as_const(s.fields.list)[k];
        const int i = bf.column;
        const SetColumn& c = s.cols.at(i);
        if (c.bound != k)
            continue;  // another member is bound to the column
        COleVariant v = MemberValue(bf);
        if (!(bf.dirty || v != bf.copy))
            continue;
        const FieldDef& f = c.def;
        if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && IsTextType(f.type) && !f.allowZeroLength)
            v = COleVariant::Null();
        s.requireWritableColumn(i);
        // A value already of the field's type is moved in as it is; others are converted first.
        if (FieldRules::OfFieldType(v, f))
            out.emplace_back(i, std::move(v));
        else
            out.emplace_back(i, FieldRules::Coerce(v, f));
    }
    return out;
}

// The UPDATE of the columns vals names: "?1".."?k" their values, then the
// row's key (or a joined set's key columns), then every column of the base
// table as this set read it (the optimistic check).
QString RecordsetWriter::updateText(const Pending& vals) const
{
    // The numbering must match the order in which WriteEdit binds. A keyed set over A, B and C
    // that writes B gives SET B = ?1 WHERE rowid = ?2 AND A IS ?3 AND B IS ?4 AND C IS ?5, names
    // quoted. So B appears twice, with its new value and with the one read.
    const QList<SetColumn>& cols = s.cols;
    QStringList sets, checks;
    int slot = 0;
    for (const auto& [col, v] : vals)
        sets << QStringLiteral("%1 = ?%2").arg(cols.at(col).sqlName, QString::number(++slot));
    QString where;
    if (s.keyed) {
        where = QStringLiteral("rowid = ?%1").arg(++slot);
    } else {
        QStringList conds;
        for (int c : std::as_const(s.keyCols))
            conds << QStringLiteral("%1 = ?%2").arg(cols.at(c).sqlName, QString::number(++slot));
        where = conds.join(QStringLiteral(" AND "));
    }
    // Optimistic: the row must still hold what this set read.
    for (const SetColumn& c : cols) {
        if (c.sqlName.isEmpty())
            continue;  // a joined table's column
        checks << sameValueCheck(c, QString::number(++slot));
    }
    QString sqlText =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QuoteId(s.table.name), sets.join(QStringLiteral(", ")), where);
    if (!checks.isEmpty())
        sqlText += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
    return sqlText;
}

QString RecordsetWriter::sameValueCheck(const SetColumn& c, const QString& slot)
{
    // IS instead of = makes null equal to null; with = a row holding a null would fail its own
    // check. Booleans are compared as zero or not, so a stored 1 matches a bound -1. BINARY keeps
    // a case-insensitive column from taking "abc" for "ABC".
    if (c.def.type == dbBoolean)
        return QStringLiteral("(%1 <> 0) IS (?%2 <> 0)").arg(c.sqlName, slot);
    if (IsTextType(c.def.type))
        return QStringLiteral("%1 IS ?%2 COLLATE BINARY").arg(c.sqlName, slot);
    return QStringLiteral("%1 IS ?%2").arg(c.sqlName, slot);
}

void RecordsetWriter::throwIfStoredValueDoesNotFit(qint64 key) const
{
    // Runs the UPDATE's comparison one column at a time to find the one that refuses its own
    // value, and reports the stored content as text. Returns quietly when every column matches,
    // and the caller then reports changed data.
    for (int i = 0; i < s.cols.size(); ++i) {
        const SetColumn& c = s.cols.at(i);
        if (c.sqlName.isEmpty())
            continue;
        Statement st =
            s.conn->Prepare(QStringLiteral("SELECT %1, CAST(%2 AS TEXT) FROM %3 WHERE rowid = ?2")
                                .arg(sameValueCheck(c, QStringLiteral("1")), c.sqlName, QuoteId(s.table.name)));
        st.Bind(1, s.values.at(i));
        st.BindInt64(2, key);
        if (st.Step() && st.Int64(0) == 0)
            ThrowEngineError(errTypeConversion, {s.table.name, c.def.name, st.Text(1)});
    }
}

void RecordsetWriter::WriteEdit()
{
    Connection* conn = s.conn;
    const QList<SetColumn>& cols = s.cols;
    const qint64 key = s.keyed ? s.keys[size_t(s.pos)] : 0;
    const Pending vals = pendingValues();  // a copy: checks may run more statements
    // Every value is checked before the write begins, so a broken rule leaves the row and the
    // pending edit as they were.
    for (const auto& [col, v] : vals)
        FieldRules::Check(*conn, cols.at(col).def, v);
    if (!vals.empty()) {
        // The text depends on the plan and the columns written alone.
        QByteArray written(cols.size(), '0');
        // Writing columns 1 and 3 of four gives the key "0101".
        for (const auto& [col, v] : vals)
            written[col] = '1';
        QHash<QByteArray, QString>& texts = writeTexts().updates;
        auto it = texts.constFind(written);
        if (it == texts.constEnd()) {
            // The store is emptied as a whole when full; the iterator is set again by the insert
            // that follows.
            if (texts.size() >= kWriteTextsMax)
                texts.clear();
            it = texts.insert(written, updateText(vals));
        }
        Connection::WriteScope w(*conn);
        {
            Statement st = conn->Prepare(*it);
            int slot = 0;
            for (const auto& [col, v] : vals)
                st.Bind(++slot, v);
            // From here on the values are the ones the set read, not the new ones: first the row's
            // key, then the columns for the check, skipping those without a sqlName just as
            // updateText does.
            if (s.keyed) {
                st.BindInt64(++slot, key);
            } else {
                for (int c : std::as_const(s.keyCols))
                    st.Bind(++slot, s.values.at(c));
            }
            for (int i = 0; i < cols.size(); ++i)
                if (!cols.at(i).sqlName.isEmpty())
                    st.Bind(++slot, s.values.at(i));
            st.Step();
        }
        // No row matched: it was deleted, or one of its columns failed the comparison. Reading it
        // again tells the two apart.
        if (conn->Changes() == 0) {
            QList<COleVariant> now;
            if (!m_reader.Reread(now)) {
                s.rowGone = true;
                ThrowEngineError(errRecordDeleted);
            }
            // Nothing another connection did: a value of the file reads as
            // something else than it is (text in a number field).
            if (s.keyed && now == s.values)
                throwIfStoredValueDoesNotFit(key);
            // Another connection changed the row: a retried Update writes over it.
            s.values = now;
            // The edit mode and the members are left alone, so the edit stays pending while the
            // next check compares with the row just read.
            s.keepHeld();
            ThrowEngineError(errDataChanged);
        }
        // The values as converted are kept, because the next Update's check compares the file with
        // them.
        for (const auto& [col, v] : vals)
            s.values[col] = v;
        s.keepHeld();
    }
    // Also reached when nothing changed: the edit then ends without a statement and the row still
    // counts as last modified.
    s.editMode = dbEditNone;
    s.editValues.clear();
    s.editDirty.clear();
    s.hasLastModified = true;
    // A set that is not keyed has no rowid at hand and notes the position instead.
    s.lastModified = s.keyed ? key : s.pos;
    s.loadMembers();
}

// The remembered plan when this row sets the same members as the row
// that made it, all of them fit to be bound as they are; their rules are
// checked here. Null: the row goes the long way.
RecordsetWriter::Insert* RecordsetWriter::directAddPlan()
{
    if (!m_addPlan.direct || !s.editDirty.isEmpty() || !s.fields.flagsPristine)
        return nullptr;
    if (!s.fields.MembersSetAre(m_addPlan.setMembers))
        return nullptr;
    const QList<BoundField>& fields = s.fields.list;
    // One value that does not fit sends the whole row the long way; nothing has been bound yet.
    for (int k : m_addPlan.setMembers) {
        const BoundField& f = fields[qsizetype(k)];
        if (!directValue(f, s.cols.at(f.column).def))
            return nullptr;
    }
    for (int c : m_addPlan.ruleCols)
        FieldRules::Check(*s.conn, s.cols.at(c).def, MemberValue(fields[qsizetype(s.cols.at(c).bound)]));
    return m_addPlan.ins;
}

void RecordsetWriter::bindDirect(Insert& ins)
{
    // slotMember and bindOrder run in parallel, one entry per placeholder. With entries 4, -1 the
    // first slot takes member 4 and the second the default that bindOrder points to.
    for (size_t slot = 0; slot < m_addPlan.slotMember.size(); ++slot) {
        const int k = m_addPlan.slotMember[slot];
        if (k >= 0)
            bindMember(ins.stmt, int(slot) + 1, s.fields.list[qsizetype(k)]);
        else
            ins.stmt.Bind(int(slot) + 1, *m_addPlan.bindOrder[slot].second);
    }
}

RecordsetWriter::Insert* RecordsetWriter::reuseAddPlan(const std::vector<const COleVariant*>& byCol,
                                                       std::vector<const COleVariant*>& binds)
{
    if (!m_addPlan.ins || m_addPlan.given.size() != byCol.size())
        return nullptr;
    // The same columns must be given, whatever their values: a plan made for columns 0 and 2 of
    // three has given 1, 0, 1 and does not serve a row that gives column 0 alone.
    for (size_t i = 0; i < byCol.size(); ++i)
        if ((byCol[i] != nullptr) != (m_addPlan.given[i] != 0))
            return nullptr;
    // Values differ from row to row, so their rules are checked again here; the defaults in a plan
    // passed theirs when it was made.
    for (int c : m_addPlan.ruleCols)
        FieldRules::Check(*s.conn, s.cols.at(c).def, *byCol[size_t(c)]);
    for (const auto& [c, v] : m_addPlan.bindOrder)
        binds.push_back(c >= 0 ? byCol[size_t(c)] : v);
    return m_addPlan.ins;
}

void RecordsetWriter::rememberAddPlan(const std::vector<const COleVariant*>& byCol, Insert* ins)
{
    // Emptied first, so that a return below leaves no insert to reuse.
    m_addPlan = AddPlan();
    const int n = int(byCol.size());
    for (int i = 0; i < n; ++i) {
        const FieldDefault& d = m_colDefaults[size_t(i)];
        // A default that can differ per row, or one with rules not yet checked, rules out a plan:
        // reusing it would skip both the evaluation and the check.
        if (!byCol[size_t(i)] && !(d.known && d.fixed && (!m_colRules[size_t(i)] || d.checked)))
            return;
    }
    for (const FieldDefault& d : m_extraDefaults)
        if (!(d.known && d.fixed && d.checked))
            return;
    m_addPlan.given.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        m_addPlan.given[size_t(i)] = byCol[size_t(i)] ? 1 : 0;
        if (byCol[size_t(i)] && m_colRules[size_t(i)])
            m_addPlan.ruleCols.push_back(i);
    }
    for (int i = 0; i < ins->mask.size(); ++i) {
        // Literal defaults and columns left out take no placeholder, so bindOrder follows the
        // numbering of the insert's parameters.
        if (ins->mask[i] != '1')
            continue;
        if (i < n)
            m_addPlan.bindOrder.emplace_back(byCol[size_t(i)] ? i : -1,
                                             byCol[size_t(i)] ? nullptr : &m_colDefaults[size_t(i)].value);
        else
            m_addPlan.bindOrder.emplace_back(-1, &m_extraDefaults[size_t(i - n)].value);
    }
    // Set last, once the plan is complete enough for reuseAddPlan.
    m_addPlan.ins = ins;
    rememberDirect(byCol);
}

void RecordsetWriter::rememberDirect(const std::vector<const COleVariant*>& byCol)
{
    // Leaving early here or below gives up direct binding alone; reuseAddPlan can still use the
    // insert.
    if (!s.fields.GroupsBuilt())
        return;
    const QList<SetColumn>& cols = s.cols;
    const QList<BoundField>& fields = s.fields.list;
    for (const auto& [c, v] : m_addPlan.bindOrder) {
        if (c < 0) {
            m_addPlan.slotMember.push_back(-1);
            continue;
        }
        const int k = cols.at(c).bound;
        // A given column without a member, or with one whose kind needs conversion, has to be
        // bound from a collected value.
        if (k < 0 || !directKind(fields[qsizetype(k)].b.kind, cols.at(c).def.type))
            return;
        m_addPlan.slotMember.push_back(k);
    }
    // In MembersSetSinceAddNew's order: the members of the given columns.
    s.fields.EachMember([&](int k, bool) {
        const int c = fields[qsizetype(k)].column;
        if (c >= 0 && c < int(byCol.size()) && byCol[size_t(c)] && cols.at(c).bound == k)
            m_addPlan.setMembers.push_back(k);
        return true;
    });
    int givenCols = 0;
    for (const COleVariant* v : byCol)
        givenCols += v ? 1 : 0;
    // Every given column came from its own member.
    m_addPlan.direct = int(m_addPlan.setMembers.size()) == givenCols;
}

void RecordsetWriter::WriteAdd()
{
    if (Insert* ins = directAddPlan()) {
        stepAdd(*ins, true);
        return;
    }
    const Pending& vals = addPendingValues();
    const int n = int(s.cols.size());
    std::vector<const COleVariant*>& byCol = m_addByCol;  // the caller's values
    byCol.assign(size_t(n), nullptr);
    // byCol points into m_pending, so nothing may collect values again before stepAdd has bound
    // them.
    for (const auto& [col, v] : vals)
        byCol[size_t(col)] = &v;
    // On later rows the size is the same and the elements stay in place, which the plan's pointers
    // to default values rely on.
    m_colDefaults.resize(size_t(n));
    if (!m_extraKnown) {
        WriteTexts& texts = writeTexts();
        // Worked out once per plan and then copied by each set; the comparison goes by source
        // field, so a renamed column still counts as read.
        if (!texts.extraKnown) {
            texts.extraFields.clear();
            for (const FieldDef& f : std::as_const(s.table.fields)) {
                bool inSet = false;
                for (const SetColumn& c : std::as_const(s.cols))
                    inSet = inSet || c.def.sourceField.compare(f.name, Qt::CaseInsensitive) == 0;
                if (!inSet)
                    texts.extraFields.append(f);
            }
            texts.extraKnown = true;
        }
        m_extraFields = texts.extraFields;
        m_extraKnown = true;
        m_extraDefaults.assign(size_t(m_extraFields.size()), FieldDefault());
    }
    std::vector<const COleVariant*>& binds = m_addBinds;  // pointers: no copy per value
    binds.clear();
    Insert* ins = reuseAddPlan(byCol, binds);
    if (!ins) {
        ins = makeInsert(byCol, binds);
        rememberAddPlan(byCol, ins);
    }
    stepAdd(*ins, false);
}

// The statement for the caller's values and the defaults of the rest (the
// rules of both checked), with binds in its order.
RecordsetWriter::Insert* RecordsetWriter::makeInsert(const std::vector<const COleVariant*>& byCol,
                                                     std::vector<const COleVariant*>& binds)
{
    Connection& conn = *s.conn;
    const QList<SetColumn>& cols = s.cols;
    const int n = int(cols.size());
    QByteArray& mask = m_addMask;
    // One character for each column of the set, then one for each extra field. With three columns
    // and one extra, "1L01" means column 0 bound, column 1 a literal, column 2 left out and the
    // extra field bound as ?2.
    mask.fill('0', n + m_extraFields.size());
    if (m_colRules.size() != size_t(n)) {
        m_colRules.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            m_colRules[size_t(i)] = FieldRules::HasRules(cols.at(i).def);
    }
    // mask: '1' a bound value, 'L' a default written as a literal; rules in column order
    char* m = mask.data();
    for (int i = 0; i < n; ++i) {
        if (const COleVariant* v = byCol[size_t(i)]) {
            if (m_colRules[size_t(i)])
                FieldRules::Check(conn, cols.at(i).def, *v);
            binds.push_back(v);
            m[i] = '1';
            continue;
        }
        FieldDefault& d = m_colDefaults[size_t(i)];
        // A fixed default is worked out once; the others are evaluated anew for each row.
        if (!(d.known && d.fixed))
            FieldRules::DefaultOf(conn, cols.at(i).def, d);
        // Comes before the null test, so a column about to be left out still has its rules applied
        // to the missing value.
        if (m_colRules[size_t(i)])
            FieldRules::CheckDefault(conn, cols.at(i).def, d);
        if (d.value.IsNull())
            continue;
        // Only a fixed default may be written into the text, since the text is stored under the
        // mask and used for later rows too.
        if (d.fixed && !d.literal.isEmpty()) {
            m[i] = 'L';
        } else {
            binds.push_back(&d.value);
            m[i] = '1';
        }
    }
    for (int k = 0; k < m_extraFields.size(); ++k) {
        const FieldDef& f = m_extraFields.at(k);
        FieldDefault& d = m_extraDefaults[size_t(k)];
        const COleVariant& dv = FieldRules::DefaultOf(conn, f, d);
        FieldRules::CheckDefault(conn, f, d);
        if (dv.IsNull())
            continue;
        if (d.fixed && !d.literal.isEmpty()) {
            m[n + k] = 'L';
        } else {
            binds.push_back(&dv);
            m[n + k] = '1';
        }
    }
    for (Insert& x : m_inserts)
        if (x.mask == mask)
            return &x;
    // At most 16 prepared inserts are kept and the oldest goes first. rememberAddPlan sets the
    // plan's pointer anew right after this method returns.
    if (m_inserts.size() >= 16)
        m_inserts.erase(m_inserts.begin());
    QHash<QByteArray, QString>& texts = writeTexts().inserts;
    auto it = texts.constFind(mask);
    if (it == texts.constEnd()) {
        if (texts.size() >= kWriteTextsMax)
            texts.clear();
        it = texts.insert(mask, insertText(mask));
    }
    m_inserts.push_back({mask, conn.Prepare(*it)});
    return &m_inserts.back();
}

// The INSERT of the mask's columns: bound values and literal defaults.
QString RecordsetWriter::insertText(const QByteArray& mask) const
{
    const QList<SetColumn>& cols = s.cols;
    const int n = int(cols.size());
    QStringList names, params;
    int slot = 0;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == '0')
            continue;
        names << (i < n ? cols.at(i).sqlName : QuoteId(m_extraFields.at(i - n).name));
        // A literal uses up no number: "1L01" gives VALUES (?1, literal, ?2), in step with binds.
        if (mask[i] == 'L')
            params << (i < n ? m_colDefaults[size_t(i)].literal : m_extraDefaults[size_t(i - n)].literal);
        else
            params << QStringLiteral("?%1").arg(++slot);
    }
    // With neither values nor defaults there is no column to name, and SQL takes no empty column
    // list.
    return names.isEmpty()
               ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteId(s.table.name))
               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QuoteId(s.table.name), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

// Binds (the members themselves, or m_addBinds) and inserts the row.
void RecordsetWriter::stepAdd(Insert& ins, bool direct)
{
    qint64 key = 0;
    {
        Connection::WriteScope w(*s.conn);
        if (direct) {
            bindDirect(ins);
        } else {
            for (size_t k = 0; k < m_addBinds.size(); ++k)
                ins.stmt.Bind(int(k) + 1, *m_addBinds[k]);
        }
        try {
            ins.stmt.Step();
        } catch (...) {
            // The statement is kept for later rows, so it must be reset even when the insert
            // fails; the AddNew stays pending, as the state below is not touched.
            ins.stmt.Reset();
            throw;
        }
        ins.stmt.Reset();
        key = s.conn->LastInsertRowid();
    }
    // Asked before the new key is added, because count() grows with it. With 5 rows and the set at
    // EOF, position 5 would become the new row; it is moved to 6 so that EOF stays EOF.
    const bool wasAtEnd = s.addReturnPos >= s.count();
    s.keys.push_back(key);
    // Keeps a map already built in step with keys, which saves building it again after each added
    // row.
    if (s.posValid)
        s.posOfKey.insert(key, int(s.keys.size()) - 1);
    s.hasLastModified = true;
    s.lastModified = key;
    s.editMode = dbEditNone;
    s.editValues.clear();
    s.editDirty.clear();
    // The new row joins the end of the set; the set stays where it was.
    if (wasAtEnd)
        s.addReturnPos = s.count();
    m_reader.ForgetWalk();
    // Comes last, as it takes the position from addReturnPos, corrected above.
    s.restoreAfterAdd();
}

}  // namespace zor::dao
