/*
 * Splits a text by field number and searches it backwards for any of several characters.
 */
#include "foundation/util/StringEx.h"

QString CStringEx::Tokenize(const QString& delimiters, int& field) const
{
    // The -1 that marks the end resets to 0 here, so a loop must stop on a negative field or it
    // starts over.
    if (field < 0) {
        field = 0;
        return {};
    }
    QStringView rest(*this);
    QStringView current;
    // Each call scans from the beginning. In "a;;b" field 1 is empty but moves on to 2, so field
    // and not the text tells the end.
    for (int n = 0; n <= field; ++n) {
        qsizetype cut = -1;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (delimiters.contains(rest.at(i))) {
                cut = i;
                break;
            }
        }
        if (cut >= 0) {
            current = rest.left(cut);
            rest = rest.mid(cut + 1);
        } else if (!rest.isEmpty()) {
            current = rest;
            rest = QStringView();
        } else {
            field = -1;
            return {};
        }
    }
    ++field;
    return current.toString();
}

int CStringEx::ReverseFindOneOf(const QString& characters) const
{
    for (qsizetype i = size() - 1; i >= 0; --i)
        if (characters.contains(at(i)))
            return int(i);
    return -1;
}
