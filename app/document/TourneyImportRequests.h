#pragma once
// The two questions of an import from another tournament file: may a field
// the open file has be overwritten ("ImportOverwrite"), may a record the open
// file lacks be added ("ImportControl").

#include "ResourceIds.h"
#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

struct ImportOverwriteRequest
{
    static constexpr const char* kDialog = "ImportOverwrite";
    // End codes; anything else cancels.
    enum Result {
        Cancel = IDCANCEL,
        Yes = IDYES,
        No = IDNO,
        YesToAll = IDC_IMPORT_YES_ALL,  // every later question of the operation
        NoToAll = IDC_IMPORT_NO_ALL,
        NewEntry = IDC_IMPORT_NEW_ENTRY,    // only when offerNew: the incoming record becomes a new one
        YesToField = IDC_IMPORT_YES_FIELD,  // this field for the rest of the operation
        NoToField = IDC_IMPORT_NO_FIELD,
    };

    unsigned caption = 0;  // string id of the caption (names the table)
    QString table;
    QString field;
    QString existing;       // the open file's value
    QString incoming;       // the other file's value
    bool offerNew = false;  // IMPORT_NEW_ENTRY is a valid answer
    qlonglong id = 0;       // the record's key
    QStringList fields;     // the record shown: names and values in the file's order
    QStringList values;
    QString question;  // the question's text

    template <class Wire> void Inputs(Wire& w)
    {
        w("caption", caption);
        w("table", table);
        w("field", field);
        w("existing", existing);
        w("incoming", incoming);
        w("offerNew", offerNew);
        w("id", id);
        w("fields", fields);
        w("values", values);
        w("question", question);
    }
    template <class Wire> void Answers(Wire&) {}
};

struct ImportControlRequest
{
    static constexpr const char* kDialog = "ImportControl";
    // End codes: Yes, No, YesToAll, NoToAll; anything else cancels.
    using Result = ImportOverwriteRequest::Result;

    unsigned caption = 0;  // string id of the caption (names the table)
    QString table;
    qlonglong id = 0;    // the missing record's key
    QStringList fields;  // the record: names and values in the file's order
    QStringList values;

    template <class Wire> void Inputs(Wire& w)
    {
        w("caption", caption);
        w("table", table);
        w("id", id);
        w("fields", fields);
        w("values", values);
    }
    template <class Wire> void Answers(Wire&) {}
};
