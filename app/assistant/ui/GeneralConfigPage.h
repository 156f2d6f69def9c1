#pragma once
#include "ui/UiOnly.h"
// "Allgemein", the assistant's first page: the sexes, the competition types,
// the table numbers, certificate forms, TTR regard, the rule set and the
// Q-TTR list. The assistant goes on only when a competition type is chosen
// and the table numbers are valid.

#include "assistant/ui/ConfigPage.h"

#include <QStringList>

namespace zor {
struct FileDialogRequest;
}

namespace assistant {

class CGeneralConfigPage : public CConfigPage
{
    Q_OBJECT
public:
    explicit CGeneralConfigPage(CConfigAssDlg& assistant);

    void UpdateNextButton() override;
    void UpdateBackButton() override;
    void SaveToAssistant() override;
    void LoadFromAssistant() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void onSex();
    void onType(int id);
    void setTeamMode(bool team);
    void updateCertButtons();
    void showQttrRow();
    void chooseForm(bool singles);
    void chooseQttrList();
    // The open or save dialog in the local data folder; false when cancelled or failed (told).
    bool askFile(zor::FileDialogRequest& request, QString& path) const;
    // A chosen template is copied to a new form the user names; false leaves the form as it was.
    bool copyTemplate(QString& path) const;
    // The name relative to the file, or empty (told) when the configuration field is too short for it.
    QString fittingName(const QString& path, const QString& field, unsigned message) const;
    bool tablesValid(int* first = nullptr, int* last = nullptr) const;
    int docKind() const;

    int m_sex = 0;
    bool m_singles = false, m_doubles = false, m_mixed = false, m_team = false;
    bool m_autoTables = false, m_regardTTR = false;
    QStringList m_federations;  // display names
    QStringList m_shortNames;   // in the same order
};

}  // namespace assistant
