#pragma once
#include "ui/UiOnly.h"
// The competition bar of the time plan: the competition box, "Alle" and the
// sub-competition box. A choice sets the list's filter through the view's
// callback; the chosen competition marks its games in the grid.

#include <QList>
#include <QString>

#include <functional>

class CZorDoc;
class QComboBox;
class QPushButton;
class QWidget;

class CTimePlanCompFilter
{
public:
    // apply receives the list's whole filter (base filter and the chosen competitions).
    CTimePlanCompFilter(QWidget* parent, std::function<CZorDoc*()> doc, QString baseFilter,
                        std::function<void(const QString&)> apply);

    QComboBox* CompetitionBox() const { return m_compBox; }
    // The sub-competition box: 0 "Alle Teilwettb.", else one part of the chosen entry.
    QComboBox* SubCompetitionBox() const { return m_subBox; }
    QPushButton* AllButton() const { return m_allButton; }
    // The competition whose games the grid marks; 0 or 1: none.
    long SelectedComp() const { return m_selectedComp; }
    // The play mode of the chosen competition or part, read when it was chosen; -1 when none is chosen.
    int SelectedPlayMode() const { return m_selectedPlayMode; }

    void SelectCompetition(int index);
    void SelectSubCompetition(int index);
    void SelectAll();
    // Both boxes filled anew (the first showing: every competition chosen).
    void Reset();
    // The competitions changed: both boxes filled anew, the chosen part kept by its name.
    void Reload();
    // The competition box filled anew, its current entry kept by its name.
    void FillCompetitions();
    // The chosen part, else the chosen competition and every further part of the box.
    QList<long> ChosenForRounds() const;
    void Place(int margin, int top, int height);

private:
    void fillParts();
    void applyFilter(const QList<long>& comps);
    int playModeOf(long comp) const;

    std::function<CZorDoc*()> m_doc;
    QString m_baseFilter;
    std::function<void(const QString&)> m_apply;
    QComboBox* m_compBox = nullptr;
    QPushButton* m_allButton = nullptr;
    QComboBox* m_subBox = nullptr;
    QList<QList<long>> m_compEntries;
    QList<long> m_subEntries;  // the competition of each entry of the sub-competition box (1: all)
    QList<long> m_chosenComps;
    long m_selectedComp = 0;
    int m_selectedPlayMode = -1;
};
