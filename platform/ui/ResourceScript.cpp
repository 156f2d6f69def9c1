/*
 * Reads Win32 resource scripts into templates for dialogs, menus, tool bars and accelerators and
 * into paths of bitmaps and icons. Lexer cuts the text into tokens, and ResourceParser turns them
 * into entries of a ResourceScript. #define lines go separately through CollectDefines and must be
 * in before resource names are read, since these resolve to numbers. A script is parsed at once or
 * waits as raw text with an index of its heads; looking up a resource then parses the scripts that
 * name it. Errors gather in one list, and a script's first syntax error ends its reading.
 */
#include "ui/ResourceScript.h"

#include "ui/CommandIds.h"
#include "ui/WindowStyles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <optional>
#include <utility>

namespace zor {

// Gives names and numbers one spelling for storing and looking up: "0101" and "101" both give
// "101", "idr_main" gives "IDR_MAIN". Names are not resolved through the #defines here, so a
// resource whose name has a #define is found by its number.
QString ResourceKey(const QString& nameOrNumber)
{
    bool ok = false;
    const int n = nameOrNumber.toInt(&ok);
    return ok ? QString::number(n) : nameOrNumber.toUpper();
}

const DialogItemTemplate* DialogTemplate::FindItem(int id) const
{
    for (const DialogItemTemplate& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

namespace {

// The default is an End token, which Run puts last in its list. A Number carries its value in
// number and leaves text empty; line is where the token starts and goes into error messages.
struct Token
{
    enum Kind { End, Word, Number, String, Punct } kind = End;
    QString text;  // word, unescaped string, punctuation character
    qint64 number = 0;
    int line = 0;
};

// Splits a script into tokens. Preprocessor lines ("#...") are left out; the
// caller reads #define lines itself.
class Lexer
{
public:
    // Heads keeps what the statements' heads are read from: inside BEGIN ... END blocks only the
    // blocks' own BEGIN and END are kept (strings and comments there still end where they end), so
    // a script waiting for its first lookup is indexed without a token of its bodies.
    enum class Keep { All, Heads };

    // Keeps a reference to the text and a pointer into it, so the text must outlive the lexer and
    // stay unchanged.
    explicit Lexer(const QString& text, Keep keep = Keep::All)
        : m_text(text), m_data(text.constData()), m_size(text.size()), m_keep(keep)
    {}

    // Returns the tokens with End as the last one. On failure error is set, starting with the line
    // number, and the list is empty, without even the End token.
    QList<Token> Run(QString& error)
    {
        QList<Token> out;
        // A script has about one token in nine characters; its bodies' tokens are left out for heads.
        out.reserve(m_keep == Keep::All ? m_size / 8 : 64);
        while (true) {
            skipSpaceAndComments();
            // Inside a block this moves to the next BEGIN, END or brace, which the code below
            // reads as a normal token and counts. The outer END brings the depth back to 0, and
            // full reading resumes.
            if (m_keep == Keep::Heads && m_depth > 0 && !skipBlockTokens(error))
                return {};
            if (m_pos >= m_size)
                break;
            const QChar c = m_data[m_pos];
            if (c == u'#') {
                skipLine();
                continue;
            }
            Token t;
            t.line = m_line;
            if (c == u'"') {
                t.kind = Token::String;
                if (!readString(&t.text)) {
                    error = unterminated(t.line);
                    return {};
                }
            } else if (c.isDigit()) {
                t.kind = Token::Number;
                // Letters are taken along with the digits: "0x10L" is read whole, loses its L and
                // gives 16, while "12abc" is a bad number rather than a number and a word. A minus
                // sign is a token of its own that the parser applies.
                const qsizetype start = m_pos;
                skipWordCharacters(false);
                QString n = m_text.mid(start, m_pos - start);
                if (n.endsWith(u'L') || n.endsWith(u'l'))
                    n.chop(1);
                bool ok = false;
                t.number = n.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? n.mid(2).toLongLong(&ok, 16)
                                                                                  : n.toLongLong(&ok, 10);
                if (!ok) {
                    error = QStringLiteral("%1: bad number \"%2\"").arg(QString::number(t.line), n);
                    return {};
                }
            } else if (c.isLetter() || c == u'_') {
                t.kind = Token::Word;
                const qsizetype start = m_pos;
                skipWordCharacters(true);
                const QStringView word(m_data + start, m_pos - start);
                if (m_keep == Keep::Heads)
                    countBlock(isKeyword(word, "BEGIN"), isKeyword(word, "END"));
                t.text = word.toString();
            } else {
                t.kind = Token::Punct;
                ++m_pos;
                if (m_keep == Keep::Heads)
                    countBlock(c == u'{', c == u'}');
                t.text = c;
            }
            out.append(std::move(t));
        }
        Token end;
        end.line = m_line;
        out << end;
        return out;
    }

private:
    template <qsizetype N> static bool isKeyword(QStringView word, const char (&keyword)[N])
    {
        return word.size() == N - 1 && word.compare(QLatin1String(keyword, N - 1), Qt::CaseInsensitive) == 0;
    }

    static QString unterminated(int line) { return QStringLiteral("%1: unterminated string").arg(line); }

    void countBlock(bool begin, bool end)
    {
        if (begin)
            ++m_depth;
        else if (end && m_depth > 0)
            --m_depth;
    }

    // Past the tokens inside a block, read as the tokens are but not kept, up to the next BEGIN,
    // END, "{" or "}" (left to be read) or the end; false with the error of a string left open.
    bool skipBlockTokens(QString& error)
    {
        // Numbers are passed over unchecked, so a bad number in a body goes unnoticed until the
        // script is parsed in full. Strings still have to be read to their end: a quoted "END"
        // must not close the block.
        while (true) {
            skipSpaceAndComments();
            if (m_pos >= m_size)
                return true;
            const QChar c = m_data[m_pos];
            if (c == u'#') {
                skipLine();
            } else if (c == u'"') {
                const int line = m_line;
                if (!readString(nullptr)) {
                    error = unterminated(line);
                    return false;
                }
            } else if (c.isDigit()) {
                skipWordCharacters(false);
            } else if (c.isLetter() || c == u'_') {
                const qsizetype start = m_pos;
                skipWordCharacters(true);
                const QStringView word(m_data + start, m_pos - start);
                if (isKeyword(word, "BEGIN") || isKeyword(word, "END")) {
                    // Back to the word's start, as Run has to read it again to keep and count it.
                    m_pos = start;
                    return true;
                }
            } else if (c == u'{' || c == u'}') {
                return true;
            } else {
                ++m_pos;
            }
        }
    }

    // A string in quotes from the opening one, unescaped into text unless that is null; false
    // when the line ends first.
    bool readString(QString* text)
    {
        // Two quotes in a row stand for one and do not end the string: "a""b" gives a"b. A
        // backslash turns n, t and r into control characters and otherwise yields the next
        // character itself. With a null text the same steps run without storing, so both lexer
        // modes agree on where a string ends.
        ++m_pos;
        while (m_pos < m_size) {
            const QChar d = m_data[m_pos++];
            if (d == u'\n') {
                return false;
            } else if (d == u'"') {
                if (m_pos < m_size && m_data[m_pos] == u'"') {
                    if (text)
                        *text += u'"';
                    ++m_pos;
                } else {
                    return true;
                }
            } else if (d == u'\\' && m_pos < m_size) {
                const QChar e = m_data[m_pos++];
                if (text)
                    *text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
            } else if (text) {
                *text += d;
            }
        }
        return false;
    }

    // A preprocessor line: the caller reads #define lines itself.
    void skipLine()
    {
        // Stops before the newline, which skipSpaceAndComments then counts.
        while (m_pos < m_size && m_data[m_pos] != u'\n')
            ++m_pos;
    }

    void skipSpaceAndComments()
    {
        // In locals: every waiting script's every blank passes here at start.
        const QChar* const data = m_data;
        const qsizetype size = m_size;
        qsizetype pos = m_pos;
        int line = m_line;
        while (pos < size) {
            const QChar c = data[pos];
            if (c == u'\n') {
                ++line;
                ++pos;
            } else if (c.isSpace()) {
                ++pos;
            } else if (c == u'/' && pos + 1 < size && data[pos + 1] == u'/') {
                while (pos < size && data[pos] != u'\n')
                    ++pos;
            } else if (c == u'/' && pos + 1 < size && data[pos + 1] == u'*') {
                pos += 2;
                while (pos + 1 < size && !(data[pos] == u'*' && data[pos + 1] == u'/')) {
                    if (data[pos] == u'\n')
                        ++line;
                    ++pos;
                }
                // For a comment left open this lands beyond the end of the text; callers therefore
                // test the position with >=.
                pos += 2;
            } else {
                break;
            }
        }
        m_pos = pos;
        m_line = line;
    }

    // Past the letters, digits (and underscores, for a word) from the current place.
    void skipWordCharacters(bool underscore)
    {
        const QChar* const data = m_data;
        const qsizetype size = m_size;
        qsizetype pos = m_pos;
        while (pos < size && (data[pos].isLetterOrNumber() || (underscore && data[pos] == u'_')))
            ++pos;
        m_pos = pos;
    }

    const QString& m_text;
    const QChar* const m_data;
    const qsizetype m_size;
    const Keep m_keep;
    int m_depth = 0;  // blocks open, counted when only heads are kept
    qsizetype m_pos = 0;
    int m_line = 1;
};

// Thrown by the parser at the first error of a script. It carries no source name; parseTokens adds
// that when it catches the error, while Heads drops the error.
struct ParseError
{
    int line;
    QString message;
};

// Built at the first call from the style table and kept. The keys have the table's spelling, so
// style words must match in case, unlike the script's keywords.
const QHash<QString, unsigned>& styleWords()
{
    static const QHash<QString, unsigned> words = [] {
        QHash<QString, unsigned> h;
        for (const StyleWord& w : StyleWordTable())
            h.insert(QString::fromLatin1(w.name), w.value);
        return h;
    }();
    return words;
}

const QHash<QString, int>& standardIds()
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> h;
        for (const NamedId& n : CommandIdTable())
            h.insert(QString::fromLatin1(n.name), n.value);
        return h;
    }();
    return ids;
}

struct VirtualKey
{
    const char* name;
    int vk;
    Qt::Key key;
};

// Read in two directions: accelerators finds a code by name, virtualKey finds the Qt key by code.
// Letters, digits, the number pad and the function keys are computed in virtualKey and need no
// row.
const VirtualKey kVirtualKeys[] = {
    {"VK_BACK", 0x08, Qt::Key_Backspace}, {"VK_TAB", 0x09, Qt::Key_Tab},           {"VK_RETURN", 0x0D, Qt::Key_Return},
    {"VK_PAUSE", 0x13, Qt::Key_Pause},    {"VK_ESCAPE", 0x1B, Qt::Key_Escape},     {"VK_SPACE", 0x20, Qt::Key_Space},
    {"VK_PRIOR", 0x21, Qt::Key_PageUp},   {"VK_NEXT", 0x22, Qt::Key_PageDown},     {"VK_END", 0x23, Qt::Key_End},
    {"VK_HOME", 0x24, Qt::Key_Home},      {"VK_LEFT", 0x25, Qt::Key_Left},         {"VK_UP", 0x26, Qt::Key_Up},
    {"VK_RIGHT", 0x27, Qt::Key_Right},    {"VK_DOWN", 0x28, Qt::Key_Down},         {"VK_INSERT", 0x2D, Qt::Key_Insert},
    {"VK_DELETE", 0x2E, Qt::Key_Delete},  {"VK_MULTIPLY", 0x6A, Qt::Key_Asterisk}, {"VK_ADD", 0x6B, Qt::Key_Plus},
    {"VK_SUBTRACT", 0x6D, Qt::Key_Minus}, {"VK_DIVIDE", 0x6F, Qt::Key_Slash},
};

// Qt's codes for 0-9 and A-Z equal the virtual key codes, so these pass unchanged. 0x60 to 0x69
// become the digit keys, 0x70 to 0x87 become F1 to F24: 0x74 lies 4 past 0x70 and gives F5. A code
// in none of the ranges or rows yields nullopt, which accelerators reports as an error.
std::optional<Qt::Key> virtualKey(int vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return Qt::Key(vk);
    if (vk >= 0x60 && vk <= 0x69)
        return Qt::Key(Qt::Key_0 + (vk - 0x60));
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key(Qt::Key_F1 + (vk - 0x70));
    for (const VirtualKey& k : kVirtualKeys)
        if (k.vk == vk)
            return k.key;
    return std::nullopt;
}

}  // namespace

// Reads the tokens of one script into a ResourceScript.
class ResourceParser
{
public:
    ResourceParser(ResourceScript& target, QList<Token> tokens, QString source)
        : m_res(target), m_tokens(std::move(tokens)), m_source(std::move(source))
    {}

    void Run()
    {
        // A ParseError leaves this loop with the rest of the script unread; resources stored
        // before it stay in the target.
        while (peek().kind != Token::End)
            statement();
    }

    // A resource statement's head: the resource's key and the kind its keyword makes, as the
    // lookups ask for them ('D'ialog, 'M'enu, 'A'ccelerators, 'T'ool bar, 'B'itmap, 'I'con).
    struct Head
    {
        char kind;
        QString key;
        int line;
    };

    // The heads of the script's resources up to its first error, read by the statements' own head
    // rule; the rest of each statement is passed over (over tokens a heads-only lexer kept).
    QList<Head> Heads()
    {
        // Nothing is written to the target, but resource names are resolved through it, so the
        // #defines must be there already. A head is kept before its body is passed over: a
        // statement that breaks off later is still listed, and its lookup leads to the parse that
        // reports the error.
        QList<Head> heads;
        try {
            while (peek().kind != Token::End) {
                if (language())
                    continue;
                heads << head();
                passOver(heads.last().kind);
            }
        } catch (const ParseError&) {
            // The script's error is reported when it is parsed; a resource after it is never read.
        }
        return heads;
    }

private:
    const Token& peek(int ahead = 0) const
    {
        // Looking past the end gives the last token, End, so lookahead needs no check of its own.
        // The list must hold at least one token.
        const int i = qMin(m_pos + ahead, int(m_tokens.size()) - 1);
        return m_tokens[i];
    }
    const Token& next()
    {
        const Token& t = peek();
        // Does not move past End. Loops that wait for an END therefore have to fail on End, or
        // they would run forever.
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return t;
    }
    [[noreturn]] void fail(const QString& message) const { throw ParseError{peek().line, message}; }
    bool isWord(const char* w, int ahead = 0) const
    {
        // Keywords match in either case, but as bare words: a quoted "BEGIN" is a String token and
        // does not match.
        const Token& t = peek(ahead);
        return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(char c) const { return peek().kind == Token::Punct && peek().text == QLatin1Char(c); }
    bool acceptPunct(char c)
    {
        if (!isPunct(c))
            return false;
        next();
        return true;
    }
    void expectComma()
    {
        if (!acceptPunct(','))
            fail(QStringLiteral("\",\" expected"));
    }
    bool isBegin() const { return isWord("BEGIN") || isPunct('{'); }
    bool isEnd() const { return isWord("END") || isPunct('}'); }
    void expectBegin()
    {
        if (!isBegin())
            fail(QStringLiteral("BEGIN expected"));
        next();
    }
    QString string()
    {
        if (peek().kind != Token::String)
            fail(QStringLiteral("text in quotes expected"));
        return next().text;
    }

    // A number, a name, or a sum/difference/or of those.
    qint64 primary()
    {
        // A #define or standard id wins over a style word of the same name. The signs - and ~
        // apply to the one primary after them: "-1 | 4" is (-1) | 4. The value is 64 bits wide, so
        // 0x80000000 stays positive until a caller narrows it.
        const Token& t = peek();
        if (t.kind == Token::Number)
            return next().number;
        if (acceptPunct('-'))
            return -primary();
        if (acceptPunct('~'))
            return ~primary();
        if (acceptPunct('(')) {
            const qint64 v = value();
            if (!acceptPunct(')'))
                fail(QStringLiteral("\")\" expected"));
            return v;
        }
        if (t.kind == Token::Word) {
            int v = 0;
            if (m_res.LookupName(t.text, v)) {
                next();
                return v;
            }
            const auto it = styleWords().constFind(t.text);
            if (it != styleWords().constEnd()) {
                next();
                return qint64(*it);
            }
            fail(QStringLiteral("unknown name \"%1\"").arg(t.text));
        }
        fail(QStringLiteral("number or name expected"));
    }
    qint64 value()
    {
        // Works from left to right without precedence: 4 | 2 + 2 gives (4 | 2) + 2 = 8. Another
        // grouping needs parentheses.
        qint64 v = primary();
        while (true) {
            if (acceptPunct('|'))
                v |= primary();
            else if (acceptPunct('+'))
                v += primary();
            else if (isPunct('-') && peek(1).kind != Token::End) {
                next();
                v -= primary();
            } else
                return v;
        }
    }
    // Narrows to 32 bits: 0xFFFFFFFF becomes -1.
    int intValue() { return int(value()); }

    // Style words joined by "|"; "NOT word" clears the word's bits from the
    // defaults. Type bits given (typeMask: the kind of button, static or
    // combo box) replace the default kind instead of adding to it.
    unsigned style(unsigned defaults, unsigned typeMask = 0)
    {
        // Reads with primary, as value would consume the "|" and then meet NOT as an unknown name.
        // Example of a replaced kind: a COMBOBOX starts with CBS_SIMPLE (1) and typeMask 3. Given
        // CBS_DROPDOWN (2), the 1 is cleared first, since 1 | 2 would be 3, CBS_DROPDOWNLIST. NOT
        // works on the defaults alone and leaves given bits set.
        unsigned s = defaults;
        unsigned given = 0;
        do {
            if (isWord("NOT")) {
                next();
                s &= ~unsigned(primary());
            } else {
                given |= unsigned(primary());
            }
        } while (acceptPunct('|'));
        if (given & typeMask)
            s &= ~typeMask;
        return s | given;
    }

    // Must yield the same spelling as ResourceKey, or a lookup misses. A word with a #define
    // becomes its number: after "#define IDD_INFO 100", IDD_INFO is stored as "100". An undefined
    // word is stored in upper case.
    QString resourceName()
    {
        const Token& t = peek();
        if (t.kind == Token::Number)
            return QString::number(next().number);
        if (t.kind == Token::String)
            return ResourceKey(next().text);
        if (t.kind == Token::Word) {
            int v = 0;
            if (m_res.LookupName(t.text, v)) {
                next();
                return QString::number(v);
            }
            return next().text.toUpper();
        }
        fail(QStringLiteral("resource name expected"));
    }

    // The kind of the resource statement's keyword ahead, as the lookups name it (0: none).
    char headKindAt()
    {
        // CURSOR files are kept with the icons. The letters returned are the ones that passOver,
        // headKey and isParsed work with.
        if (isWord("DIALOG") || isWord("DIALOGEX"))
            return 'D';
        if (isWord("MENU") || isWord("MENUEX"))
            return 'M';
        if (isWord("ACCELERATORS"))
            return 'A';
        if (isWord("TOOLBAR"))
            return 'T';
        if (isWord("BITMAP"))
            return 'B';
        if (isWord("ICON") || isWord("CURSOR"))
            return 'I';
        return 0;
    }

    // LANGUAGE LANG_GERMAN, SUBLANG_GERMAN, read whole: all texts are German anyway.
    bool language()
    {
        if (!isWord("LANGUAGE"))
            return false;
        // The keyword, language, comma and sublanguage are read without looking at their values,
        // so an unknown language name is no error.
        next();
        next();
        expectComma();
        next();
        return true;
    }

    // The head every resource statement starts with, its keyword read.
    Head head()
    {
        // Taken before the name is read, so that an error about the whole statement points to its
        // start.
        const int line = peek().line;
        const QString key = resourceName();
        const char kind = headKindAt();
        if (!kind)
            fail(QStringLiteral("DIALOG, MENU, ACCELERATORS, TOOLBAR, BITMAP or ICON expected"));
        next();
        return {kind, key, line};
    }

    // The file of a bitmap or icon, after memory options like DISCARDABLE.
    QString fileName()
    {
        while (peek().kind == Token::Word && !isPunct('"'))
            next();
        return string();
    }

    // The rest of a statement whose head is read, without its values: up to its block's end.
    void passOver(char kind)
    {
        if (kind == 'B' || kind == 'I') {
            fileName();
            return;
        }
        while (!isBegin()) {
            if (peek().kind == Token::End)
                fail(QStringLiteral("BEGIN expected"));
            next();
        }
        // The loop starts on the outer BEGIN, so its first round makes the depth 1. A menu with
        // one POPUP runs 1, 2, 1, 0 and stops after the outer END.
        int depth = 0;
        do {
            if (peek().kind == Token::End)
                fail(QStringLiteral("END expected"));
            depth += isBegin() ? 1 : isEnd() ? -1 : 0;
            next();
        } while (depth > 0);
    }

    void statement()
    {
        if (language())
            return;
        const Head h = head();
        switch (h.kind) {
        case 'D': dialog(h.key, h.line); break;
        case 'M': menu(h.key); break;
        case 'A': accelerators(h.key); break;
        case 'T': toolBar(h.key); break;
        default: {
            // head has refused other keywords, so bitmaps and icons remain here. A relative file
            // is taken from the script's folder: "bmp/open.bmp" in "res/app.rc" gives
            // "res/bmp/open.bmp". A later entry with the same key replaces the earlier one.
            const QString file = fileName();
            const QString dir = QFileInfo(m_source).path();
            const QString path = QFileInfo(file).isAbsolute() ? file : dir + QLatin1Char('/') + file;
            (h.kind == 'B' ? m_res.m_bitmaps : m_res.m_icons).insert(h.key, path);
        }
        }
    }

    void dialog(const QString& name, int line)
    {
        // Unlike a menu, tool bar or accelerator table, a second dialog of the same name is an
        // error and does not replace the first. The head's line is used because the parser has
        // already moved on.
        if (m_res.m_dialogs.contains(name))
            throw ParseError{line, QStringLiteral("dialog %1 defined twice").arg(name)};
        DialogTemplate d;
        d.name = name;
        d.source = m_source;
        d.x = intValue();
        expectComma();
        d.y = intValue();
        expectComma();
        d.cx = intValue();
        expectComma();
        d.cy = intValue();
        if (acceptPunct(','))
            value();  // help id
        // Holds when the script has no STYLE. A STYLE replaces it whole; CAPTION adds WS_CAPTION
        // as long as no STYLE was read before.
        d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        bool styled = false;
        while (!isBegin()) {
            if (isWord("STYLE")) {
                next();
                d.style = style(0);
                styled = true;
            } else if (isWord("EXSTYLE")) {
                next();
                d.exStyle = style(0);
            } else if (isWord("CAPTION")) {
                next();
                d.caption = string();
                if (!styled)
                    d.style |= WS_CAPTION;
            } else if (isWord("FONT")) {
                next();
                d.fontPointSize = intValue();
                expectComma();
                d.fontFace = string();
                // Weight, italic and one more value are optional, each looked for when the one
                // before it was there. The last is read and dropped.
                if (acceptPunct(',')) {
                    d.fontWeight = intValue();
                    if (acceptPunct(',')) {
                        d.fontItalic = intValue() != 0;
                        if (acceptPunct(','))
                            value();
                    }
                }
            } else if (isWord("MENU") || isWord("CLASS")) {
                // The keyword and the one token after it are skipped; the template keeps neither.
                next();
                next();
            } else {
                fail(QStringLiteral("STYLE, EXSTYLE, CAPTION, FONT or BEGIN expected"));
            }
        }
        next();
        while (!isEnd()) {
            if (peek().kind == Token::End)
                fail(QStringLiteral("END expected"));
            const DialogItemTemplate item = control();
            // Two controls with one id in a dialog: the code could only ever reach the first.
            if (item.id != DialogItemTemplate::IDC_STATIC_VALUE && d.FindItem(item.id))
                throw ParseError{
                    item.line, QStringLiteral("control id %1 twice in dialog %2").arg(QString::number(item.id), name)};
            d.items << item;
        }
        // The dialog is stored after its END was read, so one with an error inside is not stored
        // in part.
        next();
        m_res.m_dialogs.insert_or_assign(name, d);
    }

    // What a statement such as LTEXT implies: the window class, the style bits it starts with,
    // whether a text comes first, and in typeMask the bits that hold the kind. With a typeMask of
    // 0, given style bits add to the defaults and replace none of them.
    struct Shorthand
    {
        const char* keyword;
        const char* className;
        unsigned defaults;
        bool hasText;
        unsigned typeMask;
    };

    DialogItemTemplate control()
    {
        static const Shorthand shorthands[] = {
            {"LTEXT", "Static", SS_LEFT | WS_GROUP, true, SS_TYPEMASK},
            {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true, SS_TYPEMASK},
            {"CTEXT", "Static", SS_CENTER | WS_GROUP, true, SS_TYPEMASK},
            {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true, BS_TYPEMASK},
            {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true, BS_TYPEMASK},
            {"PUSHBOX", "Button", BS_PUSHBOX | WS_TABSTOP, true, BS_TYPEMASK},
            {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true, BS_TYPEMASK},
            {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true, BS_TYPEMASK},
            {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true, BS_TYPEMASK},
            {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true, BS_TYPEMASK},
            {"RADIOBUTTON", "Button", BS_RADIOBUTTON | WS_TABSTOP, true, BS_TYPEMASK},
            {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON | WS_TABSTOP, true, BS_TYPEMASK},
            {"GROUPBOX", "Button", BS_GROUPBOX, true, BS_TYPEMASK},
            {"ICON", "Static", SS_ICON, true, SS_TYPEMASK},
            {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false, 0},
            {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false, 0x3},
            {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false, 0},
            {"SCROLLBAR", "ScrollBar", SBS_HORZ, false, 0},
        };
        DialogItemTemplate c;
        c.line = peek().line;
        if (isWord("CONTROL")) {
            // The order is text, id, class, style and position, then optionally extended style and
            // help id. The class comes from the script, so the style starts as child and visible
            // without a kind to clear; "NOT WS_VISIBLE" makes a hidden control.
            next();
            c.text = peek().kind == Token::Number ? QString::number(next().number) : string();
            expectComma();
            c.id = intValue();
            expectComma();
            c.className = className();
            expectComma();
            c.style = style(WS_CHILD | WS_VISIBLE);
            expectComma();
            position(c);
            if (acceptPunct(','))
                c.exStyle = style(0);
            if (acceptPunct(','))
                value();  // help id
            return c;
        }
        for (const Shorthand& s : shorthands) {
            // The whole word is compared, so PUSHBUTTON does not match DEFPUSHBUTTON and the order
            // of the rows is free.
            if (!isWord(s.keyword))
                continue;
            const bool icon = qstrcmp(s.keyword, "ICON") == 0;
            next();
            c.className = QString::fromLatin1(s.className);
            c.style = WS_CHILD | WS_VISIBLE | s.defaults;
            if (s.hasText) {
                // A number in place of the text is kept as its digits. An ICON may name its
                // resource by a bare word, which resourceName turns into the key that IconPath
                // looks for.
                if (peek().kind == Token::Number)
                    c.text = QString::number(next().number);
                else if (icon && peek().kind == Token::Word)
                    c.text = resourceName();
                else
                    c.text = string();
                expectComma();
            }
            c.id = intValue();
            expectComma();
            c.x = intValue();
            expectComma();
            c.y = intValue();
            // An ICON may leave out its size, and cx and cy then keep their initial values. After
            // a comma both are required.
            if (icon) {
                if (acceptPunct(',')) {
                    c.cx = intValue();
                    expectComma();
                    c.cy = intValue();
                }
            } else {
                expectComma();
                c.cx = intValue();
                expectComma();
                c.cy = intValue();
            }
            // Style, extended style and help id are optional in this order. The style so far goes
            // in as the defaults, so "NOT WS_TABSTOP" can take away what the table row gave.
            if (acceptPunct(','))
                c.style = style(c.style, s.typeMask);
            if (acceptPunct(','))
                c.exStyle = style(0);
            if (acceptPunct(','))
                value();
            return c;
        }
        fail(QStringLiteral("control statement expected"));
    }

    void position(DialogItemTemplate& c)
    {
        c.x = intValue();
        expectComma();
        c.y = intValue();
        expectComma();
        c.cx = intValue();
        expectComma();
        c.cy = intValue();
    }

    QString className()
    {
        // Brings the class to one spelling: "BUTTON" and "button" both give "Button", and the WC_
        // names give the window classes behind them. A class not listed is kept as written.
        static const QHash<QString, QString> known = {
            {QStringLiteral("BUTTON"), QStringLiteral("Button")},
            {QStringLiteral("EDIT"), QStringLiteral("Edit")},
            {QStringLiteral("STATIC"), QStringLiteral("Static")},
            {QStringLiteral("COMBOBOX"), QStringLiteral("ComboBox")},
            {QStringLiteral("LISTBOX"), QStringLiteral("ListBox")},
            {QStringLiteral("SCROLLBAR"), QStringLiteral("ScrollBar")},
            {QStringLiteral("WC_LISTVIEW"), QStringLiteral("SysListView32")},
            {QStringLiteral("WC_TABCONTROL"), QStringLiteral("SysTabControl32")},
            {QStringLiteral("WC_TREEVIEW"), QStringLiteral("SysTreeView32")},
        };
        const Token& t = peek();
        QString name;
        if (t.kind == Token::String || t.kind == Token::Word)
            name = next().text;
        else
            fail(QStringLiteral("control class expected"));
        return known.value(name.toUpper(), name);
    }

    void menu(const QString& name)
    {
        // BEGIN is itself a word, so it has to be excluded here or it would be skipped as an
        // option.
        while (!isBegin() && peek().kind == Token::Word)  // memory options
            next();
        MenuTemplate m;
        m.name = name;
        m.items = menuItems();
        m_res.m_menus.insert_or_assign(name, m);
    }

    QList<MenuItemTemplate> menuItems()
    {
        // Reads one block from BEGIN to END. A POPUP calls this again for its own block, so the
        // nesting of the script becomes the nesting of items. At the end of the tokens the last
        // branch fails, which ends the loop.
        expectBegin();
        QList<MenuItemTemplate> items;
        while (!isEnd()) {
            MenuItemTemplate item;
            if (isWord("POPUP")) {
                next();
                item.popup = true;
                item.text = string();
                menuOptions(item);
                item.items = menuItems();
            } else if (isWord("MENUITEM")) {
                next();
                if (isWord("SEPARATOR")) {
                    next();
                    item.separator = true;
                } else {
                    item.text = string();
                    expectComma();
                    item.id = unsigned(intValue());
                    menuOptions(item);
                }
            } else {
                fail(QStringLiteral("POPUP, MENUITEM or END expected"));
            }
            items << item;
        }
        next();
        return items;
    }

    void menuOptions(MenuItemTemplate& item)
    {
        // The comma is optional, so "GRAYED, CHECKED" and "GRAYED CHECKED" read alike. MENUBREAK,
        // MENUBARBREAK and HELP are passed over without effect; the first token that is no option
        // is left for the caller.
        while (true) {
            acceptPunct(',');
            if (isWord("GRAYED") || isWord("INACTIVE")) {
                item.grayed = true;
            } else if (isWord("CHECKED")) {
                item.checked = true;
            } else if (isWord("MENUBREAK") || isWord("MENUBARBREAK") || isWord("HELP")) {
            } else {
                return;
            }
            next();
        }
    }

    void accelerators(const QString& name)
    {
        while (!isBegin() && peek().kind == Token::Word)
            next();
        expectBegin();
        AcceleratorTable table;
        table.name = name;
        while (!isEnd()) {
            const int line = peek().line;
            QString ascii;
            // Stays -1 when the key is given as a string. virtualKey knows no -1, so an empty
            // string ends in the error about an unknown key code.
            int vk = -1;
            if (peek().kind == Token::String)
                ascii = next().text;
            else if (peek().kind == Token::Word && peek().text.startsWith(QLatin1String("VK_"), Qt::CaseInsensitive)) {
                const QString w = next().text.toUpper();
                for (const VirtualKey& k : kVirtualKeys)
                    if (w == QLatin1String(k.name))
                        vk = k.vk;
                // The name is in upper case by now, so its last character is the code itself: VK_A
                // gives 0x41.
                if (w.size() == 4 && w.at(3).isLetterOrNumber())  // VK_A style names
                    vk = w.at(3).unicode();
                // VK_F5 gives 0x6F + 5 = 0x74, which virtualKey maps to F5. VK_F alone has four
                // characters and is the letter, handled above. VK_F25 passes here as 0x88 and is
                // refused by virtualKey.
                if (w.startsWith(QLatin1String("VK_F")) && w.size() > 4 && w.mid(4).toInt() > 0)
                    vk = 0x6F + w.mid(4).toInt();
                if (vk < 0)
                    throw ParseError{line, QStringLiteral("unknown key %1").arg(w)};
            } else {
                vk = intValue();
            }
            expectComma();
            AcceleratorTemplate a;
            a.id = unsigned(intValue());
            bool virt = false;
            Qt::KeyboardModifiers mods;
            // VIRTKEY stands after the key, so what a string means is settled once the options are
            // read.
            while (acceptPunct(',')) {
                if (isWord("VIRTKEY"))
                    virt = true;
                else if (isWord("CONTROL"))
                    mods |= Qt::ControlModifier;
                else if (isWord("SHIFT"))
                    mods |= Qt::ShiftModifier;
                else if (isWord("ALT"))
                    mods |= Qt::AltModifier;
                else if (!isWord("ASCII") && !isWord("NOINVERT"))
                    fail(QStringLiteral("VIRTKEY, ASCII, CONTROL, SHIFT, ALT or NOINVERT expected"));
                next();
            }
            std::optional<Qt::Key> key;
            if (!ascii.isEmpty()) {
                bool control = false;
                // "^C" means Ctrl+C: the ^ becomes the modifier and the letter remains.
                if (ascii.size() == 2 && ascii.at(0) == u'^') {
                    mods |= Qt::ControlModifier;
                    ascii = ascii.mid(1);
                    control = true;
                }
                if (ascii.size() != 1)
                    throw ParseError{line, QStringLiteral("one character expected")};
                const QChar ch = ascii.at(0);
                // In a plain character entry the case counts: "A" is Shift+A, "a" is the key
                // alone. With VIRTKEY or ^ the letter just names the key. Qt's letter keys have
                // upper-case codes, hence toUpper below.
                if (!virt && !control && ch.isUpper())
                    mods |= Qt::ShiftModifier;
                key = ch.isLetter() ? Qt::Key(ch.toUpper().unicode()) : Qt::Key(ch.unicode());
            } else {
                key = virtualKey(vk);
            }
            if (!key)
                throw ParseError{line, QStringLiteral("unknown key code %1").arg(vk)};
            a.key = QKeySequence(QKeyCombination(mods, *key));
            table.entries << a;
        }
        next();
        m_res.m_accelerators.insert_or_assign(name, table);
    }

    void toolBar(const QString& name)
    {
        while (!isBegin() && peek().kind == Token::Word)  // memory options
            next();
        ToolBarTemplate t;
        t.name = name;
        t.buttonWidth = intValue();
        expectComma();
        t.buttonHeight = intValue();
        expectBegin();
        while (!isEnd()) {
            if (isWord("SEPARATOR")) {
                next();
                // Id 0 marks a separator in the list of buttons.
                t.buttons << 0u;
            } else if (isWord("BUTTON")) {
                next();
                t.buttons << unsigned(intValue());
            } else {
                fail(QStringLiteral("BUTTON, SEPARATOR or END expected"));
            }
        }
        next();
        m_res.m_toolBars.insert_or_assign(name, t);
    }

    ResourceScript& m_res;
    QList<Token> m_tokens;
    QString m_source;
    int m_pos = 0;
};

bool ResourceScript::definedValue(const QString& name, int& value) const
{
    // Entries of m_defines win over the indexed ones, so a later definition takes effect without
    // touching that list. The binary search needs m_indexedDefines sorted by name, which
    // AddIndexed checks before it keeps a list.
    const auto it = m_defines.constFind(name);
    if (it != m_defines.constEnd()) {
        value = *it;
        return true;
    }
    const auto byName = [](const QPair<QString, int>& d, const QString& n) { return d.first < n; };
    const auto d = std::lower_bound(m_indexedDefines.cbegin(), m_indexedDefines.cend(), name, byName);
    if (d == m_indexedDefines.cend() || d->first != name)
        return false;
    value = d->second;
    return true;
}

bool ResourceScript::LookupName(const QString& name, int& value) const
{
    // The scripts' own names go before the standard ids. value is left alone when the name is
    // unknown.
    if (definedValue(name, value))
        return true;
    auto s = standardIds().constFind(name);
    if (s != standardIds().constEnd()) {
        value = *s;
        return true;
    }
    return false;
}

void ResourceScript::CollectDefines(const QString& text, const QString& source)
{
    // Line by line in place: a list of every line (most of them empty at start, where only the
    // #define lines are handed in) cost more than the defines.
    const QStringView all(text);
    int n = 0;
    for (qsizetype start = 0; start <= all.size(); ++n) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(start, end - start).trimmed();
        start = end + 1;
        if (!line.startsWith(QLatin1String("#define")))
            continue;
        // What follows the value is ignored. A value may be a name known by then: after "#define
        // IDC_FIRST 5", "#define IDC_START IDC_FIRST" gives 5, so the order of the lines counts.
        // Hex goes through toUInt, which lets 0xFFFFFFFF pass and become -1.
        const QStringList parts = line.mid(7).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = parts.size() >= 2;
        int value = 0;
        if (ok) {
            QString v = parts[1];
            if (v.endsWith(u'L'))
                v.chop(1);
            value =
                v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? int(v.mid(2).toUInt(&ok, 16)) : v.toInt(&ok);
            if (!ok)
                ok = LookupName(v, value);
        }
        if (!ok) {
            m_errors << QStringLiteral("%1:%2: #define NAME number expected").arg(source, QString::number(n + 1));
            continue;
        }
        int before = 0;
        // Asks definedValue and not LookupName, so giving a standard id's name another value is no
        // error. After a conflict the new value still replaces the old one.
        if (definedValue(parts[0], before) && before != value)
            m_errors
                << QStringLiteral("%1:%2: %3 defined with another value").arg(source, QString::number(n + 1), parts[0]);
        m_defines.insert(parts[0], value);
    }
}

bool ResourceScript::Parse(const QString& text, const QString& source)
{
    // Errors add up over the calls, so success is judged by the growth of the list. The #defines
    // go first because the lexer drops their lines; a name defined further down in the script is
    // thus known from its start.
    const qsizetype errorsBefore = m_errors.size();
    CollectDefines(text, source);
    parseTokens(text, source);
    return m_errors.size() == errorsBefore;
}

namespace {

QString headKey(char kind, const QString& key)
{
    // 'D' and "100" give "D100". Index takes letter and key apart again, so the kind must stay one
    // character.
    return QLatin1Char(kind) + key;
}

// The #define lines of a script, every other line left empty (the lines keep their numbers).
QString defineLines(const QByteArray& utf8)
{
    QByteArray kept;
    for (qsizetype line = 0; line <= utf8.size();) {
        qsizetype end = utf8.indexOf('\n', line);
        if (end < 0)
            end = utf8.size();
        // A view of the line without a copy; it is used while utf8 is alive, and kept copies what
        // it takes.
        const QByteArray text = QByteArray::fromRawData(utf8.constData() + line, end - line).trimmed();
        if (text.startsWith("#define"))
            kept += text;
        if (end < utf8.size())
            kept += '\n';
        line = end + 1;
    }
    return QString::fromUtf8(kept);
}

void logErrors(const QStringList& errors, qsizetype from)
{
    for (qsizetype i = from; i < errors.size(); ++i)
        qWarning().noquote() << "resource script:" << errors.at(i);
}

}  // namespace

void ResourceScript::AddCollected(const QString& text, const QString& source)
{
    AddCollectedBytes(text.toUtf8(), source);
}

// The #defines behind the script's resource names must be collected before: a name still unknown
// would be indexed by its spelling, while the parse later stores it under its number. source must
// not be empty, as an empty one marks a script as done.
void ResourceScript::AddCollectedBytes(const QByteArray& utf8, const QString& source)
{
    // Every resource's head as the parser reads it, so that the first lookup of a resource parses
    // its script alone. A lexer's error leaves no heads: parsing the script would find nothing.
    const QString text = QString::fromUtf8(utf8);
    QString lexError;
    QList<Token> tokens = Lexer(text, Lexer::Keep::Heads).Run(lexError);
    for (const ResourceParser::Head& head : ResourceParser(*this, std::move(tokens), source).Heads()) {
        // The script is appended after this loop, so the present size is the place it will get. A
        // key the script defines several times gets that place once.
        QList<qsizetype>& scripts = m_deferredHeads[headKey(head.kind, head.key)];
        if (scripts.isEmpty() || scripts.last() != m_deferred.size())
            scripts << m_deferred.size();
    }
    m_deferred.append({utf8, source});
    ++m_deferredLeft;
}

bool ResourceScript::isParsed(char kind, const QString& key) const
{
    switch (kind) {
    case 'D': return m_dialogs.contains(key);
    case 'M': return m_menus.contains(key);
    case 'A': return m_accelerators.contains(key);
    case 'T': return m_toolBars.contains(key);
    case 'B': return m_bitmaps.contains(key);
    case 'I': return m_icons.contains(key);
    default: return false;
    }
}

void ResourceScript::parseDeferred(char kind, const QString& key) const
{
    // Returns at once when nothing waits or the resource is already there. Kind 0 parses the
    // scripts still waiting, whatever they hold.
    if (!m_deferredLeft || (kind && isParsed(kind, key)))
        return;
    // Lookups are const for their callers but fill the maps here, so lookups from several threads
    // need a lock outside.
    auto* self = const_cast<ResourceScript*>(this);
    const qsizetype errorsBefore = m_errors.size();
    const auto parse = [self](qsizetype i) {
        Deferred& d = self->m_deferred[i];
        // Done already: several heads can lead to the same script.
        if (d.source.isEmpty())
            return;
        self->parseTokens(QString::fromUtf8(d.utf8), d.source);
        // Frees the text but leaves an empty place in the list, so the positions stored in
        // m_deferredHeads stay valid.
        d = Deferred();
        --self->m_deferredLeft;
    };
    if (kind) {
        // The scripts that name it, in their order (a later definition replaces an earlier one); a
        // resource no head names is in none.
        const auto known = m_deferredHeads.constFind(headKey(kind, key));
        if (known != m_deferredHeads.constEnd())
            for (const qsizetype i : *known)
                parse(i);
    } else {
        for (qsizetype i = 0; i < m_deferred.size(); ++i)
            parse(i);
    }
    logErrors(m_errors, errorsBefore);
}

void ResourceScript::AddScripts(const QStringList& sources, const QList<QByteArray>& utf8)
{
    // Two passes, because a script may name a resource by a #define from a later script: the
    // defines of the whole set go in before the first head is read. Both lists are read by the
    // same index, so utf8 must be at least as long as sources.
    for (qsizetype i = 0; i < sources.size(); ++i)
        CollectDefines(defineLines(utf8[i]), sources[i]);
    // The defines are in; every script waits for the first lookup of one of its resources.
    for (qsizetype i = 0; i < sources.size(); ++i)
        AddCollectedBytes(utf8[i], sources[i]);
}

ResourceIndex ResourceScript::Index() const
{
    // To be taken before the first lookup: a parsed script has given up its source and would
    // appear here with an empty name.
    ResourceIndex index;
    for (const Deferred& d : m_deferred)
        index.sources << d.source;
    // Names that m_defines holds too are left out, as its value wins in definedValue.
    for (const auto& [name, value] : m_indexedDefines)
        if (!m_defines.contains(name))
            index.defines.append({name, value});
    for (auto it = m_defines.constBegin(); it != m_defines.constEnd(); ++it)
        index.defines.append({it.key(), it.value()});
    // The hash gives its entries in no fixed order. Sorting makes the index reproducible and lets
    // AddIndexed keep the list for the binary search.
    std::sort(index.defines.begin(), index.defines.end());
    for (auto it = m_deferredHeads.constBegin(); it != m_deferredHeads.constEnd(); ++it)
        for (const qsizetype script : it.value())
            index.heads.append({it.key().at(0).toLatin1(), it.key().mid(1), int(script)});
    // With the script as the last criterion, the places under one key stay ascending, the order in
    // which parseDeferred has to read them.
    std::sort(index.heads.begin(), index.heads.end(), [](const ResourceIndex::Head& a, const ResourceIndex::Head& b) {
        return std::tie(a.kind, a.key, a.script) < std::tie(b.kind, b.key, b.script);
    });
    index.errors = m_errors;
    return index;
}

// Does the work of AddScripts from a stored index, without running the lexer over the texts. The
// texts must come in the order of the index's sources, as they are matched by position.
void ResourceScript::AddIndexed(const ResourceIndex& index, const QList<QByteArray>& utf8)
{
    // Script numbers in the index count from its own first script. With 3 scripts already in the
    // list, script 2 of the index gets place 5.
    const qsizetype first = m_deferred.size();
    for (qsizetype i = 0; i < index.sources.size(); ++i) {
        m_deferred.append({utf8.value(i), index.sources[i]});
        ++m_deferredLeft;
    }
    // Sorted by name, each once (as the build makes it), into a set with no defines yet: kept as
    // it is. Otherwise each goes in as a later #define line would.
    const auto byName = [](const QPair<QString, int>& a, const QPair<QString, int>& b) { return a.first < b.first; };
    const auto sameName = [](const QPair<QString, int>& a, const QPair<QString, int>& b) { return a.first == b.first; };
    if (m_defines.isEmpty() && m_indexedDefines.isEmpty() &&
        std::is_sorted(index.defines.cbegin(), index.defines.cend(), byName) &&
        std::adjacent_find(index.defines.cbegin(), index.defines.cend(), sameName) == index.defines.cend()) {
        m_indexedDefines = index.defines;
    } else {
        m_defines.reserve(m_defines.size() + index.defines.size());
        for (const auto& [name, value] : index.defines)
            m_defines.insert(name, value);
    }
    for (const ResourceIndex::Head& head : index.heads)
        m_deferredHeads[headKey(head.kind, head.key)] << first + head.script;
    m_errors << index.errors;
}

bool ResourceScript::ParseNextDeferred()
{
    // Parses one script per call, the first that still waits. The result tells whether another
    // call has work left, so calling until false parses the whole set.
    for (qsizetype i = 0; m_deferredLeft && i < m_deferred.size(); ++i) {
        Deferred& d = m_deferred[i];
        if (d.source.isEmpty())
            continue;
        const qsizetype errorsBefore = m_errors.size();
        // Taken out and counted before the parse, so its place is already marked as done while
        // parseTokens runs.
        const Deferred script = std::exchange(d, Deferred());
        --m_deferredLeft;
        parseTokens(QString::fromUtf8(script.utf8), script.source);
        logErrors(m_errors, errorsBefore);
        break;
    }
    return m_deferredLeft > 0;
}

// Reads the resources alone: the #defines must be in by now, or names used as numbers end in
// errors. Returns true when this call added no error.
bool ResourceScript::parseTokens(const QString& text, const QString& source)
{
    const qsizetype errorsBefore = m_errors.size();
    QString lexError;
    QList<Token> tokens = Lexer(text).Run(lexError);
    // Checked before a parser is made: after a lexer error the list is empty, and the parser needs
    // an End token to stop at. The message already starts with its line, which gives
    // "res/app.rc:12: unterminated string".
    if (!lexError.isEmpty()) {
        m_errors << source + QLatin1Char(':') + lexError;
        return false;
    }
    try {
        ResourceParser(*this, std::move(tokens), source).Run();
    } catch (const ParseError& e) {
        m_errors << QStringLiteral("%1:%2: %3").arg(source, QString::number(e.line), e.message);
    }
    return m_errors.size() == errorsBefore;
}

// The name is brought to its key first, as the heads are indexed by it. The first lookup may parse
// scripts and log their errors, so it can take longer than later ones. Null means that no script
// yielded the dialog; the template stays owned by this object.
const DialogTemplate* ResourceScript::FindDialog(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('D', key);
    const auto it = m_dialogs.find(key);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

// Works as FindDialog does, but a menu read later under the same key has replaced the earlier one.
const MenuTemplate* ResourceScript::FindMenu(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('M', key);
    const auto it = m_menus.find(key);
    return it == m_menus.end() ? nullptr : &it->second;
}

const ToolBarTemplate* ResourceScript::FindToolBar(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('T', key);
    const auto it = m_toolBars.find(key);
    return it == m_toolBars.end() ? nullptr : &it->second;
}

const AcceleratorTable* ResourceScript::FindAccelerators(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('A', key);
    const auto it = m_accelerators.find(key);
    return it == m_accelerators.end() ? nullptr : &it->second;
}

// Returns the path as the parser put it together, without asking whether the file exists; an
// unknown name gives an empty string.
QString ResourceScript::BitmapPath(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('B', key);
    return m_bitmaps.value(key);
}

// Serves CURSOR resources too: they share the icons' map, so a cursor and an icon with one key
// replace each other.
QString ResourceScript::IconPath(const QString& name) const
{
    const QString key = ResourceKey(name);
    parseDeferred('I', key);
    return m_icons.value(key);
}

}  // namespace zor
