#pragma once
#include "ui/UiOnly.h"
// The area below the individual players list: the doubles and mixed partner
// boxes (drop-down lists one may type into) with the class each pair plays
// in, the unlock buttons shown while a started competition locks a box, the
// free text field. It keeps the pending partner
// choice of each box; the view carries a choice over when the box loses
// the focus.

#include "players/PartnerArea.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CPartnerAreaWidget : public QWidget
{
    Q_OBJECT
public:
    // The boxes by competition type (COMP_TYPE_DOUBLES, COMP_TYPE_MIXED).
    explicit CPartnerAreaWidget(QWidget* parent = nullptr);

    // Every box lists all persons; each selects its partner (0: none).
    void Load(const QList<players::PartnerCandidate>& all, long doublePartner, const QString& doubleClass,
              long mixedPartner, const QString& mixedClass, const QString& text);
    void Clear();
    // A box's list: the candidates or all persons; the typed text is kept.
    void FillBox(int compType, const QList<players::PartnerCandidate>& persons, bool candidates);
    bool HoldsCandidates(int compType) const;

    void SetEntryState(int compType, int state);
    void SetTextEnabled(bool enabled);
    // The address button beside the text field (mini championships), enabled with the text field.
    void ShowAddressButton(bool show);

    long Pending(int compType) const;
    bool Changed(int compType) const;
    void ClearChanged(int compType);
    QString PartnerText(int compType) const;
    QString ClassText(int compType) const;
    void SetClassText(int compType, const QString& text);
    QString Text() const;

    // The list's widths: the boxes as wide as the name and club columns together, the class labels and
    // fields as wide as the class column right of them, the unlock buttons right of those.
    void LayOutByColumns(int boxWidth, int classWidth);
    QLineEdit* ClassField(int compType) const { return side(compType).cls; }

    QComboBox* Box(int compType) const;
    QPushButton* UnlockButton(int compType) const;
    QPlainTextEdit* TextField() const { return m_text; }
    QPushButton* AddressButton() const { return m_address; }

signals:
    void boxEntered(int compType);
    void boxLeft(int compType);
    // The box's drop-down list was closed (with or without a choice).
    void boxClosedUp(int compType);
    void unlockClicked(int compType);
    void textLeft();
    void addressClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Side
    {
        QComboBox* box = nullptr;
        QLabel* label = nullptr;
        QLineEdit* cls = nullptr;
        QLabel* classLabel = nullptr;
        QPushButton* unlock = nullptr;
        long pending = 0;
        bool changed = false;
        bool candidates = false;
    };
    Side& side(int compType);
    const Side& side(int compType) const;
    void choose(Side& s, long id);

    Side m_double;
    Side m_mixed;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_textLabel = nullptr;
    QPushButton* m_address = nullptr;
    bool m_loading = false;
};
