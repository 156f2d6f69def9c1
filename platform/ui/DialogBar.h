#pragma once
#include "ui/UiOnly.h"
// A bar of controls built from a dialog template, placed by the frame (above
// or below its views). The controls' commands and notifications go along the
// command route of the router (the main window's unless one is set), and the
// controls' states are asked of the same route.

#include "ui/DialogUnits.h"

#include <QWidget>

namespace zor {
class CommandRouter;
}

class CDialogBar : public QWidget
{
    Q_OBJECT
public:
    explicit CDialogBar(QWidget* parent = nullptr);
    ~CDialogBar() override;

    // Builds the controls; style and id are kept for the frame. False when the template is missing.
    bool Create(QWidget* parent, unsigned templateId, unsigned style, unsigned id);

    QWidget* GetDlgItem(int id) const;
    template <class T> T* GetDlgItem(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    const QList<QWidget*>& Controls() const { return m_controls; }
    unsigned GetBarStyle() const { return m_barStyle; }

    void SetRouter(zor::CommandRouter* router) { m_router = router; }
    zor::CommandRouter* Router() const;

    QSize sizeHint() const override { return m_size; }

protected:
    // A control's notification; the default routes it.
    virtual void OnControlNotify(int id, unsigned code);

private:
    QList<QWidget*> m_controls;
    QSize m_size;
    unsigned m_barStyle = 0;
    zor::CommandRouter* m_router = nullptr;
    bool m_closing = false;
};
