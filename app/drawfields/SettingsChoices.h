#pragma once
// A setting the draw's small dialogs choose: how many placings the winner
// list shows ("Settings"/"MaxShownRank", 999 = all). The Ask function reads
// the setting, asks through the UI port and writes it back only after OK. The
// default federation rule set is chosen in competitions/RuleSetChoice.h.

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

namespace zor {
// IDOK after the setting was written, IDCANCEL when nothing changed.
int AskMaxShownRanks();
}  // namespace zor
