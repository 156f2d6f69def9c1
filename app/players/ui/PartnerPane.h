#pragma once
#include "ui/UiOnly.h"
// The form below the individual players list (CPartnerAreaWidget): the
// selected person's doubles and mixed partners with the classes they play,
// their entry states, the text field and, in a mini championship, the address
// button. It keeps the person it shows, the entry states read for him and the
// partners chosen in the boxes until they are carried over: when a box is
// left, another person is selected, the window changes or a command runs.
// Each carry-over and the text field write in a transaction of their own.

#include "players/PartnerArea.h"

class CPartnerAreaWidget;
class IPartnerPaneHost;
class QWidget;

class CPartnerPane
{
public:
    // Makes the form as a child of the view.
    explicit CPartnerPane(IPartnerPaneHost& view);
    ~CPartnerPane();
    CPartnerPane(const CPartnerPane&) = delete;
    CPartnerPane& operator=(const CPartnerPane&) = delete;

    CPartnerAreaWidget* Widget() const { return m_widget; }
    // The entry states and the persons the boxes offer read anew (open, F5, another computer's entries).
    void ReadEntries();
    // Shows the selected person (nothing unless one row is selected); a choice pending
    // for the person shown so far is carried over first.
    void Show();
    // The person shown is read anew at the next Show (his record was written).
    void Forget() { m_person = 0; }
    // Carries the chosen partners over; true when a record changed (the list is made anew).
    bool ApplyPending();
    // Which partner boxes the class typed in the row offers (the entry states of a new class).
    void ShowOffers(bool doubles, bool mixed);
    // Enter and Escape in the form (see CIndivPlayersView::PreTranslateKey); false: not the form's.
    bool PreTranslateKey(QWidget* focus, int key);

private:
    void boxEntered(int compType);
    void boxLeft(int compType);
    // The drop-down closed: no partner empties the pair class; a namesake of the person there empties it too.
    void closeUp(int compType);
    void unlock(int compType);
    void textLeft();
    void editAddress();

    IPartnerPaneHost& m_view;
    CPartnerAreaWidget* m_widget = nullptr;
    CPartnerArea m_area{nullptr};
    long m_person = 0;  // the person the form shows
};
