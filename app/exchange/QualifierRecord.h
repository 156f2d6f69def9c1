#pragma once
// One line of a mini-championship qualifier list: 17 ";"-separated texts of
// the line and the district found for it during the import (field 18).

#include <QString>

#include <array>

class QualifierRecord
{
public:
    static constexpr int kFields = 18;

    QualifierRecord() = default;

    void Clear() { m_fields.fill(QString()); }
    // Cuts the line into fields 1 to 17; the rest of the line after the last
    // ";" is the current field. Street, postcode, town and phone are checked
    // when another field follows them: a text that does not fit is emptied;
    // a phone holding "@" is the e-mail, and the line's next field is passed
    // over. Returns the number of fields the line had.
    int Parse(const QString& line);

    // Field n, 1-based.
    const QString& Get(int n) const { return m_fields[n - 1]; }
    void Set(int n, const QString& text) { m_fields[n - 1] = text; }

private:
    std::array<QString, kFields> m_fields;
};
