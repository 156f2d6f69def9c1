#pragma once
// The lines of the competition chooser and the rules for selecting them:
// the grouped list (a group line followed by its part competitions) or a flat
// list of common names, the preselection from the caller's list, the
// "Nur Einzel/Doppel/Mixed" selections, a group line carrying its parts with
// it, and what OK hands back. The dialog only shows the lines.

#include "competitions/CommonCompList.h"

#include <QList>
#include <QString>

class CItemList;
class CZorDoc;

namespace zor::choosers {

class CCompChooserList
{
public:
    using Item = CCommonCompList::Item;

    enum Mode {
        Grouped = 0,                   // groups by common name and stage
        CommonNames = 1,               // one line per competition, follow-up competitions left out
        CommonNamesWithFollowUps = 2,  // one line per common name, follow-up competitions included
    };

    // Reads the lines; filter and sort in the database's criteria syntax (empty: none).
    void Fill(CZorDoc* doc, int mode, const QString& filter, const QString& sort);
    void SetItems(const QList<Item>& items) { m_items = items; }
    const QList<Item>& Items() const { return m_items; }

    // The first line with this text, case ignored as a list box searches; -1 when none.
    int FindExact(const QString& text) const;

    // The lines the caller's list selects: all when it is empty; else each
    // entry by its text, by its text as a part line, by its common name as a
    // part line, or (without a stage text) every part line beginning with it;
    // then each group whose part lines are all selected.
    QList<bool> Preselect(const CItemList& chosen) const;
    // Exactly the lines whose text contains text (case counts).
    QList<bool> SelectByText(const QString& text) const;
    // After the caret line changed: a group line's parts follow its state.
    void FollowGroup(QList<bool>& selected, int caret) const;
    // The chosen competitions (group lines are not saved): text and ID, in list order.
    void Save(const QList<bool>& selected, CItemList& chosen) const;

private:
    QList<Item> m_items;
};

}  // namespace zor::choosers
