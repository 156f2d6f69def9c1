#pragma once
// Names of the competitions a class gets: the parts a name is made of (group
// word, age part, power class, type word), the name templates of the string
// table ("$1 $2 $4 $3" ...) with the choice stored per group in the profile
// section "Formats", and the proposals the configuration dialog offers.

#include <QList>
#include <QString>

namespace classview {

// What a name is made of: the class as it is now and the competition's type.
struct CompNameInput
{
    QString className;
    int groupCode = 0;
    int sex = 1;  // of the class: 0 female, 1 male, 2 mixed
    int age = 0;
    int compType = 0;  // 0 singles, 1 doubles, 2 mixed, 3 team
};

struct NameProposal
{
    QString name;
    unsigned templateId;
};

QString GroupWord(const CompNameInput& in);
QString AgePart(const CompNameInput& in);
// The class name from its first "[" on; empty without one.
QString PowerClass(const QString& className);
QString TypeWord(int compType);
// The profile value under "Formats" that keeps a group's template choice.
QString FormatsKey(int groupCode);
unsigned DefaultTemplate(int groupCode);
// The template in force for the class (profile choice, defaults as above).
unsigned TemplateFor(const CompNameInput& in);
// A template text filled for the class; empty parts take their placeholder
// (and its blank) out.
QString FillTemplate(const QString& templateText, const CompNameInput& in);
// The name of a new competition.
QString BuildCompName(const CompNameInput& in);
// The names offered in the configuration dialog, each once, with their templates.
QList<NameProposal> CompNameProposals(const CompNameInput& in);
// Removes a placeholder ("$2") with one blank next to it.
QString RemovePlaceholder(const QString& text, const QString& placeholder);
// Stores the chosen template for the class's group.
void StoreTemplateChoice(int groupCode, unsigned templateId);
// The profile keeps a template choice as its number n, the string id of
// IDS_CLS_NAME_TEMPLATE_n: the id of a stored number and the number of an id.
unsigned TemplateIdOfNumber(int number);
int TemplateNumberOf(unsigned templateId);

}  // namespace classview
