#pragma once
#include "ui/UiOnly.h"
// The base of the tournament's editable record lists (clubs, classes,
// competitions): the document, its tournament kind, and the column popup
// menu the view owns.

#include "kit/ui/ZorView.h"

class CZorDoc;

class CDocListView : public CZorView
{
    Q_OBJECT
public:
    // An editable list with its caption (a string id).
    CDocListView(int formId, unsigned captionId, QWidget* parent);
    ~CDocListView() override;

    bool IsTeam() const { return m_bTeam; }

protected:
    CZorDoc* doc() const;
    // The document with its tournament kind read (team, mini championship); null without one.
    CZorDoc* ReadDocKind();

    bool m_bTeam = false;
    bool m_bMini = false;
};
