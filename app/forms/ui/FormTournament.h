#pragma once
#include "ui/UiOnly.h"
// What the designer's form files ask of the tournament the window shows: the
// folder the file dialogs start in and a chosen form file made reachable
// from the tournament. The designer views answer it from the program's
// document (CFormTournament); a form shown without a tournament has none.

#include <QString>

class CDocument;
class CZorDoc;

namespace zor::forms {

class IFormTournament
{
public:
    // The shell's folder the file dialogs start in; the folder of a file chosen becomes it.
    virtual QString DefaultFolder() const = 0;
    virtual void SetDefaultFolder(const QString& folder) = 0;
    // May change path to a copy beside the tournament file (after the
    // question); false refuses the file.
    virtual bool RegisterFormFile(QString& path, unsigned question) = 0;

protected:
    IFormTournament() = default;
    ~IFormTournament() = default;
};

// The tournament of the program's document: its shell's folder and its copy of a file beside the tournament file.
class CFormTournament final : public IFormTournament
{
public:
    explicit CFormTournament(CZorDoc& doc) : m_doc(doc) {}

    QString DefaultFolder() const override;
    void SetDefaultFolder(const QString& folder) override;
    bool RegisterFormFile(QString& path, unsigned question) override;

private:
    CZorDoc& m_doc;
};

// The tournament a designer window shows: the program's document of the
// window (the one way the designer views and their host find it); null for a
// form shown without one.
CZorDoc* ShownTournament(CDocument* document);

}  // namespace zor::forms
