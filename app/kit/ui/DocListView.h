#pragma once
#include "ui/UiOnly.h"
// The base of the tournament's editable record lists (clubs, classes,
// competitions): the document, its tournament kind, the view's own set, the
// sender bit of its hints and the column popup menu the view owns.

#include "kit/ui/ZorView.h"

#include <memory>

class CDaoDatabase;
class CZorDoc;

class CDocListView : public CZorView
{
    Q_OBJECT
public:
    // An editable list with its caption (a string id) and the hint sender bit it announces changes with.
    CDocListView(int formId, unsigned captionId, long senderBit, QWidget* parent);
    ~CDocListView() override;

    long SenderBit() const override { return m_senderBit; }
    bool IsTeam() const { return m_bTeam; }
    bool IsMini() const { return m_bMini; }

protected:
    CZorDoc* doc() const;
    // The document with its tournament kind read (team, mini championship); null without one.
    CZorDoc* ReadDocKind();
    // The view's own set on the document's connection, made once.
    template <class Set> void MakeOwnSet(std::unique_ptr<Set>& set, CZorDoc* d)
    {
        if (!set) {
            set = std::make_unique<Set>(d, docDatabase(d));
            m_pSet = set.get();
        }
    }
    // Writes a record's cells (one per column, the first the row's label) into
    // the shown columns of row, which insert adds first; the row's index.
    int WriteRowCells(int row, bool insert, long id, const QString* cells, int count);

    bool m_bTeam = false;
    bool m_bMini = false;

private:
    static CDaoDatabase* docDatabase(CZorDoc* d);

    long m_senderBit;
};
