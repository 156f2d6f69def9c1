#pragma once
// Version texts: parsing, comparing, and the version on the maker's page.

#include <QString>

namespace zorinstall {

struct Version
{
    int major = 0;
    int minor = 0;
    int build = 0;
    bool operator<(const Version& o) const
    {
        if (major != o.major)
            return major < o.major;
        if (minor != o.minor)
            return minor < o.minor;
        return build < o.build;
    }
};

// The first three dotted numbers; missing ones count 0, further ones are ignored.
Version ParseVersion(const QString& text);

// Compares dotted versions part by part as numbers (a part that does not start
// with digits counts 0); a part one text lacks counts 0, so 11.9 is older than
// 11.9.1. Returns the first difference a - b, 0 when equal.
int CompareVersions(const QString& a, const QString& b);

// The text between the colon at or after the label and the next "<", trimmed;
// empty when one of them is missing.
QString ExtractAfterLabel(const QString& html, const QString& label);

// The year in an edition name from its fourth character on ("Zor2020" -> 2020); 0 without one.
int EditionYear(const QString& edition);
QString EditionName(int year);

}  // namespace zorinstall
