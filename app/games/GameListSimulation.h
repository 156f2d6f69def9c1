#pragma once
// "Ergebnisse simulieren" on the selected games of a list: after one
// question every selected game without a result gets a random result through
// the result simulator (the same road as an entered result, one transaction
// per game); a Swiss round completed by them is drawn afterwards.
// Widget-free; the question goes through the UI port.

#include <QList>

class CViewBase;
class CZorDocument;

class CGameListSimulation
{
public:
    CGameListSimulation(CZorDocument* doc, CViewBase* sender);

    // The games that got a result; empty after No.
    QList<long> SimulateSelected(const QList<long>& games);
    // A Swiss round was drawn afterwards (the callable list refills).
    bool SwissRoundDrawn() const { return m_swissDrawn; }

private:
    CZorDocument* m_doc;
    CViewBase* m_sender;
    bool m_swissDrawn = false;
};
