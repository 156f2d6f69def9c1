#pragma once
#include "ui/UiOnly.h"
// The class bar above the players and the teams list: a combo box with
// "Alle Klassen" and the classes by name, and the button "Alle". Each
// control carries its tip as "status text\ntool tip". The bar only shows the
// choice; the view filters when it is told a class (0: all classes).

#include <QHash>
#include <QWidget>

class QComboBox;
class QPushButton;

class CClassBar : public QWidget
{
    Q_OBJECT
public:
    CClassBar(const QString& comboTip, const QString& allTip, QWidget* parent = nullptr);

    // Fills the combo ("Alle Klassen" first, then by name) and shows selected.
    void SetClasses(const QHash<long, QString>& classes, long selected);
    // Shows a class as chosen (0: "Alle Klassen") without telling anyone.
    void ShowClass(long classID);

    QComboBox* Combo() const { return m_combo; }
    QPushButton* AllButton() const { return m_all; }

signals:
    void classChosen(long classID);

private:
    QComboBox* m_combo = nullptr;
    QPushButton* m_all = nullptr;
};
