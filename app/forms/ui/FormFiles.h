#pragma once
#include "ui/UiOnly.h"
// Opening and saving a designer's form through the file dialogs. The
// certificate views pass the ".urk" strings (filter 16506, titles 16507 and
// 16508), the receipt views the ".qit" ones (17128, 17129, 17130); the
// strings decide the default extension, the save question and the question
// before a form file is copied beside the tournament file.
//
//   CFormFiles& files = view.Files();
//   QString path = currentName;
//   if (files.OpenForm(path, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM))
//       NameFormInTournament(path);

#include <QString>

#include <functional>

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

class CFormProperties;
class IFormViewHost;

class CFormFiles
{
public:
    // Makes a chosen form file reachable from the tournament: may change
    // path to a copy beside the tournament file; false refuses the file.
    using Register = std::function<bool(QString& path, unsigned question)>;

    // The form whose file it names, the property dialog it hides before a
    // load, and the host that loads, saves and knows the window's tournament.
    CFormFiles(IFormViewHost& host, graphics::CDocFormDef& form, CFormProperties& properties);

    // Without one set, the window's tournament does it
    // (IFormTournament::RegisterFormFile); a window without one takes every
    // file as it is.
    void SetRegister(Register registerFile) { m_register = std::move(registerFile); }

    // The save question, the open dialog at path's folder and name, the
    // registration and the load (an undoable step). False when cancelled,
    // refused or the file could not be read (the form then stays as shown).
    bool OpenForm(QString& path, unsigned filterId, unsigned titleId);
    // The open or save dialog for a form file, starting at current's folder
    // and name (or the default folder); false when cancelled (an error told).
    bool AskFileName(bool open, unsigned filterId, unsigned titleId, const QString& current, QString& chosen);
    // The save dialog at the form's own folder and name, writing, and the
    // registration; path becomes the chosen (or copied) file.
    bool SaveFormAs(QString& path, unsigned filterId, unsigned titleId);
    // Asks to save unsaved changes; false means the caller must not go on
    // (cancelled, or saving failed).
    bool QuerySaveForm(unsigned filterId, unsigned boxType);

    // The folder the designer's file dialogs start in: the tournament's
    // shell's, else the stored default; and setting it.
    static QString DefaultFolder(IFormViewHost& host);
    static void SetDefaultFolder(IFormViewHost& host, const QString& folder);

private:
    bool registerFile(QString& path, unsigned question);
    QString defaultFolder() { return DefaultFolder(m_host); }
    void setDefaultFolder(const QString& folder) { SetDefaultFolder(m_host, folder); }

    IFormViewHost& m_host;
    graphics::CDocFormDef& m_form;
    CFormProperties& m_properties;
    Register m_register;
};

}  // namespace zor::forms
