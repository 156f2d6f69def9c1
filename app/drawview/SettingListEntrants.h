#pragma once
// The entrant rows of a competition as the seeding list dialog shows them:
// read once, while the board holds the entries pending until the take-over
// entered in a look-ahead it rolls back, so the dialog works on values and
// nothing is written before its OK. An entrant is known by its player, pair
// or team: entered again, its row may carry another ID. OK compares the file
// with what the dialog was shown inside its transaction.

#include "drawview/EntrantChanges.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CZorDoc;

namespace zor::drawview {

struct SettingListEntrant
{
    long id = 0;      // the entry row
    long first = 0;   // the player or team
    long second = 0;  // the partner of a pair, else 0
    QString name;
    // The row's fields; empty where the file holds null.
    std::optional<int> ttr;
    std::optional<int> prevGroupRank;
    std::optional<int> prevRankOffset;
    std::optional<int> prevGroupNum;
    std::optional<int> prevGroupPos;
    std::optional<int> setPosition;
    std::optional<int> qualified;
    std::optional<int> present;
    std::optional<int> waiting;

    quint64 Key() const;
    // Present and not on the waiting list, as the file's filters read it (null is neither yes nor no).
    bool Seedable() const;
    // Seedable and not directly qualified for a later stage.
    bool Open() const;
    // The row as the comparer of what changed meanwhile takes it: every field the dialog shows counts.
    ShownEntrant Shown() const;
    bool operator==(const SettingListEntrant&) const = default;
};

struct SettingListEntries
{
    bool found = false;  // the file holds the competition
    QString compName;
    QList<SettingListEntrant> rows;  // in ID order

    static SettingListEntries Read(CZorDoc* doc, long compID);
    const SettingListEntrant* Row(long id) const;
    const SettingListEntrant* RowOfKey(quint64 key) const;
    // What differs in now, one German line per entrant; empty when nothing does.
    QStringList Changes(const SettingListEntries& now) const;
    // The rows of now for the given rows of this read (0 stays 0; a row whose
    // entrant is not in now gives -1).
    QList<long> RowsNow(const SettingListEntries& now, const QList<long>& ids) const;
};

}  // namespace zor::drawview
