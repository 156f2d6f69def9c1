#pragma once
// Two settings the draw's small dialogs choose: how many placings the winner
// list shows ("Settings"/"MaxShownRank", 999 = all) and the federation rule
// set the tournament follows by default ("Settings"/"DefaultWO", stored as the
// federation's short name). The Ask functions read the setting, ask through
// the UI port and write it back only after OK.

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

// The box "Alle Platzierungen anzeigen" and the field "Max. angezeigter Rang:"
// kept in step: the box is set exactly when the field is empty.
class CShownRanksChoice
{
public:
    static constexpr int kAllRanks = 999;
    static constexpr int kDefaultRanks = 4;

    void Load(int stored);
    // Setting the box empties the field; clearing it puts the default back.
    void SetAll(bool all);
    // The field's text with only its digits kept (caret as for the number dialogs).
    void SetText(const QString& text, int* caret = nullptr);

    bool All() const { return m_text.isEmpty(); }
    QString Text() const { return m_text; }
    // The value stored: 999 when every placing is shown, else the field's number.
    int Stored() const { return All() ? kAllRanks : m_text.toInt(); }

private:
    QString m_text = QString::number(kDefaultRanks);
};

struct MaxShownRanksRequest
{
    static constexpr const char* kDialog = "CMaxShownRanksDlg";

    int ranks = CShownRanksChoice::kDefaultRanks;  // in and out: 999 = all

    template <class Wire> void Inputs(Wire& w) { w("Ranks", ranks); }
    template <class Wire> void Answers(Wire& w) { w("Ranks", ranks); }
};

struct SelectRuleSetRequest
{
    static constexpr const char* kDialog = "CSelectWODlg";

    QStringList federations;  // in: the names, sorted
    QString federation;       // in: the preset (may be empty); out: the chosen name

    template <class Wire> void Inputs(Wire& w)
    {
        w("Federations", federations);
        w("Federation", federation);
    }
    template <class Wire> void Answers(Wire& w) { w("Federation", federation); }
};

namespace zor {
// IDOK after the setting was written, IDCANCEL when nothing changed.
int AskMaxShownRanks();
int AskDefaultRuleSet();
}  // namespace zor
