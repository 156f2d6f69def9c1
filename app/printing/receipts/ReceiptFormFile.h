#pragma once
// The tournament's receipt forms: the single receipt's and the club
// receipt's ".qit" file named in the configuration record. Loading one asks
// to open another when none is named or the named one is missing; a chosen
// file is copied beside the tournament file when needed and named in the
// record, and the views hear of the change.

#include "graphics/DocFormDef.h"

#include <QString>

class CZorDoc;

namespace zor::printing {

// The hint of a changed configuration record and its hint object's kind.
constexpr long kReceiptFormHint = 0x200;

// Loads the receipt form (club: the club receipt's) into form; false when
// nothing is to be printed (declined, cancelled or not loadable, after the
// message). A tournament that names no single receipt form prints single
// receipts on the shipped one (ShippedForms.h) without a question.
bool LoadReceiptForm(CZorDoc& doc, bool club, graphics::CDocFormDef& form);

// The open dialog for a receipt form: the chosen file copied beside the
// tournament file when it lies elsewhere; false when cancelled or declined.
bool ChooseReceiptFormFile(CZorDoc& doc, QString& path);

// Names path as the tournament's receipt form and tells the views; false
// (after the message) when the relative name does not fit the record.
bool NameReceiptForm(CZorDoc& doc, const QString& path, bool club);

}  // namespace zor::printing
