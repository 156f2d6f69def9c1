#pragma once
#include "ui/UiOnly.h"
// The configuration assistant ("Konfigurations-Assistent"): a tab control
// showing one page at a time, "&Zurück" and "&Weiter" walking through them,
// "&Fertig stellen" on the last page generating the classes and competitions
// and writing the table list and the settings. Pages keep their values in
// the assistant's state; a page object lives only while it is shown.

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigGeneration.h"
#include "ui/Dialog.h"

#include <QList>

#include <functional>
#include <memory>

class CTabCtrl;
class CZorDoc;
namespace zor {
class QtUiPort;
}

namespace assistant {

class CConfigAssDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CConfigAssDlg(CZorDoc* doc, QWidget* parent = nullptr);
    ~CConfigAssDlg() override;

    CConfigAssState& State() { return m_state; }
    CZorDoc* Doc() const { return m_pDoc; }

    // The page list: the title string ids (= page ids) in order.
    const QList<unsigned>& PageList() const { return m_pages; }
    int CurrentIndex() const { return m_current; }
    CDialog* CurrentPage() const { return m_page.get(); }
    CTabCtrl* Tabs() const { return m_tab; }
    // What the finish added (empty until then).
    const GenerationResult& Result() const { return m_result; }

    // The age-groups page unticked a group: its page (and "Wettbewerbe" when
    // no group is left) goes at once; the current page is shown again.
    void RemovePage(unsigned titleId);

protected:
    bool OnInitDialog() override;

private:
    void buildPageList();
    void showPage(int index);
    void destroyPage();
    void saveCurrent();
    void onBack();
    void onNext();
    void onTabChanged(int index);
    void finish();

    CZorDoc* m_pDoc;
    CConfigAssState m_state;
    CTabCtrl* m_tab = nullptr;
    QList<unsigned> m_pages;
    int m_current = -1;
    unsigned m_currentId = 0;
    std::unique_ptr<CDialog> m_page;
    std::function<void()> m_savePage;
    bool m_switching = false;
    GenerationResult m_result;
};

// Registers the assistant's dialog with the program's UI port.
void RegisterConfigAssistant(zor::QtUiPort& port);

}  // namespace assistant
