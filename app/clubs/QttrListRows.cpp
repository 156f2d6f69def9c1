/*
 * Holds rating entries in memory while files are merged into them, sorted, moved to other clubs
 * and written out again. LoadFile reads a file into a temporary CQTTRList, splits names that share
 * one column and appends the entries to m_rows; Save and ApplyChanges go the other way and fill
 * such a list from m_rows. The word lists must be set before a load, because rows already held are
 * not split again. Sort hands Compare to the shared row sorter and remembers the column.
 */
#include "clubs/QttrListRows.h"
#include "clubs/ListRowsSort.h"

#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "strings/Collation.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace zor::clubs {

namespace {

QString trimQttrTrailing(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

bool sameNameWord(const QString& a, const QString& b)
{
    return zor::CollateNoCase(a, b) == 0;
}

// An unset path gives an empty list without a message; a file that fails to open is reported and
// gives an empty list too. The order of the lines is kept because SplitWholeName tries the words
// in that order.
QStringList readNameWordList(const QString& valueName)
{
    CRegistry reg;
    const QString path = reg.RegGetString(valueName, QString());
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AfxMessageBox(zor::SystemErrorText(zor::FileOpenErrorCode(path)), MB_OK | MB_ICONEXCLAMATION);
        return {};
    }
    QStringList words;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString word = in.readLine().trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

int compareQttrValues(int a, int b)
{
    // The higher value first.
    return a == b ? 0 : (a > b ? -1 : 1);
}

}  // namespace

void CQttrListRows::SetNameWords(const QStringList& prefixes, const QStringList& postfixes)
{
    m_prefixes = prefixes;
    m_postfixes = postfixes;
}

// Both lists are replaced in one go, so an unset or unreadable file clears the words held before.
void CQttrListRows::ReadNameWords()
{
    SetNameWords(readNameWordList(QStringLiteral("NamePrefixesFile")),
                 readNameWordList(QStringLiteral("NamePostfixesFile")));
}

bool CQttrListRows::IsEncipheredFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("qttr"), Qt::CaseInsensitive) == 0;
}

// Particles are tried in list order, not by their place in the name: for "X von der Y" the list
// "von", "der" gives "X" and "von der Y", but "der", "von" gives "X von" and "der Y". Without a
// particle the last word becomes the last name, together with a suffix after it. A single word is
// taken as a last name with no first name.
QPair<QString, QString> CQttrListRows::SplitWholeName(const QString& name) const
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {QString(), name.trimmed()};
    for (const QString& prefix : m_prefixes) {
        // Starts at 1 so that at least one word is left for the first name.
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (!sameNameWord(words[i], prefix))
                continue;
            if (i == words.size() - 1)
                break;  // the particle alone is no last name: try the next one
            return {words.mid(0, i).join(QLatin1Char(' ')), words.mid(i).join(QLatin1Char(' '))};
        }
    }
    qsizetype split = words.size() - 1;
    for (const QString& postfix : m_postfixes) {
        if (sameNameWord(words.last(), postfix)) {
            // With "jun." as a suffix, "X Y jun." splits at 1 into "X" and "Y jun.". The two words
            // "Y jun." keep the split at 1, since 0 would leave no first name.
            if (words.size() > 2)
                split = words.size() - 2;
            break;
        }
    }
    return {words.mid(0, split).join(QLatin1Char(' ')), words.mid(split).join(QLatin1Char(' '))};
}

bool CQttrListRows::LoadFile(const QString& path)
{
    zor::WaitCursor wait;
    CQTTRList list;
    const bool read = IsEncipheredFile(path) ? list.ReadEncrypted(path) : list.Read(path);
    if (!read)
        return false;
    const bool whole = list.FamNameHasWholeName();
    m_rows.reserve(m_rows.size() + list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
        QTTRParam p = list.GetParameters(i);
        if (whole) {
            // Entries with the value 0 are dropped in whole-name lists; lists with separate name
            // columns keep them.
            if (p.value == 0)
                continue;
            QString name = p.lastName;
            // Cuts from the bracket on, with the one character before it: "X Y [Z]" has its
            // bracket at 4 and keeps 3 characters. qMax covers a bracket at 0, where
            // QString::left(-1) would return the whole text.
            const qsizetype bracket = name.indexOf(QLatin1Char('['));
            if (bracket >= 0)
                name = name.left(qMax<qsizetype>(0, bracket - 1));
            const auto [first, last] = SplitWholeName(TrimListBlanks(name));
            p.firstName = first;
            p.lastName = last;
        }
        m_rows << p;
    }
    Sort(QttrColLast, true);
    return true;
}

void CQttrListRows::Clear()
{
    m_rows.clear();
    m_nSortColumn = -1;
}

// The chosen column decides first and the other three break ties, so 0 means that all four are
// equal. An unknown column sorts like the last name.
int CQttrListRows::Compare(const QTTRParam& a, const QTTRParam& b, int column)
{
    auto text = [](const QString& x, const QString& y) { return zor::CollateNoCase(x, y); };
    int c = 0;
    switch (column) {
    case QttrColFirst:
        if ((c = text(a.firstName, b.firstName)) || (c = text(a.lastName, b.lastName)) || (c = text(a.club, b.club)))
            return c;
        return compareQttrValues(a.value, b.value);
    case QttrColClub:
        if ((c = text(a.club, b.club)) || (c = text(a.lastName, b.lastName)) || (c = text(a.firstName, b.firstName)))
            return c;
        return compareQttrValues(a.value, b.value);
    case QttrColValue:
        if ((c = compareQttrValues(a.value, b.value)) || (c = text(a.lastName, b.lastName)) ||
            (c = text(a.firstName, b.firstName)))
            return c;
        return text(a.club, b.club);
    default:
        if ((c = text(a.lastName, b.lastName)) || (c = text(a.firstName, b.firstName)) || (c = text(a.club, b.club)))
            return c;
        return compareQttrValues(a.value, b.value);
    }
}

void CQttrListRows::Sort(int column, bool removeDuplicates)
{
    SortListRows(m_rows, column, removeDuplicates, column, &CQttrListRows::Compare);
    m_nSortColumn = column;
}

bool CQttrListRows::Save(const QString& path)
{
    CQTTRList list;
    list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    for (const QTTRParam& p : m_rows)
        list.AddEntry(trimQttrTrailing(p.lastName), trimQttrTrailing(p.firstName), trimQttrTrailing(p.club),
                      QString::number(p.value));
    // ".csv" in any letter case is the plain form; every other name the enciphered one.
    const bool plain = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    const bool written = plain ? list.Write(path) : list.WriteEncrypted(path);
    if (written)
        m_bSaved = true;
    return written;
}

void CQttrListRows::ApplyChanges(const QList<ChangeParam>& changes)
{
    zor::WaitCursor wait;
    CQTTRList list;
    list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    for (const QTTRParam& p : m_rows)
        list.AddEntry(p.lastName, p.firstName, p.club, QString::number(p.value));
    // The look-up halves the list: it must be in the look-ups' own order.
    if (!list.IsSorted())
        list.Sort();
    for (const ChangeParam& change : changes) {
        if (change.oldQualifier != change.newQualifier)
            continue;
        const int value = list.GetTTRValue(change.lastName, change.firstName, change.oldClub);
        if (value <= 0)
            continue;
        // The index is asked for straight after the look-up, because the call names no player and
        // relies on what GetTTRValue found. Names are taken from the entry, so the list's spelling
        // survives a different one in the change.
        int index = 0;
        list.GetStartEntry(index);
        const QTTRParam found = list.GetParameters(index);
        list.SetEntry(index, found.lastName, found.firstName, change.newClub, QString::number(value));
    }
    m_rows.clear();
    for (int i = 0; i < list.GetCount(); ++i)
        m_rows << list.GetParameters(i);
    Sort(QttrColLast, false);
    m_bSaved = false;
}

}  // namespace zor::clubs
