/*
 * Maps an object's type code to the dialog that edits it, once as a class name and once as a new
 * dialog. The two switches list the same eleven codes, so a new object type has to be entered in
 * both or the name and the dialog will disagree. Codes outside the list give an empty name and a
 * null dialog.
 */
#include "forms/props/ui/PropertyDialogs.h"

#include "forms/props/ui/BitmapProperDlg.h"
#include "forms/props/ui/ChordProperDlg.h"
#include "forms/props/ui/EllipseProperDlg.h"
#include "forms/props/ui/GraGroupProperDlg.h"
#include "forms/props/ui/LineProperDlg.h"
#include "forms/props/ui/PolygonProperDlg.h"
#include "forms/props/ui/RectangleProperDlg.h"
#include "forms/props/ui/RhombusProperDlg.h"
#include "forms/props/ui/TextProperDlg.h"
#include "forms/props/ui/TrapeziumProperDlg.h"
#include "forms/props/ui/TriangleProperDlg.h"

#include "graphics/GraObject.h"

namespace zor::forms {

// The name comes from Qt's static meta object, so no dialog is built and the pointer stays valid
// while the program runs.
const char* PropertyDialogClass(int typeCode)
{
    switch (typeCode) {
    case graphics::kGraText: return CTextProperDlg::staticMetaObject.className();
    case graphics::kGraLine: return CLineProperDlg::staticMetaObject.className();
    case graphics::kGraRectangle: return CRectangleProperDlg::staticMetaObject.className();
    case graphics::kGraEllipse: return CEllipseProperDlg::staticMetaObject.className();
    case graphics::kGraBitmap: return CBitmapProperDlg::staticMetaObject.className();
    case graphics::kGraGroup: return CGraGroupProperDlg::staticMetaObject.className();
    case graphics::kGraChord: return CChordProperDlg::staticMetaObject.className();
    case graphics::kGraPolygon: return CPolygonProperDlg::staticMetaObject.className();
    case graphics::kGraTriangle: return CTriangleProperDlg::staticMetaObject.className();
    case graphics::kGraTrapezium: return CTrapeziumProperDlg::staticMetaObject.className();
    case graphics::kGraRhombus: return CRhombusProperDlg::staticMetaObject.className();
    default: return "";
    }
}

// The caller owns the dialog although it also has a Qt parent. It must be released before the
// parent is destroyed, as the parent deletes its children too. The text dialog keeps the table
// pointer, so the table has to outlive it.
std::unique_ptr<CGraProperDlg> CreatePropertyDialog(const PropTarget& target, QWidget* parent,
                                                    const QList<TextVarChoice>& variables,
                                                    const graphics::CTextVarTable* table)
{
    if (!target.object)
        return nullptr;
    // The type is taken from the object itself, not from the caller, so the dialog matches what it
    // is going to edit.
    switch (target.object->GetType()) {
    case graphics::kGraText: return std::make_unique<CTextProperDlg>(target, variables, table, parent);
    case graphics::kGraLine: return std::make_unique<CLineProperDlg>(target, parent);
    case graphics::kGraRectangle: return std::make_unique<CRectangleProperDlg>(target, parent);
    case graphics::kGraEllipse: return std::make_unique<CEllipseProperDlg>(target, parent);
    case graphics::kGraBitmap: return std::make_unique<CBitmapProperDlg>(target, parent);
    // The group dialog takes the variables after construction, so they are set here before anyone
    // can open it.
    case graphics::kGraGroup: {
        auto group = std::make_unique<CGraGroupProperDlg>(target, parent);
        group->SetVariables(variables, table);
        return group;
    }
    case graphics::kGraChord: return std::make_unique<CChordProperDlg>(target, parent);
    case graphics::kGraPolygon: return std::make_unique<CPolygonProperDlg>(target, parent);
    case graphics::kGraTriangle: return std::make_unique<CTriangleProperDlg>(target, parent);
    case graphics::kGraTrapezium: return std::make_unique<CTrapeziumProperDlg>(target, parent);
    case graphics::kGraRhombus: return std::make_unique<CRhombusProperDlg>(target, parent);
    default: return nullptr;
    }
}

}  // namespace zor::forms
