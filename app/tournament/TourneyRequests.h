#pragma once
// The tournament data dialogs that the form asks through the UI port: the
// tournament kind and the proposed names.

#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

// "Turnierart": the list of kinds; the chosen kind (0, 4 or 3) after IDOK.
struct TourneyKindRequest
{
    static constexpr const char* kDialog = "CTourneyKindDlg";
    int kind = 0;  // out

    template <class Wire> void Inputs(Wire&) {}
    template <class Wire> void Answers(Wire& w) { w("Kind", kind); }
};

// "Turnierliste": the machine-wide proposals for the tournament's kind.
struct TourneySelectRequest
{
    static constexpr const char* kDialog = "CTourneySelectDlg";
    QString title;           // in: the title without its number; out: the chosen title
    QString subtitle;        // in and out
    int kind = 0;            // in
    CZorDoc* doc = nullptr;  // in: for the tournament's federation structure (may be null)

    template <class Wire> void Inputs(Wire& w)
    {
        w("Title", title);
        w("Subtitle", subtitle);
        w("Kind", kind);
        w("Doc", doc);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Title", title);
        w("Subtitle", subtitle);
    }
};

// "Adressdaten": the postal address, phone, e-mail and club of one
// participant of a mini championship; the editable texts come back after IDOK.
struct AddressDataRequest
{
    static constexpr const char* kDialog = "CAddressDataDlg";
    QString name;            // in (shown read-only)
    QString birthDate;       // in (shown read-only)
    QString street;          // in and out
    QString zipPlace;        // in and out
    QString phone;           // in and out
    QString email;           // in and out
    QString club;            // in and out
    CZorDoc* doc = nullptr;  // in: its club list fills the club box (may be null)

    template <class Wire> void Inputs(Wire& w)
    {
        w("Name", name);
        w("BirthDate", birthDate);
        w("Doc", doc);
        Answers(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Street", street);
        w("ZipPlace", zipPlace);
        w("Phone", phone);
        w("Email", email);
        w("Club", club);
    }
};
