#pragma once
// The forms the program ships: two certificates and an entry-fee receipt of
// our own design, built here from the graphic objects of lib/graphics, so
// that they can be made again: tools/makeforms writes them into
// share/zor/forms of the build tree at every build, and the install rules
// copy that folder. The start-up gives the user's data folder the ones it
// lacks: the assistant offers "Template*.urk" from there as the start of a
// new certificate form, and the open dialogs of the certificate and receipt
// printouts start there.
//
//   for (const zor::forms::StockForm& f : zor::forms::StockForms())
//       f.form.SaveAs(folder + '/' + f.fileName);

#include "graphics/DocFormDef.h"
#include "printing/receipts/ShippedForms.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zor::forms {

struct StockForm
{
    QString fileName;  // "TemplateUrkundeEinzel.urk" ...
    graphics::CDocFormDef form;
};

// The singles certificate (its name and club on one line each), the doubles
// certificate (both partners with their clubs) and the single receipt
// (148.5 x 105 mm).
std::vector<StockForm> StockForms();

// The installation's folder of the shipped forms (printing/receipts/ShippedForms.h).
using zor::printing::StockFormsFolder;

// Copies every "Template*" file of the folder from that the folder to lacks
// (a file there, the user's or an older one, stays as it is); the names
// copied. A folder that is missing gets nothing, and a copy that fails is
// left out: the start-up goes on without it.
QStringList CopyMissingStockForms(const QString& from, const QString& to);

}  // namespace zor::forms
