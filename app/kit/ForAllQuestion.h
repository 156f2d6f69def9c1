#pragma once
// The question of a run over several selected records ("Soll ... gelöscht
// werden?"), asked with the box that offers "Antwort für alle Datensätze
// übernehmen": once per record until the user ticks that box, then the same
// answer for the rest. Cancel, or any answer given for all, ends the asking;
// only Yes applies the action.

#include <QString>

class CForAllQuestion
{
public:
    // Before a run: Yes/No for one record, Yes/No/Cancel for several; no answer yet.
    void Begin(int selectedRows);
    // Whether the action applies to the next record; asks unless "for all" was ticked.
    bool Ask(const QString& text);
    // The run ends: the user cancelled, or answered other than Yes for all.
    bool Stopped() const;

    unsigned Type() const { return m_type; }
    int Answer() const { return m_answer; }
    bool ForAll() const { return m_forAll; }
    int Asked() const { return m_asked; }

private:
    unsigned m_type = 0x4;
    int m_answer = 1;  // IDOK: no answer yet
    bool m_forAll = false;
    int m_asked = 0;
};
