/*
 * Reads version texts into numbers and decides which of two versions is newer. The program's
 * version comes from a string resource, the template's from a field default in the embedded
 * schema; IsFromNewerProgram weighs a file against both.
 */
#include "foundation/document/VersionInfo.h"

#include "foundation/document/TournamentSchema.h"
#include "port/StringTable.h"
#include "stringids/files.h"
#include "strings/StringUtil.h"

#include <tuple>

VersionInfo VersionInfo::Parse(const QString& text, int tourneyKind)
{
    VersionInfo v;
    v.tourneyKind = tourneyKind;
    const QStringList parts = zor::TokenizeAll(text, QStringLiteral("."));
    // Listed in the order of the text: 11.9.3 fills major, minor and build and leaves revision 0.
    // A fifth part is not read.
    int* numbers[] = {&v.major, &v.minor, &v.build, &v.revision};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *numbers[i] = zor::LeadingNumber(parts.at(i));
    return v;
}

bool VersionInfo::IsNewerThan(const VersionInfo& other) const
{
    return std::tie(major, minor, build, revision) > std::tie(other.major, other.minor, other.build, other.revision);
}

QString VersionInfo::ProgramText()
{
    // The version is the last word of the program's name, in brackets.
    const QString text = zor::LoadString(IDS_APP_VERSION);
    // Without a space lastIndexOf gives -1, and the whole text is kept.
    QString version = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    while (version.endsWith(QLatin1Char(')')))
        version.chop(1);
    return version;
}

bool VersionInfo::IsFromNewerProgram(const VersionInfo& program) const
{
    // A new file carries the template's version until the tournament form writes the program's.
    const VersionInfo fresh = Template();
    const bool templates = !IsNewerThan(fresh) && !fresh.IsNewerThan(*this);
    return IsNewerThan(program) && !templates;
}

VersionInfo VersionInfo::Template()
{
    static const VersionInfo version = [] {
        const SchemaTable* table = CTournamentSchema::Embedded().FindTable(QStringLiteral("Configuration"));
        if (!table)
            return VersionInfo();
        for (const CDaoFieldInfo& field : table->fields) {
            if (field.m_strName.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0) {
                QString text = field.m_strDefaultValue;
                // The default is a Jet expression, so a text stands in quotes, which would hide
                // the leading number from Parse.
                text.remove(QLatin1Char('"'));
                return Parse(text);
            }
        }
        return VersionInfo();
    }();
    return version;
}
