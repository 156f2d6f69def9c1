#include "forms/options/FormViewOptions.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"

namespace zor::forms {

namespace {

struct FlagSetting
{
    const char* name;
    bool FormViewValues::*value;
};
struct NumberSetting
{
    const char* name;
    int FormViewValues::*value;
};

const FlagSetting kFlags[] = {
    {"TranslateParameters", &FormViewValues::translate},
    {"MoveUnitPixel", &FormViewValues::moveUnitPixel},
    {"ShiftUnitPixel", &FormViewValues::shiftUnitPixel},
    {"ShowFullObject", &FormViewValues::showFullObject},
};
const NumberSetting kNumbers[] = {
    {"MovesPerKey", &FormViewValues::movesPerKey},
    {"PasteShift", &FormViewValues::pasteShift},
};

long KindHint(FormKind kind)
{
    return hint::Options | (kind == FormKind::Certificate ? hint::sender::DocumentForm : hint::sender::EntryFeeForm);
}

}  // namespace

QString CFormViewOptions::Section(FormKind kind)
{
    return kind == FormKind::Certificate ? QStringLiteral("ViewDocument") : QStringLiteral("ViewEntryFee");
}

FormViewValues CFormViewOptions::ReadSection(const QString& section)
{
    CRegistry reg;
    FormViewValues v;
    for (const FlagSetting& f : kFlags)
        v.*f.value = reg.GetProfileInt(section, QString::fromLatin1(f.name), v.*f.value ? 1 : 0) != 0;
    for (const NumberSetting& n : kNumbers)
        v.*n.value = int(reg.GetProfileInt(section, QString::fromLatin1(n.name), v.*n.value));
    return v;
}

long CFormViewOptions::Save(FormKind kind, const FormViewValues& now, const FormViewValues& initial)
{
    CRegistry reg;
    const QString section = Section(kind);
    bool changed = false;
    for (const FlagSetting& f : kFlags) {
        if (now.*f.value == initial.*f.value)
            continue;
        reg.WriteProfileInt(section, QString::fromLatin1(f.name), now.*f.value ? 1 : 0);
        changed = true;
    }
    for (const NumberSetting& n : kNumbers) {
        if (now.*n.value == initial.*n.value)
            continue;
        reg.WriteProfileInt(section, QString::fromLatin1(n.name), now.*n.value);
        changed = true;
    }
    return changed ? KindHint(kind) : 0;
}

void CFormViewOptions::Reset()
{
    for (FormKind kind : {FormKind::Certificate, FormKind::Receipt}) {
        CRegistry reg;
        if (reg.OpenAppKey(true, Section(kind), HKEY_CURRENT_USER) != 0)
            continue;
        for (const FlagSetting& f : kFlags)
            reg.RegDeleteValue(QString::fromLatin1(f.name));
        for (const NumberSetting& n : kNumbers)
            reg.RegDeleteValue(QString::fromLatin1(n.name));
    }
}

long CFormViewOptions::ResetHint()
{
    return KindHint(FormKind::Certificate) | KindHint(FormKind::Receipt);
}

}  // namespace zor::forms
