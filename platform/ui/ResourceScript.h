#pragma once
#include "ui/UiOnly.h"
// Resource scripts: dialogs, menus, accelerators, bitmaps and icons, written in
// a small text format close to the Windows resource language and kept below
// res/ (files "*.rc", UTF-8). docs/ARCHITECTURE.md describes the format.
//
//   #define IDC_NAME 1001
//   300 DIALOG 0, 0, 186, 54
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   CAPTION "Name"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//       LTEXT           "&Name:", IDC_STATIC, 7, 9, 30, 8
//       EDITTEXT        IDC_NAME, 40, 7, 139, 12, ES_AUTOHSCROLL
//       DEFPUSHBUTTON   "OK", IDOK, 75, 33, 50, 14
//       PUSHBUTTON      "Abbrechen", IDCANCEL, 129, 33, 50, 14
//   END
//
// Resources are found by number or by name (names ignore case).

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <unordered_map>

namespace zor {

// One control of a dialog template; position and size in dialog units.
struct DialogItemTemplate
{
    QString className;  // "Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar",
                        // "SysListView32", "SysTabControl32", ... or a registered class
    QString text;
    int id = IDC_STATIC_VALUE;
    unsigned style = 0;
    unsigned exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int line = 0;  // line in the script, for messages

    static constexpr int IDC_STATIC_VALUE = -1;
};

struct DialogTemplate
{
    QString name;  // "241" or a name
    QString source;
    unsigned style = 0;
    unsigned exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    QString caption;
    int fontPointSize = 8;
    QString fontFace = QStringLiteral("MS Shell Dlg");
    int fontWeight = 400;
    bool fontItalic = false;
    QList<DialogItemTemplate> items;  // in script order: creation, tab and group order

    const DialogItemTemplate* FindItem(int id) const;
};

struct MenuItemTemplate
{
    QString text;  // "&Neu\tStrg+N": the part after the tab is the shortcut shown
    unsigned id = 0;
    bool separator = false;
    bool popup = false;
    bool grayed = false;
    bool checked = false;
    QList<MenuItemTemplate> items;  // of a popup
};

struct MenuTemplate
{
    QString name;
    QList<MenuItemTemplate> items;
};

struct AcceleratorTemplate
{
    QKeySequence key;
    unsigned id = 0;
};

struct AcceleratorTable
{
    QString name;
    QList<AcceleratorTemplate> entries;
};

// "id TOOLBAR width, height" with BUTTON id and SEPARATOR lines.
struct ToolBarTemplate
{
    QString name;
    int buttonWidth = 16;
    int buttonHeight = 15;
    QList<unsigned> buttons;  // command ids; 0 is a separator
};

// What a set of scripts is known by before any is parsed: the values of their #define lines, the
// heads of their resources (kind 'D'ialog, 'M'enu, 'A'ccelerators, 'T'ool bar, 'B'itmap, 'I'con,
// the key and the script's place in the set) and the errors found meanwhile. The program's is made
// when it is built (tools/resourceindex), so that its start reads no script for it.
struct ResourceIndex
{
    struct Head
    {
        char kind = 0;
        QString key;
        int script = 0;
    };
    QStringList sources;
    QList<QPair<QString, int>> defines;
    QList<Head> heads;
    QStringList errors;
};

class ResourceScript
{
public:
    // Parses one script and adds what it defines; false when it has errors
    // (Errors() tells where). Names of #define lines hold for the whole set.
    bool Parse(const QString& text, const QString& source);
    // Records only the #define lines, so that scripts may use each other's names.
    void CollectDefines(const QString& text, const QString& source);

    // A script whose #define lines are collected already, parsed when one of its resources is
    // first asked for or the errors are (start-up asks for the main window's menus and tool bar
    // only). Its errors are written to the log as well.
    void AddCollected(const QString& text, const QString& source);
    // The same over a script's UTF-8 bytes, which a deferred script keeps instead of a copy: the
    // embedded scripts' bytes stay where the library holds them until they are parsed.
    void AddCollectedBytes(const QByteArray& utf8, const QString& source);

    const QStringList& Errors() const
    {
        parseDeferred();
        return m_errors;
    }

    const DialogTemplate* FindDialog(unsigned id) const { return FindDialog(QString::number(id)); }
    const DialogTemplate* FindDialog(const QString& name) const;
    const MenuTemplate* FindMenu(unsigned id) const { return FindMenu(QString::number(id)); }
    const MenuTemplate* FindMenu(const QString& name) const;
    const AcceleratorTable* FindAccelerators(unsigned id) const { return FindAccelerators(QString::number(id)); }
    const AcceleratorTable* FindAccelerators(const QString& name) const;
    const ToolBarTemplate* FindToolBar(unsigned id) const { return FindToolBar(QString::number(id)); }
    const ToolBarTemplate* FindToolBar(const QString& name) const;
    // The embedded file of a bitmap or icon (":/res/..."); empty when unknown.
    QString BitmapPath(const QString& name) const;
    QString IconPath(const QString& name) const;

    // The value of a name: a #define of the scripts or a standard identifier.
    bool LookupName(const QString& name, int& value) const;

    // Takes scripts as deferred ones: the #define lines of all first, then each one's heads.
    void AddScripts(const QStringList& sources, const QList<QByteArray>& utf8);
    // What AddScripts (with CollectDefines and AddCollected) made known so far.
    ResourceIndex Index() const;
    // The same state from an index made of these scripts before, without reading them for it.
    void AddIndexed(const ResourceIndex& index, const QList<QByteArray>& utf8);

    // Parses the first script still deferred, as a lookup of one of its resources would; false
    // when none is left (the idle warm-up's step: a first lookup then finds its template made).
    bool ParseNextDeferred();
    qsizetype DeferredLeft() const { return m_deferredLeft; }

private:
    friend class ResourceParser;
    // Parses the deferred scripts, or only those that name the resource of this kind ('D'ialog,
    // 'M'enu, 'A'ccelerators, 'T'ool bar, 'B'itmap, 'I'con) when they are known (a lookup's cache
    // fill: the set of resources it describes does not change).
    void parseDeferred(char kind = 0, const QString& key = QString()) const;
    bool isParsed(char kind, const QString& key) const;
    // A #define's value: one added after the index, else the index's.
    bool definedValue(const QString& name, int& value) const;
    bool parseTokens(const QString& text, const QString& source);
    struct Deferred
    {
        QByteArray utf8;
        QString source;
    };
    QList<Deferred> m_deferred;  // parsed ones are emptied
    qsizetype m_deferredLeft = 0;
    QHash<QString, QList<qsizetype>> m_deferredHeads;  // kind and key -> its scripts in m_deferred
    // Templates keep their place while later scripts are parsed: a caller may hold one meanwhile.
    std::unordered_map<QString, DialogTemplate> m_dialogs;
    std::unordered_map<QString, MenuTemplate> m_menus;
    std::unordered_map<QString, AcceleratorTable> m_accelerators;
    std::unordered_map<QString, ToolBarTemplate> m_toolBars;
    QHash<QString, QString> m_bitmaps;
    QHash<QString, QString> m_icons;
    QHash<QString, int> m_defines;
    // An index's defines, sorted by name, looked up where they are instead of put into m_defines
    // (a start asks for a few of them); m_defines holds the ones added after and comes first.
    QList<QPair<QString, int>> m_indexedDefines;
    QStringList m_errors;
};

// The current program's scripts: every "*.rc" below ":/res", read at the program's first use
// (#define lines of all scripts first, each script parsed when one of its resources is asked for).
ResourceScript& Resources();

// The key a resource is kept under: the number, or the name in upper case.
QString ResourceKey(const QString& nameOrNumber);

// Bitmaps and icons of the scripts; a null pixmap or icon when unknown.
QPixmap LoadBitmap(const QString& name);
QPixmap LoadIconPixmap(const QString& name);

}  // namespace zor
