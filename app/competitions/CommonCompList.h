#pragma once
// The competitions of a tournament grouped into events: all competitions
// with the same common name and stage (for instance the part competitions of
// one class's preliminary stage) form one group, named by the common name
// and, when the group's first competition has one, the stage text in
// brackets. The competition chooser and the lists of other views show these
// groups.
//
// The chooser's items keep their kind apart from their value: a group item
// carries its part count, a competition or part item its competition ID, so
// no identifier is ever mistaken for a count (files converted from older
// versions hold identifiers below 1000).

#include "foundation/document/CompetitionStages.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class CDaoDatabase;
class CZorDoc;

class CCommonCompList
{
public:
    struct Group
    {
        QString name;
        QList<long> ids;
        // The first competition's part text; a group of one competition without it is one item.
        QString firstPart;
    };

    // One line of the chooser.
    struct Item
    {
        enum Kind {
            GroupItem,        // a group header; value = its number of competitions
            CompetitionItem,  // a competition shown by its group's name; value = its ID
            PartItem,         // "\t" and a part competition's name; value = its ID
        };
        Kind kind = CompetitionItem;
        QString text;
        long value = 0;

        bool IsCompetition() const { return kind != GroupItem; }
        bool operator==(const Item&) const = default;
    };

    // Without a database the document's.
    CCommonCompList(CZorDoc* doc, CDaoDatabase* db = nullptr) : m_pDoc(doc), m_pDatabase(db) {}

    // Appends the groups of the competitions that pass the filter; true.
    bool Fill();
    // Appends the groups of the rows CCompetitionStages::ReadStageRows read (every competition, no filter).
    void Fill(const QList<CCompetitionStages::StageRow>& rows);
    void RemoveAll() { m_list.clear(); }
    const QList<Group>& Groups() const { return m_list; }

    // The chooser's items of every group: the group (or, for a single
    // competition without part text, the competition itself), then its part
    // competitions among shown (all when shown is null).
    QList<Item> ChooserItems(const QSet<long>* shown = nullptr) const;
    // The competitions among the selected items (group items are not saved).
    static QList<Item> SelectedCompetitions(const QList<Item>& items, const QList<bool>& selected);

    // Criteria for the competitions, in the database's criteria syntax; empty: all.
    QString m_strFilter;

private:
    void add(long id, const QString& name, const std::optional<QString>& common, const std::optional<short>& stage,
             const QString& stageText, const QString& part, bool first);

    CZorDoc* m_pDoc;
    CDaoDatabase* m_pDatabase;
    QList<Group> m_list;
    // Competition names, for part items.
    QHash<long, QString> m_names;
    // The last competition's common name and stage (null ones count as values of their own).
    std::optional<QString> m_lastCommon;
    std::optional<short> m_lastStage;
};
