#pragma once
// Helpers of the reference-list tests: list files in a temporary folder, text
// in the lists' code page, and plain club-name rules that make the expected
// results easy to see.

#include "foundation/names/ClubNameRules.h"
#include "strings/StringUtil.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace listtest {

// Text with "\n" line ends as a list file holds it: windows-1252, CR LF.
inline QByteArray FileBytes(const QString& text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return zor::ToWindows1252(crlf);
}

class ListDir
{
public:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return Path(name);
    }
    QString PutText(const QString& name, const QString& text) const { return Put(name, FileBytes(text)); }
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// The place of a club is its second word ("TTC Bad Homburg" -> "Bad"), or the
// only word; names are alike when equal but for one letter added, dropped or
// changed (case ignored).
class SimpleNameRules : public CClubNameRules
{
public:
    QString DetCityName(const QString& clubName) const override
    {
        const QStringList words = zor::TokenizeAll(clubName, QStringLiteral(" "));
        return words.size() >= 2 ? words[1] : words.value(0);
    }
    bool AreStringsSimilar(const QString& a, const QString& b) const override
    {
        if (a.isEmpty() || b.isEmpty())
            return false;
        const QString x = a.toLower(), y = b.toLower();
        if (x == y)
            return true;
        if (x.size() == y.size()) {
            int diff = 0;
            for (qsizetype i = 0; i < x.size(); ++i)
                diff += x[i] != y[i];
            return diff == 1;
        }
        const QString& longer = x.size() > y.size() ? x : y;
        const QString& shorter = x.size() > y.size() ? y : x;
        if (longer.size() != shorter.size() + 1)
            return false;
        for (qsizetype i = 0; i < longer.size(); ++i)
            if (QString(longer).remove(i, 1) == shorter)
                return true;
        return false;
    }
};

}  // namespace listtest
