/*
 * Fits values to a field's type and tests them against the field's rules, letting the database
 * evaluate default and validation expressions. Coerce converts a value or throws; DefaultOf
 * evaluates the default, passes it through Coerce and keeps it in the caller's FieldDefault; Check
 * tests a value as given, without converting it. CheckDefault tests what DefaultOf stored, so
 * DefaultOf has to run first. Expressions are translated from Jet syntax and run as a SELECT with
 * their values bound.
 */
#include "dao/FieldRules.h"

#include "dao/DaoConnection.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"

namespace zor::dao {

COleVariant FieldRules::Coerce(const COleVariant& v, const FieldDef& f)
{
    if (v.IsNullOrEmpty())
        return COleVariant::Null();
    // Already of the field's type (the usual case for bound members).
    switch (f.type) {
    case dbLong:
        if (v.vt == VT_I4)
            return v;
        break;
    case dbInteger:
        if (v.vt == VT_I2)
            return v;
        break;
    case dbBoolean:
        if (v.vt == VT_BOOL)
            return v;
        break;
    case dbDate:
        if (v.vt == VT_DATE)
            return v;
        break;
    case dbDouble:
        if (v.vt == VT_R8)
            return v;
        break;
    case dbText:
        // A size of 0 or less means no limit. Text that is too long leaves this switch and is
        // refused in the next one.
        if (v.vt == VT_BSTR && (f.size <= 0 || v.bstrVal.size() <= f.size))
            return v;
        break;
    default: break;
    }
    auto inRange = [&](double lo, double hi) {
        const double d = v.vt == VT_BSTR ? v.ToDouble() : v.ToDouble();
        // Half a unit is allowed on either side: a Byte field takes 255.4 and refuses 255.5. The
        // negated test also refuses NaN, which fails every comparison.
        if (!(d >= lo - 0.5 && d < hi + 0.5))
            ThrowEngineError(errNumericOverflow, {f.name});
    };
    switch (f.type) {
    case dbBoolean: return COleVariant::Bool(v.ToBool());
    case dbByte: inRange(0, 255); return COleVariant::Byte(std::uint8_t(v.ToInt64()));
    case dbInteger: inRange(-32768, 32767); return COleVariant(short(v.ToInt64()));
    case dbLong: inRange(-2147483648.0, 2147483647.0); return COleVariant(int(v.ToInt64()));
    case dbCurrency:
    case dbSingle:
    case dbDouble: return COleVariant(v.ToDouble());
    case dbDate: {
        if (v.vt == VT_BSTR) {
            const COleDateTime d = v.ToDateTime();
            if (d.GetStatus() != COleDateTime::valid)
                ThrowEngineError(errInvalidArgument);
            return COleVariant(d.m_dt, VT_DATE);
        }
        return COleVariant(v.ToDouble(), VT_DATE);
    }
    case dbText: {
        const QString s = v.ToString();
        if (f.size > 0 && s.size() > f.size)
            ThrowEngineError(errFieldTooSmall, {f.name});
        return COleVariant(s);
    }
    case dbMemo: return COleVariant(v.ToString());
    default: return v;
    }
}

// False does not mean that Coerce would change the value: text also depends on the field's size,
// so it is left to Coerce, as are the types not listed.
bool FieldRules::OfFieldType(const COleVariant& v, const FieldDef& f)
{
    switch (f.type) {
    case dbLong: return v.vt == VT_I4;
    case dbInteger: return v.vt == VT_I2;
    case dbBoolean: return v.vt == VT_BOOL;
    case dbDate: return v.vt == VT_DATE;
    case dbDouble: return v.vt == VT_R8;
    default: return false;
    }
}

const COleVariant& FieldRules::DefaultOf(Connection& conn, const FieldDef& f, FieldDefault& d)
{
    // The reference returned points into d, so a later call with the same d can change the value
    // behind it.
    if (d.known && d.fixed)
        return d.value;
    QString text = f.defaultValue.trimmed();
    // Jet defaults may be written as expressions: "=Date()" becomes "Date()".
    if (text.startsWith(u'='))
        text = text.mid(1).trimmed();
    COleVariant v = COleVariant::Null();
    if (!text.isEmpty()) {
        SqlBinds binds;
        JetContext ctx;
        ctx.binds = &binds;
        const QString expr = TranslateValue(text, ctx);
        Statement s = conn.Prepare(QStringLiteral("SELECT ") + expr);
        s.BindAll(binds.values);
        if (s.Step())
            v = Coerce(s.Value(0, f.type), f);
    }
    if (v.IsNull() && f.type == dbBoolean)
        v = COleVariant::Bool(false);  // a Yes/No field is never null
    // Set only now, so when the evaluation or Coerce throws, d keeps its former state.
    d.known = true;
    // Any parenthesis counts as a possible function call. A default such as "(5)" is therefore
    // evaluated on each call, with the same result.
    d.fixed = !text.contains(u'(');
    d.checked = false;
    d.literal.clear();
    // A fixed whole number goes into the INSERT text: a bound value less per row.
    if (d.fixed) {
        switch (v.vt) {
        case VT_I2:
        case VT_I4:
        case VT_BOOL:
        case VT_UI1: d.literal = QString::number(v.ToInt64()); break;
        default: break;
        }
    }
    d.value = v;
    return d.value;
}

void FieldRules::CheckDefault(Connection& conn, const FieldDef& f, FieldDefault& d)
{
    if (d.checked)
        return;
    Check(conn, f, d.value);
    // Reached only when Check did not throw, so a default that breaks a rule is refused again on
    // the next call.
    d.checked = d.fixed && !f.validationRule.contains(u'(');
}

bool FieldRules::HasRules(const FieldDef& f)
{
    // The zero-length rule counts for text types only; on other fields the flag is ignored.
    return f.required || (!f.allowZeroLength && IsTextType(f.type)) || !f.validationRule.isEmpty();
}

void FieldRules::Check(Connection& conn, const FieldDef& f, const COleVariant& v)
{
    if (!HasRules(f))
        return;
    if (v.IsNull() && f.required)
        ThrowEngineError(errRequired, {f.name});
    if (v.vt == VT_BSTR && v.bstrVal.isEmpty() && !f.allowZeroLength && IsTextType(f.type))
        ThrowEngineError(errZeroLength, {f.name});
    // A rule of blanks passes HasRules but holds no condition to evaluate.
    if (f.validationRule.trimmed().isEmpty())
        return;
    SqlBinds binds;
    const QString slot = binds.Add(v);
    JetContext ctx;
    ctx.binds = &binds;
    // Stands in where the rule leaves out its left side: ">0" compares the bound value with 0.
    ctx.implicitOperand = FieldRef{slot, f.type};
    // A field's rule may name the field itself, no other.
    ctx.resolve = [&f, &slot](const QString& qualifier, const QString& name) -> std::optional<FieldRef> {
        if (qualifier.isEmpty() && name.compare(f.name, Qt::CaseInsensitive) == 0)
            return FieldRef{slot, f.type};
        return std::nullopt;
    };
    const QString cond = TranslateCondition(f.validationRule, ctx);
    Statement s = conn.Prepare(QStringLiteral("SELECT %1").arg(cond));
    s.BindAll(binds.values);
    // Only a definite 0 refuses the value. A comparison with null yields NULL in SQL, and a NULL
    // result passes, so null is kept out by the required rule.
    if (s.Step() && !s.IsNull(0) && s.Int64(0) == 0) {
        if (!f.validationText.isEmpty())
            ThrowEngineErrorText(errValidationText, f.validationText);
        ThrowEngineError(errValidationRule, {f.validationRule, f.name});
    }
}

}  // namespace zor::dao
