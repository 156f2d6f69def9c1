#include "dao/OleVariant.h"

#include <cmath>
#include <limits>

COleVariant::COleVariant(short value, VARTYPE type)
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = value;
    }
}

COleVariant::COleVariant(int value, VARTYPE type)
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == VT_I2) {
        vt = VT_I2;
        iVal = std::int16_t(value);
    } else {
        vt = VT_I4;
        lVal = value;
    }
}

COleVariant::COleVariant(long value, VARTYPE type) : COleVariant(int(value), type)
{}

COleVariant::COleVariant(double value, VARTYPE type)
{
    vt = type == VT_DATE ? VT_DATE : VT_R8;
    dblVal = value;
}

COleVariant::COleVariant(const COleDateTime& value)
{
    if (value.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = value.m_dt;
    } else {
        vt = VT_NULL;
    }
}

COleVariant::COleVariant(const QString& value) : vt(VT_BSTR), bstrVal(value)
{}

// A null pointer gives an empty text that is still tagged VT_BSTR, so IsNull is false for it.
COleVariant::COleVariant(const char* value) : vt(VT_BSTR), bstrVal(QString::fromUtf8(value ? value : ""))
{}

COleVariant COleVariant::Null()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

COleVariant COleVariant::Byte(std::uint8_t value)
{
    COleVariant v;
    v.vt = VT_UI1;
    v.bVal = value;
    return v;
}

COleVariant COleVariant::Bookmark(std::int64_t key)
{
    COleVariant v;
    // The row key travels in cyVal under a combined tag the conversions do not know: ToInt64 gives
    // 0 for a bookmark, so the key has to be read from cyVal. Equality compares it in the default
    // branch of operator==.
    v.vt = VT_ARRAY | VT_UI1;
    v.cyVal = key;
    return v;
}

void COleVariant::Clear()
{
    vt = VT_EMPTY;
    cyVal = 0;
    bstrVal.clear();
}

bool COleVariant::IsNumeric() const
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_UI1: return true;
    default: return false;
    }
}

bool COleVariant::operator==(const COleVariant& o) const
{
    if (vt != o.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2: return iVal == o.iVal;
    case VT_BOOL: return boolVal == o.boolVal;
    case VT_I4: return lVal == o.lVal;
    case VT_R4: return fltVal == o.fltVal;
    case VT_R8: return dblVal == o.dblVal;
    case VT_DATE: return date == o.date;
    case VT_CY: return cyVal == o.cyVal;
    case VT_UI1: return bVal == o.bVal;
    case VT_BSTR: return bstrVal == o.bstrVal;
    default: return cyVal == o.cyVal;
    }
}

std::int64_t COleVariant::ToInt64() const
{
    switch (vt) {
    case VT_I2: return iVal;
    case VT_BOOL: return boolVal;
    case VT_I4: return lVal;
    case VT_UI1: return bVal;
    case VT_CY: return cyVal / 10000;
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
        // Dates are read through dblVal too, since both names are doubles at the same place in the
        // union.
        const double d = vt == VT_R4 ? double(fltVal) : dblVal;
        // Infinity and NaN have no integer value and casting them is undefined, so they give 0.
        if (!std::isfinite(d))
            return 0;
        // Banker's rounding, as the variant conversions do.
        return std::int64_t(std::nearbyint(d));
    }
    case VT_BSTR: {
        bool ok = false;
        const QString t = bstrVal.trimmed();
        // Whole numbers are tried as integers first because a double is exact only up to 53 bits:
        // "9007199254740993" keeps its last digit this way. Other numeric texts go through a
        // double and round halves to even, so "2.5" gives 2.
        const qlonglong v = t.toLongLong(&ok);
        if (ok)
            return v;
        const double d = t.toDouble(&ok);
        return ok && std::isfinite(d) ? std::int64_t(std::nearbyint(d)) : 0;
    }
    default: return 0;
    }
}

std::int32_t COleVariant::ToLong() const
{
    const std::int64_t v = ToInt64();
    // A value outside 32 bits gives 0 instead of wrapping: 3000000000 does not turn into a
    // negative number.
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        return 0;
    return std::int32_t(v);
}

double COleVariant::ToDouble() const
{
    switch (vt) {
    case VT_R4: return fltVal;
    case VT_R8: return dblVal;
    case VT_DATE: return date;
    case VT_CY: return double(cyVal) / 10000.0;
    case VT_BSTR: {
        bool ok = false;
        const double d = bstrVal.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    // Integers, booleans and bytes are exact through ToInt64, so True gives -1.0; null and empty
    // give 0.
    default: return double(ToInt64());
    }
}

bool COleVariant::ToBool() const
{
    if (vt == VT_BSTR) {
        const QString t = bstrVal.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
    }
    // Other texts count by their number: "-1" is true, while "0", "no" and "abc" are false. Null,
    // empty and bookmark values give false without a conversion.
    return IsNumeric() || vt == VT_BSTR ? ToDouble() != 0.0 : false;
}

QString COleVariant::ToString() const
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return QString();
    case VT_BSTR: return bstrVal;
    case VT_BOOL: return boolVal ? QStringLiteral("True") : QStringLiteral("False");
    case VT_DATE: return COleDateTime(date).Format();
    case VT_R4:
    case VT_R8:
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 is written as
    // 0.3.
    case VT_CY: return QString::number(ToDouble(), 'g', 15);
    case VT_I2:
    case VT_I4:
    case VT_UI1: return QString::number(ToInt64());
    default: return QString();
    }
}

COleDateTime COleVariant::ToDateTime() const
{
    COleDateTime d;
    if (vt == VT_NULL || vt == VT_EMPTY) {
        d.SetStatus(COleDateTime::null);
    } else if (vt == VT_BSTR) {
        d.ParseDateTime(bstrVal);
    } else {
        d = COleDateTime(ToDouble());
    }
    return d;
}

void COleVariant::ChangeType(VARTYPE type)
{
    if (type == vt)
        return;
    // The result is built aside because the conversions below still read this value.
    COleVariant r;
    switch (type) {
    case VT_EMPTY: r.Clear(); break;
    case VT_NULL: r = Null(); break;
    case VT_I2: r = COleVariant(short(ToInt64())); break;
    case VT_I4: r = COleVariant(int(ToLong())); break;
    case VT_BOOL: r = Bool(ToBool()); break;
    case VT_R8: r = COleVariant(ToDouble()); break;
    case VT_R4:
        r.vt = VT_R4;
        r.fltVal = float(ToDouble());
        break;
    // Only a text is parsed, and if the parsed date is not valid the constructor makes the result
    // VT_NULL. Numbers are taken as OLE day counts.
    case VT_DATE: r = vt == VT_BSTR ? COleVariant(ToDateTime()) : COleVariant(ToDouble(), VT_DATE); break;
    case VT_CY:
        r.vt = VT_CY;
        // Rounding keeps a product that falls just below a whole unit from losing it; 12.34 is
        // stored as 123400.
        r.cyVal = std::int64_t(std::llround(ToDouble() * 10000.0));
        break;
    case VT_UI1: r = Byte(std::uint8_t(ToInt64())); break;
    case VT_BSTR: r = COleVariant(ToString()); break;
    // A target type not listed leaves the value and its tag as they were.
    default: return;
    }
    *this = r;
}
