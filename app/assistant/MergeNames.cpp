/*
 * Splits the distinguishing word off a class name and composes the names of a merged class from
 * such a word and a group code. GetNameDesignation walks the blank-separated words of a name, and
 * its result has the form that MakeMergedClassName takes as d. Both work with words loaded from
 * the string table, and neither keeps anything between calls.
 */
#include "assistant/MergeNames.h"

#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/merge.h"
#include "strings/StringUtil.h"

#include <QStringList>

namespace assistant {

QString GetNameDesignation(const QString& name, QString* type)
{
    const QStringList typeWords{zor::LoadString(IDS_SINGLES), zor::LoadString(IDS_DOUBLES), zor::LoadString(IDS_MIXED),
                                zor::LoadString(IDS_TEAM)};
    QString designation;
    for (const QString& token : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Without type these words get no special treatment and go through the length, "Klasse"
        // and number tests below like the others.
        if (type && typeWords.contains(token)) {
            *type = token;
            continue;
        }
        // There is no break, so a later match replaces an earlier one: "A 15" first sets "A" and
        // ends with "15".
        if (token.size() < 4 || token.contains(QLatin1String("Klasse")) || zor::LeadingNumber(token) != 0)
            designation = token;
    }
    // The check for empty must come first, because at(0) needs a character. "9" becomes " 9",
    // which a plain character comparison puts before "11", while "9" itself would come after it.
    if (!designation.isEmpty()) {
        const QChar first = designation.at(0);
        if (first == QLatin1Char('0') || first == QLatin1Char('8') || first == QLatin1Char('9'))
            designation.prepend(QLatin1Char(' '));
    }
    return designation;
}

namespace {
QString withDesignation(const QString& base, const QString& designation)
{
    return designation.isEmpty() ? base : base + QLatin1Char(' ') + designation;
}
}  // namespace

QString MakeMergedClassName(int groupCode, const QString& d, QString& mixedName)
{
    const QString mixedSuffix = QStringLiteral(" (") + zor::LoadString(IDS_MIXED) + QLatin1Char(')');
    QString name;
    switch (groupCode) {
    case 0:
    case 1:
        name = withDesignation(zor::LoadString(IDS_ADULTS), d);
        // The mixed name drops the designation here: with d "A" the class keeps the "A", but its
        // mixed competition is just the word for adults.
        mixedName = zor::LoadString(IDS_ADULTS);
        break;
    case 2:
    case 3:
        // An empty d or a number such as "15" takes the youth word. A letter such as "A" takes the
        // pupils word, and there the class name itself carries the mixed suffix.
        if (d.isEmpty() || zor::LeadingNumber(d) != 0)
            name = withDesignation(zor::LoadString(IDS_YOUTH), d);
        else
            name = zor::LoadString(IDS_PUPILS_NAME) + QLatin1Char(' ') + d + mixedSuffix;
        mixedName = name;
        break;
    case 4:
    case 5:
        name = withDesignation(zor::LoadString(IDS_COMPVIEW_SENIORS_MIXED), d);
        mixedName = withDesignation(zor::LoadString(IDS_SENIORS_NAME), d) + mixedSuffix;
        break;
    case 6:
    case 7:
        name = withDesignation(zor::LoadString(IDS_COMPVIEW_JUNIORS_MIXED), d);
        mixedName = withDesignation(zor::LoadString(IDS_JUNIORS_NAME), d) + mixedSuffix;
        break;
    case 8:
    case 9:
        name = zor::LoadString(IDS_MERGE_UNDER22_CLASS);
        mixedName = zor::LoadString(IDS_MERGE_UNDER22_MIXED);
        break;
    case 10:
    case 11:
        name = zor::LoadString(IDS_YOUTH) + QLatin1Char(' ') + d;
        mixedName = name;
        break;
    default: break;
    }
    return name;
}

}  // namespace assistant
