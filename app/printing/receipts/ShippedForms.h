#pragma once
// Where the forms the program ships are found: the installation's folder of
// them, and the shipped single receipt's name.

#include <QString>

namespace zor::printing {

// The shipped single receipt's file name.
QString ShippedReceiptFileName();

// The installation's folder of the shipped forms: "forms" beside the
// template database (machine-wide "DatabaseTemplate"), else share/zor/forms
// beside the program's bin folder.
QString StockFormsFolder(const QString& programFolder);

}  // namespace zor::printing
