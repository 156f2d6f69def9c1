#pragma once
#include "ui/UiOnly.h"
// The frame of every single view of a tournament: 600 x 500 pixels, or
// maximised when the last resized child frame was, placed inside the MDI
// area; every size change tells
// the main frame to let the views apply their deferred updates; Enter and
// Escape reach every control of the frame.

#include "ui/MDIChildWnd.h"

#include <QSet>

class CChildFrame : public CMDIChildWnd
{
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 600;
    static constexpr int kDefaultHeight = 500;

    explicit CChildFrame(QWidget* parent = nullptr);

    bool IsClosing() const { return m_bClosing; }

protected:
    void OnSize(int cx, int cy) override;
    void OnClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A new window lies wholly inside the MDI area (smaller when the area is).
    void keepInsideArea();
    // Sends the key to every control of the frame except the one that had it.
    void forwardKey(QObject* origin, int key);
    bool m_bClosing = false;
    bool m_bShown = false;
    bool m_bForwarding = false;
    // The controls that had the key in the round being forwarded: each gets it once.
    QSet<QObject*> m_keyReceivers;
};
