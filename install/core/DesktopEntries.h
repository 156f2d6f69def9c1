#pragma once
// The program's entries in the desktop's menu and on the desktop, and the file
// type of tournament files: what shortcuts and file associations do elsewhere.

#include <QString>
#include <QStringList>

struct DesktopPlaces
{
    QString menuFolder;     // applications/<edition>; empty: no menu entries
    QString desktopFolder;  // empty: no desktop entries
    QString mimeFolder;     // mime/packages; empty: no file type
};

class CDesktopEntries
{
public:
    CDesktopEntries(const QString& edition, const QString& prefix);

    // The places for all users (below the prefix's share folder; no desktop)
    // or for one user (his data home and desktop).
    DesktopPlaces PlacesForAllUsers() const;
    DesktopPlaces PlacesForUser(const QString& dataHome, const QString& desktopFolder) const;

    // Writes the entries; returns the files written.
    QStringList Create(const DesktopPlaces& places) const;
    // Removes the entries this edition writes, and the menu folder when empty.
    void Remove(const DesktopPlaces& places) const;
    // Lets the desktop know (update-desktop-database, update-mime-database) when those tools exist.
    static void Refresh(const DesktopPlaces& places);

    QString ProgramEntry() const;
    QString MimeType() const;
    QString MimePackage() const;

private:
    QString m_edition;
    QString m_prefix;
};
