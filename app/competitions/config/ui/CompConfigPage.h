#pragma once
#include "ui/UiOnly.h"
// The configuration assistant's competition pages: how the generated
// competitions are played. CIndivCompConfigPage has a row each for singles,
// doubles and mixed, CTeamCompConfigPage one row plus the team play system and
// the team kind. The pages write nothing: they keep the choices in the
// assistant's values (the team kind and a user play system too), from which
// the assistant's finish writes every generated competition. The assistant
// hosts them as child pages (Create(parent)).

#include "competitions/config/CompConfigAssistant.h"
#include "competitions/config/ui/CompConfRow.h"
#include "ui/Dialog.h"

#include <memory>
#include <vector>

class CZorDoc;
class QAbstractButton;

namespace zor::compconf {

class CCompConfigPage : public CDialog
{
    Q_OBJECT
public:
    CCompConfigPage(unsigned templateId, CZorDoc* doc, AssistantCompConfig& assistant, int rows, bool individual,
                    QWidget* parent = nullptr);

    // Called by the assistant when the page is left and before it generates.
    virtual void SaveToAssistant() = 0;
    // The assistant's finish button: "&Fertig stellen", enabled once an age group is chosen.
    void UpdateNextButton(QAbstractButton* finish) const;
    bool IsChanged() const { return m_bChanged; }
    ChoiceState RowState(int row) const { return m_rows[size_t(row)]->Read(); }

protected:
    bool OnInitDialog() override;
    virtual void LoadFromAssistant() = 0;
    // After the base initialisation, before the rows are shown.
    virtual void PrepareControls() {}

    CZorDoc* m_pDoc;
    AssistantCompConfig& m_assistant;
    std::vector<std::unique_ptr<CCompConfRow>> m_rows;
    ChoiceState m_values[kAssistantRows];
    bool m_bChanged = false;
};

class CIndivCompConfigPage : public CCompConfigPage
{
    Q_OBJECT
public:
    CIndivCompConfigPage(CZorDoc* doc, AssistantCompConfig& assistant, QWidget* parent = nullptr);
    void SaveToAssistant() override;

protected:
    void LoadFromAssistant() override;
    void PrepareControls() override;
};

class CTeamCompConfigPage : public CCompConfigPage
{
    Q_OBJECT
public:
    CTeamCompConfigPage(CZorDoc* doc, AssistantCompConfig& assistant, QWidget* parent = nullptr);
    void SaveToAssistant() override;

    int m_nPlaySystem = kNone;
    int m_nTeamKind = 0;  // not read from the tournament

protected:
    void LoadFromAssistant() override;
    void PrepareControls() override;
};

}  // namespace zor::compconf
