#pragma once
// The placeholders of the sides of a game whose participants are not known
// yet. Sides that come from earlier games of the same bracket name those
// games (CGameLabel::BracketPlaceholders); the first rounds of a stage that
// follows a group stage name the qualifiers from the preview of that stage
// ("< 1. Gruppe 3 (Vorrunde) >"), and a Swiss stage's preview tells what
// can be said of a later round's sides. The previews of every competition
// asked for are kept, and kept across rebuilds while the file is unchanged.

#include "timeplan/GameLabel.h"

#include "drawfields/FieldTypes.h"
#include "dao/KeptRead.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>
#include <unordered_map>

class CZorDoc;
class CKoFieldPreview;
class CSubKoFieldPreview;
class CSwitzerFieldPreview;

namespace zor::timeplan {

class CPlanGroupPreview;

class CParticipantTexts
{
public:
    explicit CParticipantTexts(CZorDoc* doc);
    ~CParticipantTexts();
    CParticipantTexts(const CParticipantTexts&) = delete;
    CParticipantTexts& operator=(const CParticipantTexts&) = delete;

    // The previews are built again on next use.
    void Reset();
    // Reset unless the file is as it was when the previews were built (its
    // stamp: no commit of any connection, no row written or rolled back by
    // this one since).
    void ResetIfFileChanged();
    // The previews of these competitions are built again on next use; the others are kept.
    void Forget(const QSet<long>& comps);
    // Both placeholders (empty where nothing can be said); played becomes
    // false for a Swiss game whose result is taken over from the groups.
    QPair<QString, QString> Texts(const GameLabelInput& game, bool* played = nullptr);
    // "< label >", a label without "(" followed by the previous stage's text.
    static QString Decorate(const QString& label, const QString& stageText);

private:
    // The previews of one competition.
    struct Stage;
    // Makes comp's previews the current ones: kept ones, else built.
    void useStage(const GameLabelInput& game);
    zor::dao::ReadKey readKey() const;
    // Drops the current competition's previews (the kept ones stay).
    void clearCurrent();
    void loadStage(const GameLabelInput& game);
    // A placement bracket's own preview, from the stage preview or else from
    // the competition's drawn bracket.
    void loadPlacementBracket(const GameLabelInput& game);
    const CKoFieldPreview* bracketPositions() const;
    QString positionLabel(int index) const;
    bool isBye(int index) const;

    CZorDoc* m_doc;
    long m_comp = 0;  // the competition the previews belong to (0: none yet)
    bool m_followsStage = false;
    QString m_stageText;
    std::unique_ptr<QList<GroupData>> m_prevGroups;  // the previews keep a pointer to it
    std::unique_ptr<CKoFieldPreview> m_ko;
    long m_subComp = 0;  // the placement bracket m_sub belongs to (0: none)
    std::unique_ptr<CSubKoFieldPreview> m_sub;
    QString m_subLabel;  // "(5.-8.)": prefixes the round names of a placement bracket
    std::unique_ptr<CPlanGroupPreview> m_groups;
    std::unique_ptr<CSwitzerFieldPreview> m_swiss;
    std::unordered_map<long, std::unique_ptr<Stage>> m_kept;  // other competitions' previews
    zor::dao::KeptRead m_read;  // the file when the first preview since the reset was built, the settings since
};

}  // namespace zor::timeplan
