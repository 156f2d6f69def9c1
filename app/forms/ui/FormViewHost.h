#pragma once
#include "ui/UiOnly.h"
// What the designer's parts (the commands, the property dialog, the page's
// widget, the sequence dialog, the form files) ask of the window besides what
// every part of the page asks (IFormPageHost): undo and redo, editing a text
// in place, the zoom and sequence display, the example values, printing (the
// window the print and dialog commands run on, its print function and the
// form as printed), the variables' values, painting the page, and the form's
// file and the tournament the window shows. The parts are handed the form, its editor,
// the settings, the mouse tool and the property dialog directly; the designer
// view answers through its page host (DocFormView.cpp).

#include "forms/ui/FormPageHost.h"

#include <QtGlobal>

class QPainter;
class QString;
class QWidget;

namespace graphics {
class CTextVarTable;
}

namespace zor::forms {

class IFormPrintSource;
class IFormTournament;

class IFormViewHost : public IFormPageHost
{
public:
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The focus text object edited in place.
    virtual void OnEditText() = 0;
    // The zoom fitted to the window again; a zoom mode (0, 1, 2 or a percentage).
    virtual void Refit() = 0;
    virtual void SetScaleMode(int mode) = 0;
    virtual bool ShowsSequence() const = 0;
    virtual void SetShowSequence(bool on) = 0;
    // The print function of the view's forms (kit/PrintFunctions.h); 0: none.
    virtual unsigned PrintFunction() const = 0;
    // The window the printer commands run on.
    virtual QWidget* Window() const = 0;
    virtual IFormPrintSource& PrintSource() const = 0;
    // The example values: filled again, and shown in place of the variables (or not).
    virtual void UpdateExampleValues() = 0;
    virtual void SetTranslateParameters(bool on) = 0;
    // The variables' values the texts show (the certificate and receipt views'); null: none.
    virtual const graphics::CTextVarTable* VariableTable() const = 0;
    // The page drawn on the page's widget.
    virtual void PaintPage(QPainter& painter) = 0;

    // The form's file: loaded (0 or the error code, which was shown; the
    // open command takes the undo snapshot before), saved to its own file (0, CDocFormDef::kNoFileName without
    // one, else the code shown), whether it changed since, marked as saved,
    // and the file name in the window's title.
    virtual quint32 LoadForm(const QString& path) = 0;
    virtual quint32 SaveForm() = 0;
    virtual bool IsModified() const = 0;
    virtual void MarkSaved() = 0;
    virtual void SetTitleFileName(const QString& path) = 0;
    // The tournament the window shows, for the form files; null for a form shown without one.
    virtual IFormTournament* Tournament() = 0;

protected:
    IFormViewHost() = default;
    ~IFormViewHost() = default;
};

}  // namespace zor::forms
