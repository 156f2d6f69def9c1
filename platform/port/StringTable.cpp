#include "port/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

namespace zor {

int ParseStringTable(const QString& content, void (*add)(unsigned, const QString&, const QString&, void*), void* ctx)
{
    const QStringList lines = content.split(QLatin1Char('\n'));
    int firstBad = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('#')))
            continue;
        int pos = 0;
        while (pos < line.size() && line.at(pos).isDigit())
            ++pos;
        bool ok = pos > 0;
        const unsigned id = line.left(pos).toUInt(&ok);
        const auto skipSpace = [&] {
            const int start = pos;
            while (pos < line.size() && line.at(pos).isSpace())
                ++pos;
            return pos > start;
        };
        ok = ok && skipSpace();
        // The name: a C identifier, for the generated constant.
        const int nameStart = pos;
        while (ok && pos < line.size() &&
               (line.at(pos) == QLatin1Char('_') || (line.at(pos).isLetterOrNumber() && line.at(pos).unicode() < 128)))
            ++pos;
        const QString name = line.mid(nameStart, pos - nameStart);
        ok = ok && !name.isEmpty() && !name.at(0).isDigit() && skipSpace();
        if (!ok || pos >= line.size() || line.at(pos) != QLatin1Char('"') || !line.endsWith(QLatin1Char('"')) ||
            line.size() - pos < 2) {
            if (!firstBad)
                firstBad = n + 1;
            continue;
        }
        // Inside the quotes: "" is a quote, \n \t \\ are escapes, as in resource scripts.
        const QString body = line.mid(pos + 1, line.size() - pos - 2);
        QString text;
        for (int i = 0; i < body.size(); ++i) {
            const QChar c = body.at(i);
            if (c == QLatin1Char('"') && i + 1 < body.size() && body.at(i + 1) == QLatin1Char('"')) {
                text += c;
                ++i;
            } else if (c == QLatin1Char('\\') && i + 1 < body.size()) {
                const QChar e = body.at(++i);
                text += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
            } else {
                text += c;
            }
        }
        add(id, name, text, ctx);
    }
    return firstBad;
}

QStringList StringTableFiles()
{
    QStringList files{QStringLiteral(":/res/strings.txt")};
    const QDir parts(QStringLiteral(":/res/strings"));
    for (const QString& name : parts.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files << parts.filePath(name);
    return files;
}

namespace {
const QHash<unsigned, QString>& table()
{
    static const QHash<unsigned, QString> t = [] {
        QHash<unsigned, QString> h;
        for (const QString& file : StringTableFiles()) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ParseStringTable(
                QString::fromUtf8(f.readAll()),
                [](unsigned id, const QString&, const QString& text, void* ctx) {
                    static_cast<QHash<unsigned, QString>*>(ctx)->insert(id, text);
                },
                &h);
        }
        return h;
    }();
    return t;
}
}  // namespace

bool LoadString(unsigned id, QString& text)
{
    const auto it = table().constFind(id);
    if (it == table().constEnd()) {
        text.clear();
        return false;
    }
    text = *it;
    return true;
}

QString LoadString(unsigned id)
{
    QString t;
    LoadString(id, t);
    return t;
}

}  // namespace zor
