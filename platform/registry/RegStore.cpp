/*
 * Keeps registry-like keys and values in text files, one for each hive, with the parsed file
 * cached in memory. Reads start with refresh(), which parses again only when the file's identity
 * has changed. Writes go through modify(), which takes a lock file, rereads the settings, applies
 * the change and swaps in a new file by rename, so readers need no lock. Data holds the keys and
 * the text format, Impl the cache and the identity of its file. Paths are normalized before they
 * reach Data, and keys and value names compare without regard to case.
 */
#include "registry/RegStore.h"

#include <algorithm>

#include "registry/MachineSettingsFile.h"
#include "registry/SettingsReads.h"
#include "runtime/SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zor {

RegValue RegValue::Dword(const QString& name, quint32 v)
{
    RegValue r;
    r.name = name;
    r.type = REG_DWORD;
    r.dword = v;
    return r;
}

RegValue RegValue::String(const QString& name, const QString& v, unsigned long type)
{
    RegValue r;
    r.name = name;
    r.type = type;
    r.text = v;
    return r;
}

RegValue RegValue::Multi(const QString& name, const QStringList& v)
{
    RegValue r;
    r.name = name;
    r.type = REG_MULTI_SZ;
    r.strings = v;
    return r;
}

RegValue RegValue::Binary(const QString& name, const QByteArray& v)
{
    RegValue r;
    r.name = name;
    r.type = REG_BINARY;
    r.binary = v;
    return r;
}

// Brings a path to single backslashes with none at either end: "/Software//Zor/" becomes
// "Software\Zor", and a path of separators alone becomes empty, which stands for the root.
QString NormalizeKeyPath(const QString& path)
{
    // Most paths are normal already (every settings read asks): no split.
    if (!path.contains(QLatin1Char('/')) && !path.startsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('\\')) &&
        !path.contains(QLatin1String("\\\\")))
        return path;
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// Replaces each %NAME% whose variable is set and keeps the others as written. In "50% of %USER%"
// the first pair encloses " of ", which is no variable, so "% of " is copied and the search
// resumes at the second '%', where USER is then found.
QString ExpandEnvironmentStrings(const QString& text)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int start = text.indexOf(QLatin1Char('%'), i);
        if (start < 0) {
            out += text.mid(i);
            break;
        }
        const int end = text.indexOf(QLatin1Char('%'), start + 1);
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, start - i);
        const QString name = text.mid(start + 1, end - start - 1);
        const QByteArray value = name.isEmpty() ? QByteArray() : qgetenv(name.toLocal8Bit().constData());
        // Asked separately from the value, because a variable that is set but empty expands to
        // nothing while an unset one keeps its text. "%%" has an empty name and stays as it is.
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            out += QString::fromLocal8Bit(value);
            i = end + 1;
        } else {
            out += text.mid(start, end - start);  // keep "%NAME" and look on from the second '%'
            i = end;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Content of one hive file

struct RegStore::Data
{
    // path keeps the spelling the key was created with and is what gets written to the file; only
    // the index uses the lower-case form.
    struct Key
    {
        QString path;
        QList<RegValue> values;
    };
    QList<Key> keys;
    QHash<QString, int> index;  // lower-case path -> position in keys

    static QString fold(const QString& p) { return p.toLower(); }

    // Needed whenever a key is removed, since the index holds positions and those behind the
    // removed key shift.
    void rebuildIndex()
    {
        index.clear();
        for (int i = 0; i < keys.size(); ++i)
            index.insert(fold(keys[i].path), i);
    }
    // The pointer leads into keys, so it is good only until a key is added or removed.
    Key* find(const QString& path)
    {
        const auto it = index.constFind(fold(path));
        return it == index.constEnd() ? nullptr : &keys[*it];
    }
    bool exists(const QString& path)
    {
        // The empty path is the root, which exists even in an empty store.
        if (path.isEmpty() || find(path))
            return true;
        // A key exists also when it only has subkeys.
        const QString prefix = fold(path) + QLatin1Char('\\');
        for (const Key& k : keys)
            if (fold(k.path).startsWith(prefix))
                return true;
        return false;
    }
    // Makes missing parents first, so they stand before the key in the file: "A\B\C" in an empty
    // store appends "A", "A\B" and "A\B\C". The reference is good until the next key is added or
    // removed.
    Key& create(const QString& path)
    {
        if (Key* k = find(path))
            return *k;
        const int cut = path.lastIndexOf(QLatin1Char('\\'));
        if (cut > 0)
            create(path.left(cut));
        keys.append(Key{path, {}});
        index.insert(fold(path), keys.size() - 1);
        return keys.last();
    }
    // Lists direct subkeys in file order, each once and in its first spelling. With "A\B", "A\B\C"
    // and "A\D" stored, the children of "A" are B and D: the part after the prefix is cut at its
    // first backslash, and seen drops the second B.
    QStringList children(const QString& path)
    {
        QStringList names;
        QHash<QString, bool> seen;
        const QString prefix = path.isEmpty() ? QString() : fold(path) + QLatin1Char('\\');
        const int plen = path.isEmpty() ? 0 : path.size() + 1;
        for (const Key& k : keys) {
            const QString f = fold(k.path);
            if (!f.startsWith(prefix) || f.size() <= prefix.size())
                continue;
            const QString rest = k.path.mid(plen);
            const QString child = rest.section(QLatin1Char('\\'), 0, 0);
            if (!seen.contains(child.toLower())) {
                seen.insert(child.toLower(), true);
                names << child;
            }
        }
        return names;
    }
    void removeTree(const QString& path)
    {
        const QString f = fold(path);
        // The backslash keeps siblings apart: removing "A" must not take "AB" with it.
        const QString prefix = f + QLatin1Char('\\');
        // Runs backwards so that a removal does not shift the keys still to be looked at.
        for (int i = keys.size() - 1; i >= 0; --i) {
            const QString k = fold(keys[i].path);
            if (k == f || k.startsWith(prefix))
                keys.removeAt(i);
        }
        rebuildIndex();
    }

    QByteArray serialize() const;
    void parse(const QByteArray& bytes);
};

namespace {

// Line breaks have to be escaped because parse() splits the file into lines before it looks at
// quotes. Backslash and quote are escaped so that unquote() finds the right closing quote.
QString quote(const QString& s)
{
    QString r = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '"': r += QLatin1String("\\\""); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\t': r += QLatin1String("\\t"); break;
        default: r += c; break;
        }
    }
    r += QLatin1Char('"');
    return r;
}

// Reads a quoted string at pos; pos ends after the closing quote.
bool unquote(const QString& line, int& pos, QString& out)
{
    // On failure out and pos may have changed already, so callers drop the whole line or stop
    // there.
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar e = line.at(++pos);
            switch (e.unicode()) {
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            // Any other escaped character stands for itself, which covers the doubled backslash
            // and the escaped quote.
            default: out += e; break;
            }
        } else {
            out += c;
        }
    }
    return false;
}

// A key path as written between the brackets: as it is, or quoted and escaped
// like a value when a character would not survive the line (a line break).
QString keyLine(const QString& path)
{
    const bool plain = !path.startsWith(QLatin1Char('"')) &&
                       std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20; });
    return plain ? path : quote(path);
}

QString readKeyLine(const QString& inside)
{
    QString path;
    int pos = 0;
    // Only a path quoted from end to end is decoded; one that merely starts with a quote is taken
    // literally.
    if (inside.startsWith(QLatin1Char('"')) && unquote(inside, pos, path) && pos == inside.size())
        return path;
    return inside;
}

}  // namespace

QByteArray RegStore::Data::serialize() const
{
    QString out = QStringLiteral("; Zor settings. Written by the program; values keep their order.\n");
    for (const Key& k : keys) {
        out += QLatin1Char('\n');
        out += QLatin1Char('[') + keyLine(k.path) + QLatin1String("]\n");
        for (const RegValue& v : k.values) {
            // "@" marks the key's unnamed value; parse() leaves the name empty for it.
            out += v.name.isEmpty() ? QStringLiteral("@") : quote(v.name);
            out += QLatin1Char('=');
            switch (v.type) {
            // Padded to eight hex digits: 42 is written as dword:0000002a.
            case REG_DWORD: out += QStringLiteral("dword:%1").arg(v.dword, 8, 16, QLatin1Char('0')); break;
            case REG_SZ: out += quote(v.text); break;
            case REG_EXPAND_SZ: out += QLatin1String("expand:") + quote(v.text); break;
            case REG_MULTI_SZ: {
                QStringList parts;
                for (const QString& s : v.strings)
                    parts << quote(s);
                out += QLatin1String("multi:") + parts.join(QLatin1Char(','));
                break;
            }
            // REG_BINARY has no case of its own and is written here, the bytes 1 and 255 as
            // hex:01,ff. The cast to uchar keeps a byte above 127 from turning negative.
            default: {
                QStringList parts;
                for (char b : v.binary)
                    parts << QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0'));
                out += QLatin1String("hex:") + parts.join(QLatin1Char(','));
                break;
            }
            }
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

// Replaces the content with what the text holds. A line that does not fit the format is passed
// over rather than failing the load, and since serialize() writes only keys and values, comments
// and such lines are gone after the next write.
void RegStore::Data::parse(const QByteArray& bytes)
{
    keys.clear();
    index.clear();
    Key* current = nullptr;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString path = NormalizeKeyPath(readKeyLine(t.mid(1, t.size() - 2)));
            // The pointer into keys holds until the next header, because only create() appends
            // keys during the loop. A header with an empty path makes the values below it be
            // skipped.
            current = path.isEmpty() ? nullptr : &create(path);
            continue;
        }
        if (!current)
            continue;
        RegValue v;
        int pos = 0;
        if (t.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (!unquote(t, pos, v.name)) {
            continue;
        }
        if (pos >= t.size() || t.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        const QString rest = t.mid(pos);
        int p = 0;
        if (rest.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            v.type = REG_DWORD;
            v.dword = rest.mid(6).toUInt(&ok, 16);
            if (!ok)
                continue;
        } else if (rest.startsWith(QLatin1String("expand:"))) {
            v.type = REG_EXPAND_SZ;
            p = 7;
            if (!unquote(rest, p, v.text))
                continue;
        } else if (rest.startsWith(QLatin1String("multi:"))) {
            v.type = REG_MULTI_SZ;
            p = 6;
            QString s;
            // Reads quoted strings until one fails to parse and keeps those read before it; multi:
            // with nothing behind it is an empty list.
            while (p < rest.size() && unquote(rest, p, s)) {
                v.strings << s;
                if (p < rest.size() && rest.at(p) == QLatin1Char(','))
                    ++p;
            }
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            v.type = REG_BINARY;
            for (const QString& h : rest.mid(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
                v.binary.append(char(h.trimmed().toUInt(nullptr, 16)));
        } else {
            v.type = REG_SZ;
            if (!unquote(rest, p, v.text))
                continue;
        }
        bool replaced = false;
        for (RegValue& old : current->values) {
            // A name that occurs twice under a key ends up once: the later line wins but takes the
            // earlier one's place in the order.
            if (old.name.compare(v.name, Qt::CaseInsensitive) == 0) {
                old = v;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->values.append(v);
    }
    rebuildIndex();
}

// ---------------------------------------------------------------------------

struct RegStore::Impl
{
    RegHive hive;
    QString path;  // empty: the default path, resolved when used
    Data data;
    bool loaded = false;
    // Identity of the file the cache was read from.
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime = {0, 0};

    QString filePath() const { return path.isEmpty() ? RegStore::DefaultFilePath(hive) : path; }

    // Size and time alone could match after a quick change. A writer's rename puts another file
    // under the name, which device and inode number reveal.
    bool sameFile(const struct stat& st) const
    {
        return loaded && st.st_dev == dev && st.st_ino == ino && st.st_size == size &&
               st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec;
    }
    void remember(const struct stat& st)
    {
        dev = st.st_dev;
        ino = st.st_ino;
        size = st.st_size;
        mtime = st.st_mtim;
        loaded = true;
    }
    // Re-reads the file when it changed since the cache was filled.
    void load(bool force)
    {
        const QByteArray fp = QFile::encodeName(filePath());
        struct stat st
        {};
        // A missing file is an empty store, not an error. Size -1 matches no real file, so the
        // file is read as soon as it appears.
        if (::stat(fp.constData(), &st) != 0) {
            data = Data();
            loaded = true;
            size = -1;
            ino = 0;
            return;
        }
        if (!force && sameFile(st))
            return;
        QFile f(filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            data = Data();
            return;
        }
        data.parse(f.readAll());
        remember(st);
    }
};

RegStore::RegStore(RegHive hive) : d(std::make_unique<Impl>())
{
    d->hive = hive;
}

RegStore::~RegStore() = default;

// Both stores are made at the first call and live until the program ends, so all callers share one
// cache for each hive.
RegStore& RegStore::Hive(RegHive hive)
{
    static RegStore user(RegHive::CurrentUser);
    static RegStore machine(RegHive::LocalMachine);
    return hive == RegHive::CurrentUser ? user : machine;
}

std::unique_ptr<RegStore> RegStore::OfFile(const QString& path)
{
    // The hive given here does not choose the file, as the path does that, but it makes modify()
    // write the file with access for its owner only.
    std::unique_ptr<RegStore> store(new RegStore(RegHive::CurrentUser));
    store->SetFilePath(path);
    return store;
}

// The user's file lies below XDG_CONFIG_HOME, or ~/.config when that is unset or empty. For the
// machine the order is ZOR_MACHINE_CONFIG, then the file belonging to the prefix the program runs
// from, then the directory built in. A program in /usr/bin has the prefix /usr and so uses
// /etc/zor/machine.reg.
QString RegStore::DefaultFilePath(RegHive hive)
{
    if (hive == RegHive::CurrentUser) {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QLatin1String("/.config");
        return base + QLatin1String("/Mirexa/Zor2020/user.reg");
    }
    const QString env = qEnvironmentVariable("ZOR_MACHINE_CONFIG");
    if (!env.isEmpty())
        return env;
    // The program's directory is known only once the application object exists; before that the
    // built-in directory is the answer. The path is worked out anew at each use, so it may change
    // when the object is made.
    if (QCoreApplication::instance()) {
        const QString prefix =
            QFileInfo(QCoreApplication::applicationDirPath() + QLatin1String("/..")).canonicalFilePath();
        const QString own = MachineSettingsFileOfPrefix(prefix);
        // The prefix's file counts only if it exists. Links are resolved, so that a later rename
        // replaces the real file and not the link to it.
        if (QFileInfo::exists(own))
            return QFileInfo(own).canonicalFilePath();
    }
    return QStringLiteral(ZOR_INSTALL_DATADIR) + QLatin1String("/machine.reg");
}

QString RegStore::FilePath() const
{
    return d->filePath();
}

// Drops the cache as well, so that the next access reads the new file even if it resembles the old
// one. An empty path goes back to the hive's default.
void RegStore::SetFilePath(const QString& path)
{
    d->path = path;
    d->loaded = false;
    d->data = Data();
}

namespace {

// A settings file nobody may write (an administrator's read-only machine-wide file) is refused even where
// the process could replace it.
bool refusesWrites(const QFileInfo& info)
{
    constexpr QFileDevice::Permissions kWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !(info.permissions() & kWrite);
}

}  // namespace

void RegStore::refresh()
{
    d->load(false);
}

// Runs f on freshly read data and writes the result only if f returns ERROR_SUCCESS. f must decide
// on failure before it changes anything: after an error the data stays in the cache as f left it,
// and nothing is written.
template <class F> long RegStore::modify(F&& f)
{
    const QString file = d->filePath();
    const QFileInfo info(file);
    if (refusesWrites(info))
        return ERROR_ACCESS_DENIED;
    QDir().mkpath(info.absolutePath());
    // The lock file lives only while a writer holds it (nothing is left beside the settings, in /etc
    // neither): a lock taken on a file its holder removed meanwhile guards nothing, so take it anew.
    const QByteArray lockName = QFile::encodeName(file + QLatin1String(".lock"));
    int lockFd = -1;
    for (;;) {
        lockFd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd < 0)
            return ERROR_ACCESS_DENIED;
        struct stat held
        {};
        struct stat named
        {};
        // Waits until the current holder lets go, however long that takes.
        if (::flock(lockFd, LOCK_EX) != 0 || ::fstat(lockFd, &held) != 0) {
            ::close(lockFd);
            return ERROR_ACCESS_DENIED;
        }
        const bool namedOk = ::stat(lockName.constData(), &named) == 0;
        // The name still leads to the file that is locked, so the lock counts for whoever opens
        // that name next.
        if (namedOk && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            break;
        // errno still belongs to stat() here, so it has to be looked at before close() can
        // overwrite it. Only a lock file that was replaced or removed is worth another round.
        const bool gone = namedOk || errno == ENOENT;
        ::close(lockFd);
        if (!gone)
            return ERROR_ACCESS_DENIED;
    }
    // Forced, because the change must build on what the last writer left, even if size and time of
    // the file look unchanged.
    d->load(true);
    long rc = f(d->data);
    if (rc == ERROR_SUCCESS) {
        // Lies in the same directory, as rename() works only within one file system; the process
        // id keeps the names of two processes apart.
        const QString tmp = file + QStringLiteral(".tmp%1").arg(::getpid());
        QFile out(tmp);
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The per-user store may hold keys (the network key): readable by its owner only.
        if (ok && d->hive == RegHive::CurrentUser)
            out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (ok) {
            const QByteArray bytes = d->data.serialize();
            ok = out.write(bytes) == bytes.size();
            out.close();
        }
        // The rename swaps the file in one step, so a reader without the lock opens either the old
        // file or the new one, not one half written.
        if (ok)
            ok = ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData()) == 0;
        if (!ok) {
            QFile::remove(tmp);
            rc = ERROR_ACCESS_DENIED;
            // The cache holds a change that did not reach the file; this makes the next access
            // read the file again.
            d->loaded = false;
        } else {
            struct stat st
            {};
            // Takes over the new file's identity, so that the next read does not parse what was
            // just written.
            if (::stat(QFile::encodeName(file).constData(), &st) == 0)
                d->remember(st);
        }
    }
    // Removed while still held: a writer waiting on it finds it gone and makes a new one.
    ::unlink(lockName.constData());
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return rc;
}

bool RegStore::KeyExists(const QString& path)
{
    refresh();
    return d->data.exists(NormalizeKeyPath(path));
}

long RegStore::CreateKey(const QString& path)
{
    const QString p = NormalizeKeyPath(path);
    // The root needs no entry, so asking for it succeeds without a write.
    if (p.isEmpty())
        return ERROR_SUCCESS;
    refresh();
    if (d->data.find(p))
        return ERROR_SUCCESS;
    return modify([&p](Data& data) {
        data.create(p);
        return ERROR_SUCCESS;
    });
}

// The root cannot be deleted. Without withSubkeys a key that has subkeys is refused and stays
// whole; with it the entire branch goes.
long RegStore::DeleteKey(const QString& path, bool withSubkeys)
{
    const QString p = NormalizeKeyPath(path);
    if (p.isEmpty())
        return ERROR_ACCESS_DENIED;
    // A key that is not there is not deleted under a lock (a list written anew deletes its old key
    // first, at every exit); a file nobody may write still refuses, as modify does.
    refresh();
    if (!d->data.exists(p) && !refusesWrites(QFileInfo(d->filePath())))
        return ERROR_FILE_NOT_FOUND;
    return modify([&](Data& data) -> long {
        // Asked again under the lock, since another process may have deleted the key after the
        // check above.
        if (!data.exists(p))
            return ERROR_FILE_NOT_FOUND;
        if (!withSubkeys && !data.children(p).isEmpty())
            return ERROR_ACCESS_DENIED;
        data.removeTree(p);
        return ERROR_SUCCESS;
    });
}

void RegStore::noteRead(const QString& path, const QString* name, long result, const QList<RegValue>& values)
{
    // Only a hive's store: a store of its own over a file is not asked again by the hive.
    if (this == &Hive(d->hive))
        SettingsReads::Note(d->hive, path, name, result, values);
}

// A missing key and a missing value give the same error and leave value untouched. The outcome is
// noted either way, so a failed read is recorded too.
long RegStore::QueryValue(const QString& path, const QString& name, RegValue& value)
{
    refresh();
    const QString p = NormalizeKeyPath(path);
    Data::Key* k = d->data.find(p);
    if (k) {
        for (const RegValue& v : k->values) {
            if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
                value = v;
                noteRead(p, &name, ERROR_SUCCESS, {v});
                return ERROR_SUCCESS;
            }
        }
    }
    noteRead(p, &name, ERROR_FILE_NOT_FOUND, {});
    return ERROR_FILE_NOT_FOUND;
}

namespace {

// Compares only the field that belongs to the type. A type without a case counts as different, so
// such a value is written each time.
bool sameValue(const RegValue& a, const RegValue& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case REG_DWORD: return a.dword == b.dword;
    case REG_SZ:
    case REG_EXPAND_SZ: return a.text == b.text;
    case REG_MULTI_SZ: return a.strings == b.strings;
    case REG_BINARY: return a.binary == b.binary;
    default: return false;
    }
}

}  // namespace

// Expects a normalized path. True when the key has its own entry and each value is stored with the
// same type and content; names differing only in case count as the same, and an empty list is held
// by any existing key.
bool RegStore::holds(const QString& path, const QList<RegValue>& values)
{
    refresh();
    const Data::Key* k = d->data.find(path);
    if (!k)
        return false;
    for (const RegValue& value : values) {
        const auto stored = std::find_if(k->values.cbegin(), k->values.cend(), [&value](const RegValue& v) {
            return v.name.compare(value.name, Qt::CaseInsensitive) == 0;
        });
        if (stored == k->values.cend() || !sameValue(*stored, value))
            return false;
    }
    // A file nobody may write still refuses the write, as modify does.
    return !refusesWrites(QFileInfo(d->filePath()));
}

long RegStore::SetValue(const QString& path, const RegValue& value)
{
    return SetValues(path, {value});
}

long RegStore::SetValues(const QString& path, const QList<RegValue>& values)
{
    return setValues(path, values, false);
}

long RegStore::WriteValues(const QString& path, const QList<RegValue>& values)
{
    return setValues(path, values, true);
}

// Stores the values in one modify(), so other processes see all of them or none. makeKey decides
// what happens to a missing key: WriteValues() creates it with its parents, SetValues() gets
// ERROR_FILE_NOT_FOUND.
long RegStore::setValues(const QString& path, const QList<RegValue>& values, bool makeKey)
{
    const QString p = NormalizeKeyPath(path);
    // What the file holds already is not written again: no lock, no rewrite.
    if (holds(p, values))
        return ERROR_SUCCESS;
    return modify([&](Data& data) -> long {
        if (!makeKey && !data.exists(p))
            return ERROR_FILE_NOT_FOUND;
        Data::Key& k = data.create(p);
        for (const RegValue& value : values) {
            bool replaced = false;
            for (RegValue& v : k.values) {
                if (v.name.compare(value.name, Qt::CaseInsensitive) == 0) {
                    // An existing value keeps its place and the spelling of its name; only type
                    // and content change.
                    const QString keepName = v.name;
                    v = value;
                    v.name = keepName;
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                k.values.append(value);
        }
        return ERROR_SUCCESS;
    });
}

// Goes straight to modify(), so the lock is taken even if there is nothing to delete; in that case
// the error keeps the file from being rewritten.
long RegStore::DeleteValue(const QString& path, const QString& name)
{
    const QString p = NormalizeKeyPath(path);
    return modify([&](Data& data) -> long {
        Data::Key* k = data.find(p);
        if (!k)
            return ERROR_FILE_NOT_FOUND;
        for (int i = 0; i < k->values.size(); ++i) {
            if (k->values[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                k->values.removeAt(i);
                return ERROR_SUCCESS;
            }
        }
        return ERROR_FILE_NOT_FOUND;
    });
}

long RegStore::EnumSubKeys(const QString& path, QStringList& names)
{
    refresh();
    const QString p = NormalizeKeyPath(path);
    // names is left alone when the key is missing; a key without subkeys succeeds with an empty
    // list.
    if (!d->data.exists(p))
        return ERROR_FILE_NOT_FOUND;
    names = d->data.children(p);
    return ERROR_SUCCESS;
}

long RegStore::EnumValues(const QString& path, QList<RegValue>& values)
{
    refresh();
    const QString p = NormalizeKeyPath(path);
    if (!d->data.exists(p)) {
        // A null name notes a read of the key's whole list of values, where QueryValue() passes
        // the one it looked for.
        noteRead(p, nullptr, ERROR_FILE_NOT_FOUND, {});
        return ERROR_FILE_NOT_FOUND;
    }
    Data::Key* k = d->data.find(p);
    // A key that exists only through its subkeys has no entry of its own and yields an empty list
    // with success.
    values = k ? k->values : QList<RegValue>();
    noteRead(p, nullptr, ERROR_SUCCESS, values);
    return ERROR_SUCCESS;
}

}  // namespace zor
