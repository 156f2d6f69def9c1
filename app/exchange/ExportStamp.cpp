/*
 * Remembers what a file looked like after its export, to tell later whether its content has
 * changed. Record stores modification time and SHA-256 hash as one profile string; Check compares
 * the hash, and ExportTime returns the time without opening the file.
 */
#include "exchange/ExportStamp.h"

#include "foundation/util/Registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("ExportedFiles");

QByteArray contentHash(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ok = hash.addData(&file);
    return hash.result().toHex();
}

}  // namespace

QString CExportStamp::entry(const QString& path)
{
    // The absolute path makes relative and full spellings share an entry; hashing it gives a key
    // of fixed length without path separators.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool CExportStamp::Record(const QString& path)
{
    bool ok = false;
    const QByteArray hash = contentHash(path, ok);
    if (!ok)
        return false;
    const QDateTime modified = QFileInfo(path).lastModified().toUTC();
    CRegistry reg;
    // The ISO time contains no semicolon, so the first one found on reading ends the time and
    // starts the hash.
    return reg.WriteProfileString(kSection, entry(path),
                                  modified.toString(Qt::ISODateWithMs) + u';' + QString::fromLatin1(hash));
}

CExportStamp::State CExportStamp::Check(const QString& path)
{
    CRegistry reg;
    const QString value = reg.GetProfileString(kSection, entry(path));
    const qsizetype semicolon = value.indexOf(u';');
    if (semicolon < 0)
        return State::Unknown;
    bool ok = false;
    const QByteArray hash = contentHash(path, ok);
    // An unreadable file counts as Unknown, like one never recorded, not as changed.
    if (!ok)
        return State::Unknown;
    // Only content decides: a file saved again with identical bytes is still AsExported.
    return value.mid(semicolon + 1).toLatin1() == hash ? State::AsExported : State::ChangedSince;
}

QDateTime CExportStamp::ExportTime(const QString& path)
{
    CRegistry reg;
    const QString value = reg.GetProfileString(kSection, entry(path));
    const qsizetype semicolon = value.indexOf(u';');
    return semicolon < 0 ? QDateTime() : QDateTime::fromString(value.left(semicolon), Qt::ISODateWithMs);
}
