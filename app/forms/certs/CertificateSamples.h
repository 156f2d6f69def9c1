#pragma once
// The values the certificate form view shows for its 37 text variables:
// sample values while a form is designed (they differ by tournament kind and
// by the competition types the form is for), or the values of one placed
// entry of the tournament.

#include "placings/CertificateVars.h"

class CZorDocument;

namespace zor::forms {

// The competition types a certificate form is shown for.
enum CertificateSelection : int { kCertAll = 0, kCertSingles = 1, kCertDoubles = 2 };

class CCertificateSamples
{
public:
    explicit CCertificateSamples(CZorDocument& doc) : m_doc(doc) {}
    // Every variable's sample value for a selection.
    zor::placings::TextVarTable Build(int selection);
    // Only the samples that follow the selection and the tournament kind.
    void Update(zor::placings::TextVarTable& table, int selection);

private:
    CZorDocument& m_doc;
};

// The string ids of the variables' names in the order the designer lists them.
QList<unsigned> CertificateDesignerOrder();

// The values of a competition entry ([CompPlayers] or [CompTeams] row); the
// previous values when the entry or its competition is gone.
zor::placings::TextVarTable CertificateEntryValues(CZorDocument& doc, long entryId,
                                                   const zor::placings::TextVarTable& previous);

}  // namespace zor::forms
