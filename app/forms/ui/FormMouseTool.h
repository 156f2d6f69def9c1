#pragma once
#include "ui/UiOnly.h"
// The form designer's mouse and keys on the page: inserting objects by
// dragging (polygons point by point), selecting by click and rubber band,
// moving, sizing and turning objects through a working copy (the form changes
// on release), the context menu and the arrow keys. It draws what a drag
// shows over the form.

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

namespace graphics {
class CDocFormDef;
class CFormDC;
class CGraObject;
struct WinRect;
}  // namespace graphics

namespace zor::forms {

class CFormEditor;
class IFormPageHost;
struct FormViewSettings;

class CFormMouseTool
{
public:
    // Works on the form through its editor, reads the settings, and asks the
    // page's host for the rest.
    CFormMouseTool(IFormPageHost& page, graphics::CDocFormDef& form, CFormEditor& editor,
                   const FormViewSettings& settings);
    ~CFormMouseTool();

    int InsertMode() const { return m_nInsertMode; }
    const QList<QPoint>& InsertPoints() const { return m_insertPoints; }
    // Insert commands toggle: the same kind again leaves insert mode.
    void ToggleInsertMode(int type);
    void LeaveInsertMode() { m_nInsertMode = 0; }
    void SetBitmapFile(const QString& path) { m_strBitmapFile = path; }

    void LButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    void MouseMove(QPoint point);
    void LButtonUp(QPoint point);
    void RButtonDown(Qt::KeyboardModifiers modifiers, QPoint point, QPoint global);
    void KeyDown(int key);
    // The cursor over point: the cross in insert mode, else the first
    // object's from the top down whose tracker shows one there (sizing
    // arrows over handles, move inside, turn over the rotation handle).
    void SetCursorAt(QPoint point);
    // The insert drag, the working copy or the rubber band over the form.
    void DrawOverlay(graphics::CFormDC& dc, const void* variables);

private:
    int hitTest(QPoint point, int* code) const;
    // Scrolls the view so far that a moved box (canvas pixels) is in sight again.
    void scrollToShow(const graphics::WinRect& box);
    void beginMoveSelection(QPoint point);
    void insertObject(int mode);
    void discardWorkingCopy();

    IFormPageHost& m_page;
    graphics::CDocFormDef& m_form;
    CFormEditor& m_editor;
    const FormViewSettings& m_settings;
    int m_nInsertMode = 0;
    bool m_bInsertDrag = false;
    QPoint m_ptDragStart;
    QPoint m_ptDragCur;
    QList<QPoint> m_insertPoints;
    QString m_strBitmapFile;

    int m_nWorkIndex = -1;
    std::unique_ptr<graphics::CGraObject> m_workCopy;
    bool m_bMoving = false;
    bool m_bRotating = false;
    int m_nSizeHandle = -1;
    // Several objects dragged at once, or a rubber band (no object hit).
    bool m_bGroupMove = false;
    bool m_bRubberBand = false;
    Qt::KeyboardModifiers m_bandModifiers;
};

}  // namespace zor::forms
