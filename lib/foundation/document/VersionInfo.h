#pragma once
// The version of a tournament file's structure: the numbers of
// [Configuration].Version ("major.minor.build.revision") and the tournament kind.

#include <QString>

struct VersionInfo
{
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;
    int tourneyKind = 0;

    // Reads up to four numbers separated by "." (runs of dots count as one);
    // each is the leading decimal number of its part, 0 when there is none. A
    // missing part leaves it and the later ones 0.
    static VersionInfo Parse(const QString& text, int tourneyKind = 0);

    // Whether a version is known at all (files without a version text read 0).
    bool IsKnown() const { return major > 0; }
    // Below major.minor: a lower major, or the same major and a lower minor.
    bool IsBelow(int otherMajor, int otherMinor) const
    {
        return major < otherMajor || (major == otherMajor && minor < otherMinor);
    }
    // Number by number, major first: 11.10 is newer than 11.9. The tournament kind plays no part.
    bool IsNewerThan(const VersionInfo& other) const;
    // Whether a file of this version was written by a program newer than one of version program:
    // newer than it, and not the version the template gives every new file (12.0.0.0, above the
    // program's own until the tournament form writes that).
    bool IsFromNewerProgram(const VersionInfo& program) const;

    // This program's version text, "11.9.3" from "Zor2020 (Version 11.9.3)".
    static QString ProgramText();
    static VersionInfo Program() { return Parse(ProgramText()); }
    // The version a new [Configuration] record takes from the template.
    static VersionInfo Template();
};
