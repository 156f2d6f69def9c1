#pragma once
// How Qt's texts read in test failure messages. Overloads in the global
// namespace, where gtest finds them for QString and QStringList: every test
// file of an executable must see the same ones, so there is one header.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// One entry a line: rows of lists and tables stay readable.
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    if (texts.isEmpty()) {
        *os << "[]";
        return;
    }
    *os << "\n  " << texts.join(QStringLiteral("\n  ")).toStdString();
}
