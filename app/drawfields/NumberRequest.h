#pragma once
// One number asked for the draw: how many top players go straight into the
// final round, how many Swiss rounds are played, how many placed players of
// a qualification list qualified. CNumberValue holds the rules the dialog
// keeps (the value between minimum and maximum, digits only); the dialog
// (ui/HowManyToBeSetDlg) shows a NumberRequest through the UI port.

#include "port/DialogRequest.h"

#include <QString>

class CNumberValue
{
public:
    int Value() const { return m_value; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // Raised to the minimum, then lowered to the maximum.
    void SetValue(int v) { m_value = qMin(qMax(v, m_min), m_max); }
    void SetMinValue(int v)
    {
        m_min = v;
        if (m_value < v)
            m_value = v;
    }
    void SetMaxValue(int v)
    {
        m_max = v;
        if (m_value > v)
            m_value = v;
    }
    // The text of the edit field with every character that is no digit
    // removed; caret (a position in text) moves left past each removed
    // character before it.
    static QString KeepDigits(const QString& text, int* caret = nullptr)
    {
        QString kept;
        int newCaret = caret ? *caret : 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
                kept += text.at(i);
            else if (caret && i < *caret)
                --newCaret;
        }
        if (caret)
            *caret = newCaret;
        return kept;
    }

private:
    int m_value = 8;
    int m_min = 0;
    int m_max = 32;
};

struct NumberRequest
{
    static constexpr const char* kDialog = "CHowManyToBeSetDlg";
    enum Kind {
        TopPlayers = 0,        // "Top-Spieler direkt qualifizieren"
        SwissRounds = 1,       // "Schweizer System"; groupIndex names the groups
        QualifiedPlayers = 2,  // "Anzahl der qualifizierten Spieler"; text names the stage
    };
    int kind = TopPlayers;  // in
    int value = 8;          // in and out
    int minimum = 0;        // in
    int maximum = 32;       // in
    int groupIndex = -1;    // in: -1 none, 0 all groups, else that group
    QString text;           // in

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        w("Value", value);
        w("Minimum", minimum);
        w("Maximum", maximum);
        w("GroupIndex", groupIndex);
        w("Text", text);
    }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};
