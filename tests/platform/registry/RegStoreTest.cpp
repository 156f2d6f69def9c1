/*
 * Tests the settings store, a registry-like tree of keys and typed values kept in one text file.
 * The fixture points the current user's hive at a scratch file; several tests write through the
 * store, then set an empty path and the real one again to read the content back from disk. Others
 * look at the file from outside: its permissions, its inode, the lock file beside it and how often
 * it was replaced. The hive object is shared within the process, so the fixture resets the
 * settings before and after each test.
 */
#include "registry/RegStore.h"
#include "runtime/SystemErrors.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <memory>

using namespace zor;

namespace {

// Gives each test a store without a file: the file of an earlier test is removed before the hive
// is pointed at its path. The settings are reset again afterwards because the hive outlives the
// fixture and would otherwise keep pointing at the scratch file.
class RegStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::TempRoot() + QStringLiteral("/store/test.reg");
        QFile::remove(path);
        store().SetFilePath(path);
    }
    void TearDown() override { zortest::ResetSettings(); }
    static RegStore& store() { return RegStore::Hive(RegHive::CurrentUser); }
    QString path;
};

// Gives the names in the order the store lists them, which the tests compare with the order of
// writing.
QStringList valueNames(const QString& key)
{
    QList<RegValue> values;
    RegStore::Hive(RegHive::CurrentUser).EnumValues(key, values);
    QStringList names;
    for (const RegValue& v : values)
        names << v.name;
    return names;
}

// What the store did to its folder since the last look: locks taken (each makes the lock file)
// and times the settings file was replaced.
class FolderWatch
{
public:
    // Watches the folder and not the file: a replaced file is a new inode, and a watch on the old
    // one would not see its successor. The folder is made first because inotify can only watch a
    // path that exists. Reads do not block, so Take can empty the queue and return.
    explicit FolderWatch(const QString& file) : m_name(QFileInfo(file).fileName())
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                            IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    struct Seen
    {
        int locks = 0;
        int rewrites = 0;
    };
    // Empties the event queue and counts what it held, so each call reports just what happened
    // since the one before. Call it directly after the write to be measured.
    Seen Take()
    {
        Seen seen;
        // The buffer is read as inotify_event structures below, so it needs their alignment.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // Once the queue is empty the non-blocking read returns -1, which is the normal way
            // out of the loop.
            if (n <= 0)
                return seen;
            // One read can deliver several events, each a fixed head followed by a name of its own
            // length.
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = e->len ? QFile::decodeName(e->name) : QString();
                // The lock shows as a newly created file, the rewrite as a file moved onto the
                // settings file's name. Writing into the existing file would count as neither.
                if ((e->mask & IN_CREATE) && name == m_name + QStringLiteral(".lock"))
                    ++seen.locks;
                if ((e->mask & IN_MOVED_TO) && name == m_name)
                    ++seen.rewrites;
                // The length includes the zero bytes that pad the name, so this step lands on the
                // next event's head.
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    QString m_name;
    int m_fd = -1;
};

}  // namespace

TEST_F(RegStoreTest, TypedValuesSurviveAReloadInWrittenOrder)
{
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Settings");
    ASSERT_EQ(store().CreateKey(key), ERROR_SUCCESS);
    // Quotes, a line break and a final backslash are the characters that a quoted, line-based
    // format must escape to read them back.
    ASSERT_EQ(store().SetValue(key, RegValue::String("Zeta", "Text mit \"Anführung\"\nund Zeile\\")), 0);
    ASSERT_EQ(store().SetValue(key, RegValue::Dword("Alpha", 0xFFFFFFFEu)), 0);
    ASSERT_EQ(store().SetValue(key, RegValue::String("Pfad", "%HOME%/x", REG_EXPAND_SZ)), 0);
    // The comma inside an entry and the empty last entry would get lost if the list were stored as
    // plain text joined by commas.
    ASSERT_EQ(store().SetValue(key, RegValue::Multi("Liste", {"eins", "zwei,drei", ""})), 0);
    // The length is given because the data starts with a zero byte, at which a C string would end.
    ASSERT_EQ(store().SetValue(key, RegValue::Binary("Blob", QByteArray("\x00\x01\xff", 3))), 0);
    ASSERT_EQ(store().SetValue(key, RegValue::String("", "unbenannt")), 0);
    // Overwriting keeps the first position.
    ASSERT_EQ(store().SetValue(key, RegValue::Dword("zeta", 7)), 0);

    // A fresh reader (another instance) sees the same content and order.
    store().SetFilePath(QString());
    store().SetFilePath(path);
    EXPECT_EQ(valueNames(key), (QStringList{"Zeta", "Alpha", "Pfad", "Liste", "Blob", ""}));
    RegValue v;
    ASSERT_EQ(store().QueryValue(key, "ZETA", v), 0);
    EXPECT_EQ(v.type, REG_DWORD);
    EXPECT_EQ(v.dword, 7u);
    ASSERT_EQ(store().QueryValue(key.toUpper(), "alpha", v), 0);
    EXPECT_EQ(v.dword, 0xFFFFFFFEu);
    ASSERT_EQ(store().QueryValue(key, "Pfad", v), 0);
    EXPECT_EQ(v.type, REG_EXPAND_SZ);
    EXPECT_EQ(v.text, QStringLiteral("%HOME%/x"));
    ASSERT_EQ(store().QueryValue(key, "Liste", v), 0);
    EXPECT_EQ(v.strings, (QStringList{"eins", "zwei,drei", ""}));
    ASSERT_EQ(store().QueryValue(key, "Blob", v), 0);
    EXPECT_EQ(v.binary, QByteArray("\x00\x01\xff", 3));
    ASSERT_EQ(store().QueryValue(key, "", v), 0);
    EXPECT_EQ(v.text, QStringLiteral("unbenannt"));
    EXPECT_EQ(store().QueryValue(key, "fehlt", v), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegStoreTest, KeyNamesWithAnyCharacterSurviveAReload)
{
    // Line breaks, quotes, brackets and blanks at the edges could each be mistaken for part of the
    // file's own syntax, where a key stands in brackets on a line of its own.
    const QString keys[] = {
        "Zor\\Zeile\nzwei", "Zor\\Wagen\rRücklauf", "Zor\\Tab\tulator", "Zor\\\"Anführung\"",
        "Zor\\[Klammer]",   "Zor\\ Leer zeichen ",  "Zor\\Normal",
    };
    for (const QString& key : keys) {
        ASSERT_EQ(store().CreateKey(key), 0) << key.toStdString();
        // The value holds its own key's name, so a value that came back under another key would be
        // noticed.
        ASSERT_EQ(store().SetValue(key, RegValue::String("Name\nmit Zeile", key)), 0) << key.toStdString();
    }
    store().SetFilePath(QString());
    store().SetFilePath(path);
    for (const QString& key : keys) {
        RegValue v;
        ASSERT_EQ(store().QueryValue(key, "Name\nmit Zeile", v), 0) << key.toStdString();
        EXPECT_EQ(v.text, key);
    }
    QStringList subs;
    ASSERT_EQ(store().EnumSubKeys("Zor", subs), 0);
    // As many subkeys as were written: none was split in two at a special character or merged with
    // another.
    EXPECT_EQ(subs.size(), std::size(keys));
    // A plain key is written as before.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\n[Zor\\Normal]\n"));
}

TEST_F(RegStoreTest, UserFileIsPrivate)
{
    // Making a key is enough to write the file, so its permissions can be looked at without
    // storing a value.
    ASSERT_EQ(store().CreateKey("K"), 0);
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(RegStoreTest, KeysAndSubkeys)
{
    EXPECT_FALSE(store().KeyExists("A\\B"));
    // SetValue does not make a missing key; WriteValues does.
    EXPECT_EQ(store().SetValue("A\\B", RegValue::Dword("x", 1)), ERROR_FILE_NOT_FOUND);
    // Makes A and A\B on the way, which the checks below rely on.
    ASSERT_EQ(store().CreateKey("A\\B\\C"), 0);
    ASSERT_EQ(store().CreateKey("A\\D"), 0);
    EXPECT_TRUE(store().KeyExists("a\\b"));
    QStringList subs;
    ASSERT_EQ(store().EnumSubKeys("A", subs), 0);
    // Just the direct children are listed: C lies below B and is absent.
    EXPECT_EQ(subs, (QStringList{"B", "D"}));
    EXPECT_EQ(store().DeleteKey("A\\B", false), ERROR_ACCESS_DENIED);  // has a subkey
    // With true the subkeys go too, while the neighbour A\D stays.
    EXPECT_EQ(store().DeleteKey("A\\B", true), 0);
    EXPECT_FALSE(store().KeyExists("A\\B\\C"));
    EXPECT_EQ(store().DeleteKey("A\\B", true), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(store().KeyExists("A\\D"));
}

TEST_F(RegStoreTest, DamagedLinesAreSkippedNotFatal)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three of these entries are unusable: a line without a name, a number that is not
    // hexadecimal, and one whose closing quote comes after the equals sign, so that no value
    // follows. The entry s comes after them and must still be read.
    f.write("[K]\n\"ok\"=dword:0000000a\ngarbage line\n\"bad\"=dword:zz\n\"open=\"\n\"s\"=\"fine\"\n");
    f.close();
    store().SetFilePath(path);
    EXPECT_EQ(valueNames("K"), (QStringList{"ok", "s"}));
}

TEST(ExpandEnvironmentStrings, KnownAndUnknownNames)
{
    qputenv("ZOR_TEST_VAR", "/opt/zor");
    EXPECT_EQ(ExpandEnvironmentStrings("%ZOR_TEST_VAR%/lists"), QStringLiteral("/opt/zor/lists"));
    // The first percent sign and the next one enclose " von ", which is no variable. The first
    // must then stay as text and the second still be free to open %ZOR_TEST_VAR%; taking the two
    // as a finished pair would leave the variable unexpanded.
    EXPECT_EQ(ExpandEnvironmentStrings("100% von %ZOR_TEST_VAR%"), QStringLiteral("100% von /opt/zor"));
    // A name that is not set stays as written, percent signs included, and does not turn into an
    // empty text.
    EXPECT_EQ(ExpandEnvironmentStrings("%ZOR_NOT_SET_X%"), QStringLiteral("%ZOR_NOT_SET_X%"));
}

// Each child writes its own 500 values into one shared file.
ZOR_TEST_CHILD(regwriter)
{
    // Runs in a process of its own, so this hive is not the parent's. The arguments are the file's
    // path and the writer's letter, which becomes the prefix of its value names: a_0 to a_499. The
    // exit codes 2 and 3 tell a failed key from a failed value.
    RegStore& s = RegStore::Hive(RegHive::CurrentUser);
    s.SetFilePath(args.at(0));
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Load");
    if (s.CreateKey(key) != 0)
        return 2;
    for (int i = 0; i < 500; ++i) {
        if (s.SetValue(key, RegValue::Dword(QStringLiteral("%1_%2").arg(args.at(1), QString::number(i)), quint32(i))) !=
            0)
            return 3;
    }
    return 0;
}

TEST_F(RegStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    // Both children are started before either is waited for; starting the second after the first
    // Wait would make them write one after the other.
    auto a = std::make_unique<zortest::ChildProcess>("regwriter", QStringList{path, "a"});
    auto b = std::make_unique<zortest::ChildProcess>("regwriter", QStringList{path, "b"});
    EXPECT_EQ(a->Wait(), 0) << a->Output().toStdString();
    EXPECT_EQ(b->Wait(), 0) << b->Output().toStdString();
    // The store here was pointed at the path before the children wrote anything, so it has to
    // notice what other processes have put into the file since.
    const QStringList names = valueNames("Software\\Mirexa\\Zor2020\\Load");
    EXPECT_EQ(names.size(), 1000);
    for (const char* who : {"a", "b"}) {
        int last = -1;
        for (const QString& n : names) {
            // The two writers' values may be mixed in any way. Taken by prefix, the numbers after
            // "a_" or "b_" must run from 0 to 499 without a gap, so neither writer has overwritten
            // the other's work.
            if (!n.startsWith(QLatin1String(who)))
                continue;
            const int i = n.mid(2).toInt();
            EXPECT_EQ(i, last + 1) << "each writer's values keep their order";
            last = i;
        }
        EXPECT_EQ(last, 499);
    }
    // The writers took turns on a lock file that went with the last of them.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.reg"});
}

// Every write, done or refused by what the file holds, leaves the settings file alone in its folder:
// no lock file stays behind (in /etc it would keep the package manager from removing the folder).
TEST_F(RegStoreTest, NoWriteLeavesALockFileBeside)
{
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Lock");
    // The writes build on each other, so their order matters: a value is deleted once with success
    // and then again as missing, and the key goes last.
    const struct
    {
        const char* name;
        std::function<long()> write;
        long result;
    } writes[] = {
        {"create", [&] { return store().CreateKey(key); }, ERROR_SUCCESS},
        {"set", [&] { return store().SetValue(key, RegValue::String("a", "1")); }, ERROR_SUCCESS},
        {"set two",
         [&] {
             return store().SetValues(key, {RegValue::Dword("n", 1), RegValue::String("a", "2")});
         },
         ERROR_SUCCESS},
        {"delete value", [&] { return store().DeleteValue(key, "a"); }, ERROR_SUCCESS},
        {"delete a missing value", [&] { return store().DeleteValue(key, "a"); }, ERROR_FILE_NOT_FOUND},
        {"set below a missing key", [&] { return store().SetValue(key + "\\X", RegValue::Dword("n", 1)); },
         ERROR_FILE_NOT_FOUND},
        {"delete key", [&] { return store().DeleteKey(key, true); }, ERROR_SUCCESS},
    };
    for (const auto& w : writes) {
        EXPECT_EQ(w.write(), w.result) << w.name;
        // Hidden files are listed as well, so a lock file would be found even with a leading dot
        // in its name.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.reg"})
            << w.name;
    }
}

TEST_F(RegStoreTest, AFileWithoutWritePermissionRefusesEveryWrite)
{
    // A machine-wide file an administrator made read-only: refused even for a
    // process that could replace it, and still readable.
    ASSERT_EQ(store().CreateKey("Software\\Mirexa\\Zor2020\\WO"), ERROR_SUCCESS);
    ASSERT_EQ(store().SetValue("Software\\Mirexa\\Zor2020\\WO", RegValue::String("a", "1")), ERROR_SUCCESS);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The refusal comes before any look at the content: deleting the missing key Y gives
    // ERROR_ACCESS_DENIED and not ERROR_FILE_NOT_FOUND.
    const struct
    {
        const char* name;
        std::function<long()> write;
    } writes[] = {
        {"create", [] { return store().CreateKey("Software\\Mirexa\\Zor2020\\WO\\X"); }},
        {"set", [] { return store().SetValue("Software\\Mirexa\\Zor2020\\WO", RegValue::String("a", "2")); }},
        {"delete value", [] { return store().DeleteValue("Software\\Mirexa\\Zor2020\\WO", "a"); }},
        {"delete key", [] { return store().DeleteKey("Software\\Mirexa\\Zor2020\\WO", true); }},
        {"delete a missing key", [] { return store().DeleteKey("Software\\Mirexa\\Zor2020\\WO\\Y", true); }},
        {"write into a missing key",
         [] { return store().WriteValues("Software\\Mirexa\\Zor2020\\WO\\Z", {RegValue::Dword("n", 1)}); }},
    };
    for (const auto& w : writes)
        EXPECT_EQ(w.write(), ERROR_ACCESS_DENIED) << w.name;
    EXPECT_FALSE(store().KeyExists("Software\\Mirexa\\Zor2020\\WO\\Z"));
    RegValue v;
    ASSERT_EQ(store().QueryValue("Software\\Mirexa\\Zor2020\\WO", "a", v), ERROR_SUCCESS);
    EXPECT_EQ(v.text, QStringLiteral("1"));
    // With the write permission back the same store accepts the value, so a refusal is not
    // remembered.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(store().SetValue("Software\\Mirexa\\Zor2020\\WO", RegValue::String("a", "2")), ERROR_SUCCESS);
}

// A value written as it is stored already leaves the file as it was (no rewrite,
// the same file); a changed one, a new one or several values at once are one
// rewrite; a file nobody may write still refuses even an unchanged value.
TEST_F(RegStoreTest, WritingWhatIsStoredLeavesTheFileAlone)
{
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Same");
    ASSERT_EQ(store().CreateKey(key), ERROR_SUCCESS);
    ASSERT_EQ(store().SetValues(key, {RegValue::Dword("n", 3), RegValue::String("s", "Text"),
                                      RegValue::Multi("m", {"a", "b"}), RegValue::Binary("b", "\x01\x02")}),
              ERROR_SUCCESS);
    // The store replaces its file by a new one. The new file exists beside the old one before it
    // takes over the name, so the two differ in inode number, and an equal number before and after
    // means that nothing was rewritten. The result -1 stands for a file that could not be
    // examined.
    const auto inode = [this] {
        struct stat st
        {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    // The cases run on one file and build on each other: n is 3 at first and 4 after the fourth,
    // so the last case finds n unchanged and rewrites just because of neu. The capital N names the
    // same value as n. The same text under another type counts as a change.
    const struct
    {
        const char* what;
        QList<RegValue> values;
        bool rewrites;
    } cases[] = {
        {"the same number", {RegValue::Dword("N", 3)}, false},
        {"the same text", {RegValue::String("s", "Text")}, false},
        {"the same list and bytes", {RegValue::Multi("m", {"a", "b"}), RegValue::Binary("b", "\x01\x02")}, false},
        {"another number", {RegValue::Dword("n", 4)}, true},
        {"the text as another type", {RegValue::String("s", "Text", REG_EXPAND_SZ)}, true},
        {"one the same, one new", {RegValue::Dword("n", 4), RegValue::String("neu", "x")}, true},
    };
    for (const auto& c : cases) {
        const qint64 before = inode();
        ASSERT_EQ(store().SetValues(key, c.values), ERROR_SUCCESS) << c.what;
        EXPECT_EQ(inode() != before, c.rewrites) << c.what;
        // A fresh reader sees every value as written.
        store().SetFilePath(QString());
        store().SetFilePath(path);
        for (const RegValue& v : c.values) {
            RegValue stored;
            ASSERT_EQ(store().QueryValue(key, v.name, stored), ERROR_SUCCESS) << c.what;
            EXPECT_EQ(stored.type, v.type) << c.what;
            EXPECT_EQ(stored.dword, v.dword) << c.what;
            EXPECT_EQ(stored.text, v.text) << c.what;
        }
    }
    // Overwritten values have kept their places, and the new one stands at the end.
    EXPECT_EQ(valueNames(key), (QStringList{"n", "s", "m", "b", "neu"}));

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // The number 4 is what is stored already, so there would be nothing to write; the missing
    // permission is reported all the same.
    EXPECT_EQ(store().SetValue(key, RegValue::Dword("n", 4)), ERROR_ACCESS_DENIED);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each write takes the lock once and replaces the file at most once: a value written into a key
// that is not there yet makes the key (and its parents) in the same rewrite; what changes nothing
// (a value as stored, a missing key deleted, a value set below a missing key) rewrites nothing, and
// only what is refused under the lock takes it at all.
TEST_F(RegStoreTest, EachWriteLocksAndRewritesAtMostOnce)
{
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\Once");
    FolderWatch watch(path);
    // The cases run in this order on one tree: the first makes the key Once and A below it in a
    // single rewrite, and the last deletes A again. Setting a value below the missing B is refused
    // under the lock, hence one lock and no rewrite; deleting B is refused without a lock.
    const struct
    {
        const char* what;
        std::function<long()> write;
        long result;
        int locks;
        int rewrites;
    } cases[] = {
        {"a value into a missing key and parent",
         [&] { return store().WriteValues(key + "\\A", {RegValue::Dword("n", 1)}); }, ERROR_SUCCESS, 1, 1},
        {"the same value again", [&] { return store().WriteValues(key + "\\A", {RegValue::Dword("n", 1)}); },
         ERROR_SUCCESS, 0, 0},
        {"two values into an existing key",
         [&] {
             return store().WriteValues(key + "\\A", {RegValue::Dword("n", 2), RegValue::String("s", "x")});
         },
         ERROR_SUCCESS, 1, 1},
        {"a value set below a missing key", [&] { return store().SetValue(key + "\\B", RegValue::Dword("n", 1)); },
         ERROR_FILE_NOT_FOUND, 1, 0},
        {"a missing key deleted", [&] { return store().DeleteKey(key + "\\B", true); }, ERROR_FILE_NOT_FOUND, 0, 0},
        {"a missing subkey of a missing key deleted", [&] { return store().DeleteKey(key + "\\B\\C", true); },
         ERROR_FILE_NOT_FOUND, 0, 0},
        {"an existing key deleted", [&] { return store().DeleteKey(key + "\\A", true); }, ERROR_SUCCESS, 1, 1},
    };
    // Drops whatever happened before the first case, so its counts start at zero.
    watch.Take();
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), c.result) << c.what;
        const FolderWatch::Seen seen = watch.Take();
        EXPECT_EQ(seen.locks, c.locks) << c.what;
        EXPECT_EQ(seen.rewrites, c.rewrites) << c.what;
    }
    // The parent made along with A stays when A is deleted, and the refused write has not left an
    // empty B behind.
    EXPECT_TRUE(store().KeyExists(key));
    EXPECT_FALSE(store().KeyExists(key + "\\A"));
    EXPECT_FALSE(store().KeyExists(key + "\\B"));
}

// The value written into a new key is there for a fresh reader, its parents made with it.
TEST_F(RegStoreTest, WriteValuesMakesTheKeyAFreshReaderSees)
{
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\New\\Deep");
    // Neither Deep nor its parent New exists yet, and no CreateKey comes first: this one call has
    // to make both.
    ASSERT_EQ(store().WriteValues(key, {RegValue::String("a", "1"), RegValue::Dword("b", 2)}), ERROR_SUCCESS);
    store().SetFilePath(QString());
    store().SetFilePath(path);
    EXPECT_TRUE(store().KeyExists("Software\\Mirexa\\Zor2020\\New"));
    EXPECT_EQ(valueNames(key), (QStringList{"a", "b"}));
}
