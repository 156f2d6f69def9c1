#pragma once
// Where the forms the program ships are found: the installation's folder of
// them, and the single receipt form a tournament prints on until the user
// names one of its own (the copy in the user's data folder, which the
// start-up puts there, else the installation's).

#include <QString>

namespace zor::printing {

// The shipped single receipt's file name.
QString ShippedReceiptFileName();

// The installation's folder of the shipped forms: "forms" beside the
// template database (machine-wide "DatabaseTemplate"), else share/zor/forms
// beside the program's bin folder.
QString StockFormsFolder(const QString& programFolder);

// The shipped single receipt form: in the user's data folder ("Settings",
// "ZorLocalPath"), else in the installation's folder; empty when neither
// holds it. Reads only.
QString ShippedReceiptForm();

}  // namespace zor::printing
