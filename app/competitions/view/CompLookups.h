#pragma once
// What the competitions list translates between texts and codes: the
// classes (with what a competition takes from its class) and the team play
// systems. Read once per fill, and again after a classes hint.

#include "foundation/util/ItemList.h"
#include "ole/OleDateTime.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class CZorDoc;

namespace compview {

struct ClassInfo
{
    long id = 0;
    QString name;
    int group = -1;
    int stage = 0;
    std::optional<int> sex;
    std::optional<int> age;
    std::optional<COleDateTime> lowerDate, upperDate;
    std::optional<int> ttrMin, ttrMax;
};

class CCompLookups
{
public:
    void Load(CZorDoc& doc, bool team);
    void LoadClasses(CZorDoc& doc);
    void LoadPlaySystems(CZorDoc& doc);

    const QList<ClassInfo>& Classes() const { return m_classes; }
    const ClassInfo* ClassById(long id) const;
    const ClassInfo* ClassByName(const QString& name) const;
    // A class cell's class: the one taken from its drop-down list (chosen, not 0), else the one of its name.
    const ClassInfo* ClassOf(const QString& name, long chosen) const;
    // How many classes carry the name (namesakes: more than one).
    int ClassesNamed(const QString& name) const;
    QString ClassName(long id) const;
    // The class of the other sex with the same stage and the paired group; 0 for
    // none (also for a mixed class).
    long PartnerClass(long classID) const;

    const CItemList& PlaySystems() const { return m_playSystems; }
    // -1 when no system has the name.
    int PlaySystemCode(const QString& name) const;
    QString PlaySystemName(int code) const;

private:
    QList<ClassInfo> m_classes;
    QHash<long, int> m_byId;
    CItemList m_playSystems;
};

}  // namespace compview
