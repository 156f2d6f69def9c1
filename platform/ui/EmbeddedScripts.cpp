// The program's resource scripts: every "*.rc" embedded below ":/res", known by
// the index made when the program was built (ui/EmbeddedScriptIndex.h), so
// that the start reads no script but those its windows use.

#include "ui/EmbeddedScriptIndex.h"
#include "ui/ResourceScript.h"

#include "runtime/Program.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QResource>

#include <string>

namespace zor {

namespace {

struct EmbeddedScripts
{
    static constexpr ProgramState kState = ProgramState::ResourceScripts;
    EmbeddedScripts();
    ResourceScript scripts;
};

EmbeddedScripts::EmbeddedScripts()
{
    const ResourceIndex index = embeddedscripts::Index();
    // The scripts are embedded uncompressed: their bytes are read where the library holds them,
    // and only the scripts parsed later become text.
    scripts.AddIndexed(index, embeddedscripts::Bytes(index.sources));
}

}  // namespace

namespace embeddedscripts {

ResourceIndex Index()
{
    ResourceIndex index;
    for (int i = 0; i < kSourceCount; ++i)
        index.sources << QString::fromUtf8(kSources[i]);
    // The names are texts of the library's own (no copy, no conversion): a start looks up a few of
    // the 1,700.
    index.defines.reserve(kDefineCount);
    for (int i = 0; i < kDefineCount; ++i) {
        const char16_t* name = kDefines[i].name;
        index.defines.append({QString::fromRawData(reinterpret_cast<const QChar*>(name),
                                                   qsizetype(std::char_traits<char16_t>::length(name))),
                              kDefines[i].value});
    }
    index.heads.reserve(kHeadCount);
    for (int i = 0; i < kHeadCount; ++i)
        index.heads.append({kHeads[i].kind, QString::fromUtf8(kHeads[i].key), kHeads[i].script});
    for (int i = 0; i < kErrorCount; ++i)
        index.errors << QString::fromUtf8(kErrors[i]);
    return index;
}

QList<QByteArray> Bytes(const QStringList& sources)
{
    QList<QByteArray> bytes;
    for (const QString& source : sources) {
        const QResource resource(source);
        bytes << (resource.compressionAlgorithm() == QResource::NoCompression
                      ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                qsizetype(resource.size()))
                      : resource.uncompressedData());
    }
    return bytes;
}

}  // namespace embeddedscripts

ResourceScript& Resources()
{
    return CProgram::Current().Own<EmbeddedScripts>().scripts;
}

namespace {

// A picture in one of the formats Qt reads itself is read by that format alone:
// a read left to guess loads every image-format plug-in first, even for a PNG.
QPixmap ReadPicture(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if ((suffix == "png" || suffix == "bmp" || suffix == "ppm") && path.startsWith(QLatin1String(":/"))) {
        // Kept as QPixmap(path) keeps a file's picture: dialogs show the same ones again.
        const QString key = QStringLiteral("zor-picture:") + path;
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        QImageReader reader(path, suffix);
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (reader.read(&image)) {
            picture = QPixmap::fromImage(std::move(image));
            QPixmapCache::insert(key, picture);
            return picture;
        }
    }
    return QPixmap(path);
}

}  // namespace

QPixmap LoadBitmap(const QString& name)
{
    return ReadPicture(Resources().BitmapPath(name));
}

QPixmap LoadIconPixmap(const QString& name)
{
    return ReadPicture(Resources().IconPath(name));
}

}  // namespace zor
