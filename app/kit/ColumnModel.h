#pragma once
// The columns of a list view without any widget: which columns exist, which
// are shown (a user-chosen set, all, the standard or the most important
// ones), in which order, and how all this is kept in the view's own section
// of the user profile ("SpecColumnsCode", "StandardColumns",
// "ImportantColumns", "HiddenColumns", "ColumnSequence", "ColWidth[%d]").
//
// Columns have fixed indexes 0 .. count - 1; every mask has bit c for
// column c. Only shown columns are list columns, in index order; the list's
// display order comes from Order().

#include "kit/ListViewTypes.h"

#include <QList>
#include <QString>

class CColumnModel
{
public:
    // What a derived view declares before the layout is loaded.
    struct Definition
    {
        int columns = 0;                // at most 32
        unsigned all = 0;               // the columns that exist for the document
        unsigned fixed = 0;             // cannot be hidden
        unsigned defaultStandard = 0;   // the built-in standard set
        unsigned defaultImportant = 0;  // the built-in most important set
        unsigned withheld = 0;          // hidden on loading and out of every set but all; still offered
        QList<int> defaultOrder;        // every column once; empty: index order
    };

    void SetSection(const QString& section) { m_section = section; }
    const QString& Section() const { return m_section; }

    // Takes the definition, reads the sets and the hidden mask of the profile
    // (defaults: set 2, the built-in sets, everything outside the standard
    // set hidden), hides the columns outside `all` for good and the withheld
    // ones for now, applies the set in force and reads the stored order.
    void Load(const Definition& definition);

    // When the set in force is 1, 2 or 3: hidden = columnBits without that set.
    void ApplyColumnSet(unsigned columnBits);
    // The stored "ColumnSequence" when it names as many columns as the order
    // holds now; otherwise the order stays.
    bool LoadColumnOrder();
    // "HiddenColumns", the set in force derived from the shown columns
    // ("SpecColumnsCode") and "ColumnSequence".
    void SaveLayout();
    // The set that the shown columns equal (1 all, 2 standard, 3 important, else 0).
    int CurrentSet() const;

    // Stored width of a column, 0 when none.
    int StoredWidth(int column) const;
    void StoreWidth(int column, int width) const;

    // Number of shown columns with an index below column (0 for column <= 0).
    int VisiblePos(int column) const;
    // The column shown as list column position; -1 when none.
    int ColumnFromVisiblePos(int position) const;
    bool IsShown(int column) const
    {
        return !(m_hidden & listview::ColumnBit(column)) && column >= 0 && column < m_columns;
    }
    int ShownCount() const;
    // The list columns in display order (skipping hidden columns); empty when no order is set.
    QList<int> ListColumnOrder() const;

    // The chooser's result for the standard and important sets.
    enum class SetChoice { None, AsStandard, AsImportant, ResetStandard, ResetImportant };
    // Returns the sets written: kStandardSetWritten, kImportantSetWritten.
    unsigned ApplySetChoice(SetChoice choice);
    static constexpr unsigned kStandardSetWritten = 0x1;
    static constexpr unsigned kImportantSetWritten = 0x2;
    // A sibling list's new standard (standard true) or important set: the set becomes mask plus
    // the bits of keep it had; written to the section when it changed.
    void SetColumnSet(bool standard, unsigned mask, unsigned keep);
    // Every column of the set shown, the others hidden (the menu's set commands).
    unsigned HiddenForSet(unsigned set) const { return ~set; }
    // Back to the built-in order and standard sets; returns the new hidden mask.
    unsigned ResetToDefaults();

    int Columns() const { return m_columns; }
    int ColumnSetInForce() const { return m_set; }
    unsigned Hidden() const { return m_hidden; }
    void SetHidden(unsigned hidden) { m_hidden = (hidden | ~m_all) & listview::AllBits(m_columns); }
    unsigned All() const { return m_all; }
    unsigned Fixed() const { return m_fixed; }
    unsigned Locked() const { return m_locked; }
    void SetLocked(unsigned locked) { m_locked = locked; }
    unsigned Standard() const { return m_standard; }
    // The document changed what belongs to the standard set (not stored; the user's choice stays).
    void ChangeStandardSet(unsigned standard) { m_standard = standard & m_all; }
    void ChangeImportantSet(unsigned important) { m_important = important & m_all; }
    unsigned Important() const { return m_important; }
    unsigned DefaultStandard() const { return m_defaultStandard; }
    unsigned DefaultImportant() const { return m_defaultImportant; }
    unsigned Shown() const { return m_all & ~m_hidden; }
    const QList<int>& Order() const { return m_order; }
    void SetOrder(const QList<int>& order);
    const QList<int>& DefaultOrder() const { return m_defaultOrder; }

private:
    QString m_section;
    int m_columns = 0;
    int m_set = listview::SetStandard;
    unsigned m_hidden = 0;
    unsigned m_all = 0;
    unsigned m_fixed = 0;
    unsigned m_locked = 0;
    unsigned m_standard = 0;
    unsigned m_important = 0;
    unsigned m_defaultStandard = 0;
    unsigned m_defaultImportant = 0;
    QList<int> m_order;
    QList<int> m_defaultOrder;
};
