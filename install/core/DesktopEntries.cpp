/*
 * Builds the text of a desktop entry and of a file-type description from the edition and prefix,
 * and writes or deletes both in the folders of a DesktopPlaces. A folder left empty there switches
 * its part off in writing, removing and refreshing alike. File names derive from the edition
 * alone, so a later removal finds the files again when it gets the same places. Refreshing is a
 * separate step that belongs after the files have changed.
 */
#include "DesktopEntries.h"

#include "InstallTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Creates missing folders first; if that fails, the open fails too. QSaveFile puts the text in
// place only on commit, so a failed write returns false and leaves an existing file as it was.
bool WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// A value of type string in a desktop entry: backslash and line breaks escaped.
QString StringValue(const QString& text)
{
    QString v = text;
    // The backslash has to come first: the later steps insert backslashes of their own, which
    // would otherwise be doubled.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    v.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    v.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return v;
}

// A path as an argument of the Exec key. Quoted only when it holds a character
// the desktop-entry rules reserve: launchers that split the line by blanks
// alone (xdg-open without a known desktop) take a quoted program name for the
// name itself and cannot start it.
QString ExecArgument(const QString& path)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg = path;
    // A blank is enough for quotes: /opt/my app/bin/Zor becomes "/opt/my app/bin/Zor", while
    // /usr/bin/Zor stays bare.
    if (std::any_of(path.begin(), path.end(), [](QChar c) { return reserved.contains(c); })) {
        arg.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        arg.replace(QLatin1Char('"'), QLatin1String("\\\""));
        arg.replace(QLatin1Char('`'), QLatin1String("\\`"));
        arg.replace(QLatin1Char('$'), QLatin1String("\\$"));
        arg = QLatin1Char('"') + arg + QLatin1Char('"');
    }
    // A single percent sign would start a field code such as %f, quoted or not.
    arg.replace(QLatin1Char('%'), QLatin1String("%%"));
    // The Exec value is itself a string, so the quoting is escaped once more: a dollar sign became
    // \$ above and stands as \\$ in the file.
    return StringValue(arg);
}

// Blocks the caller for about 12 seconds at the most. A missing tool or a failed run goes
// unreported, because the entries are already in place without it.
void RunQuietly(const QString& tool, const QStringList& args)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.start(program, args);
    if (process.waitForStarted(2000) && !process.waitForFinished(10000))
        process.kill();
}
}  // namespace

CDesktopEntries::CDesktopEntries(const QString& edition, const QString& prefix) : m_edition(edition), m_prefix(prefix)
{}

DesktopPlaces CDesktopEntries::PlacesForAllUsers() const
{
    DesktopPlaces p;
    p.menuFolder = m_prefix + QStringLiteral("/share/applications/") + m_edition;
    p.mimeFolder = m_prefix + QStringLiteral("/share/mime/packages");
    return p;
}

DesktopPlaces CDesktopEntries::PlacesForUser(const QString& dataHome, const QString& desktopFolder) const
{
    DesktopPlaces p;
    p.menuFolder = dataHome + QStringLiteral("/applications/") + m_edition;
    p.desktopFolder = desktopFolder;
    p.mimeFolder = dataHome + QStringLiteral("/mime/packages");
    return p;
}

// Stands both in the program's entry and in the XML; the two must agree, or the desktop cannot
// link tournament files to the program.
QString CDesktopEntries::MimeType() const
{
    return QStringLiteral("application/x-%1-tournament").arg(m_edition.toLower());
}

QString CDesktopEntries::MimePackage() const
{
    return m_edition.toLower() + QStringLiteral(".xml");
}

QString CDesktopEntries::ProgramEntry() const
{
    const QString icon =
        m_prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") + m_edition.toLower() + QStringLiteral(".svg");
    // All five values go into one arg call, so a %1 inside a path is not replaced again. The %f
    // has no digit and stays for the launcher.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3 %f\n"
                          "Icon=%4\n"
                          "Terminal=false\n"
                          "Categories=Office;Sports;\n"
                          "MimeType=%5;\n")
        .arg(m_edition, zorinstall::text::ProgramDescription(), ExecArgument(m_prefix + QStringLiteral("/bin/Zor")),
             StringValue(icon), MimeType());
}

// A file that cannot be written is just missing from the result, so callers learn of failures by
// comparing the list with what they expect.
QStringList CDesktopEntries::Create(const DesktopPlaces& places) const
{
    QStringList written;
    const QString entry = ProgramEntry();
    const QString name = m_edition + QStringLiteral(".desktop");
    if (!places.desktopFolder.isEmpty()) {
        const QString path = places.desktopFolder + QLatin1Char('/') + name;
        if (WriteText(path, entry)) {
            // Many desktops start an entry lying on the desktop only if it is executable; the menu
            // entry does without.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
            written << path;
        }
    }
    if (!places.menuFolder.isEmpty()) {
        const QString path = places.menuFolder + QLatin1Char('/') + name;
        if (WriteText(path, entry))
            written << path;
    }
    if (!places.mimeFolder.isEmpty()) {
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"%1\">\n"
                           "    <comment>%2</comment>\n"
                           "    <glob pattern=\"*.zorx\"/>\n"
                           "  </mime-type>\n"
                           "</mime-info>\n")
                .arg(MimeType(), zorinstall::text::FileTypeComment());
        const QString path = places.mimeFolder + QLatin1Char('/') + MimePackage();
        if (WriteText(path, xml))
            written << path;
    }
    return written;
}

// Files that are not there are passed over silently, so a second call does no harm.
void CDesktopEntries::Remove(const DesktopPlaces& places) const
{
    const QString name = m_edition + QStringLiteral(".desktop");
    if (!places.desktopFolder.isEmpty()) {
        QFile::remove(places.desktopFolder + QLatin1Char('/') + name);
        // The converter tool's entry goes too.
        QFile::remove(places.desktopFolder + QStringLiteral("/ZorConvert.desktop"));
    }
    if (!places.menuFolder.isEmpty()) {
        QFile::remove(places.menuFolder + QLatin1Char('/') + name);
        QFile::remove(places.menuFolder + QStringLiteral("/Hilfe.desktop"));
        // Succeeds only on an empty folder, so it comes after the files, and entries put there by
        // others keep the folder.
        QDir().rmdir(places.menuFolder);
    }
    if (!places.mimeFolder.isEmpty())
        QFile::remove(places.mimeFolder + QLatin1Char('/') + MimePackage());
}

// Both tools get the parent folder: /usr/share/applications for a menu folder below it,
// /usr/share/mime for /usr/share/mime/packages.
void CDesktopEntries::Refresh(const DesktopPlaces& places)
{
    if (!places.menuFolder.isEmpty())
        RunQuietly(QStringLiteral("update-desktop-database"), {QFileInfo(places.menuFolder).absolutePath()});
    if (!places.mimeFolder.isEmpty())
        RunQuietly(QStringLiteral("update-mime-database"), {QFileInfo(places.mimeFolder).absolutePath()});
}
