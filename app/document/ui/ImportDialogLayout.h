#pragma once
#include "ui/UiOnly.h"
// How the controls of the import dialogs follow a change of the dialog's
// size, and where a dialog's placement is kept between runs. (The dialog
// kit's resizable dialog lives above the document; these dialogs sit below
// it.) Each control keeps its distance to the edges its anchors name; a
// control that grows keeps its other distances too. The placement is stored
// in the section named, with the kit's value names ("PosLeft", ...).

#include <QHash>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>

class CDialog;

class CImportDialogLayout
{
public:
    enum Anchor {
        Fixed = 0,
        MoveX = 0x1,  // keeps its distance to the right edge
        MoveY = 0x2,  // keeps its distance to the bottom edge
        GrowX = 0x4,  // keeps both horizontal distances
        GrowY = 0x8,  // keeps both vertical distances
    };

    // After the dialog's controls exist: the template's places and size are
    // the base, the minimum size is the larger of minimum and the template's,
    // and the stored placement of section is applied.
    void Start(CDialog* dlg, const QString& section, QSize minimum = QSize());
    void Keep(int id, int anchors);
    // From the dialog's resizeEvent.
    void Follow(QSize size);
    // When the dialog ends.
    void SavePlacement() const;

private:
    CDialog* m_dlg = nullptr;
    QString m_section;
    QSize m_base;
    QHash<int, QPair<QRect, int>> m_controls;  // id -> template place, anchors
};
