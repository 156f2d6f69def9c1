#pragma once
// An entry fee as the program shows it: a comma and two decimals when the
// amount has cents ("8.5" and "8,5" both give "8,50"); whole amounts as typed.

#include <QString>

namespace zor {

QString FormatFee(const QString& amount);

}  // namespace zor
