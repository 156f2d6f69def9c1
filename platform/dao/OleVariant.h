#pragma once
// A typed value with null, as record sets hand out field values: the type tag
// says what the value is, and two values are equal only when tag and value are
// (a 16-bit 2 is not a 32-bit 2; texts compare with case). Field values are
// tagged by the field's declared Jet type, so reading the same data from two
// files gives equal values.

#include <QString>

#include <cstdint>

#include "ole/OleDateTime.h"

using VARTYPE = unsigned short;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_CY = 6;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_ARRAY = 0x2000;

constexpr std::int16_t VARIANT_TRUE = -1;
constexpr std::int16_t VARIANT_FALSE = 0;

class COleVariant
{
public:
    COleVariant() = default;
    // VT_I2, or VT_BOOL (any non-zero value is stored as -1).
    COleVariant(short value, VARTYPE type = VT_I2);
    // VT_I4, or VT_BOOL.
    COleVariant(int value, VARTYPE type = VT_I4);
    COleVariant(long value, VARTYPE type = VT_I4);
    // VT_R8, or VT_DATE.
    COleVariant(double value, VARTYPE type = VT_R8);
    COleVariant(const COleDateTime& value);  // VT_DATE; a null or invalid date gives VT_NULL
    COleVariant(const QString& value);       // VT_BSTR
    COleVariant(const char* value);          // VT_BSTR from UTF-8

    static COleVariant Null();
    static COleVariant Bool(bool value) { return COleVariant(short(value ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL); }
    static COleVariant Byte(std::uint8_t value);
    // A bookmark: opaque to callers (VT_ARRAY | VT_UI1), holding a row key.
    static COleVariant Bookmark(std::int64_t key);

    void Clear();  // VT_EMPTY
    bool IsNull() const { return vt == VT_NULL; }
    bool IsEmpty() const { return vt == VT_EMPTY; }
    bool IsNullOrEmpty() const { return vt == VT_NULL || vt == VT_EMPTY; }
    bool IsNumeric() const;

    bool operator==(const COleVariant& other) const;
    bool operator!=(const COleVariant& other) const { return !(*this == other); }

    // Conversions as the variant functions do them; null and empty give 0,
    // false, an empty text or a null date.
    std::int32_t ToLong() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    bool ToBool() const;
    QString ToString() const;  // numbers in the C locale, dates in the German form
    COleDateTime ToDateTime() const;
    // Converts in place; a text that is no number converts to 0.
    void ChangeType(VARTYPE type);

    VARTYPE vt = VT_EMPTY;
    union
    {
        std::int16_t iVal;
        std::int16_t boolVal;
        std::int32_t lVal;
        float fltVal;
        double dblVal;
        double date;
        std::int64_t cyVal = 0;  // currency in units of 1/10000
        std::uint8_t bVal;
    };
    QString bstrVal;
};
