#pragma once
// Labelled brackets of a stage not drawn yet: which slot the group winners,
// runners-up or best losers of the previous stage, the directly qualified
// top players and the byes will take. A labelled position holds its own
// position number as participant (so that it counts as taken), the label in
// its club text, the qualifier's rank as previous rank and the group (or a
// running number) as previous group. The users of a preview draw the labels.
//
// PlaceGroupQualifiers lets the group division make those groups the large
// ones whose qualifiers meet a bye.

#include "drawfields/KoField.h"

class CKoFieldPreview : public CKoField, public CCompFieldPreview
{
public:
    explicit CKoFieldPreview(CZorDoc* doc);

    // Sized from the qualifiers of the groups (loser index -1: the winners,
    // 0..2 a loser list) plus the top players of a winners' stage; false when
    // the bracket cannot be made or a rank finds no slot.
    bool SetGroupList(QList<GroupData>* groups, int loserIndex);
    void SetGroups(QList<GroupData>& groups, int stage) override { SetGroupList(&groups, stage); }
    bool FillList(IDrawList* list) override;
    bool Draw() override { return Draw(m_entrants, m_loserIndex); }

    // Empty positions of the bracket for n entrants; false above 128.
    bool CreatePreviewPositions(int n);
    void CreatePositions(int n) override { CreatePreviewPositions(n); }
    // The first count seed positions labelled as top players.
    bool PlaceTopPlayers(int count);
    // Labels the qualifiers of the groups (entrants: all of them, top
    // players included); false when a rank finds no free slot.
    bool Draw(int entrants, int loserIndex);
    // Group sizes for the byes: groups whose qualifier of the rank that
    // meets the byes has one become the large ones. False without a list.
    bool PlaceGroupQualifiers();
    QStringList DumpPositions() override;

    void SetRankOffset(long offset) { m_rankOffset = offset; }
    // The label of a position ("---" for none).
    QString LabelAt(int index) const;
    int Entrants() const { return m_entrants; }

    // Labelling modes ("ViewEvaluation"/"SetModeFinalKO").
    static constexpr int kModeByGroupRanks = 2;

protected:
    void Label(int index, const QString& text, long rank, long group);

    QList<GroupData>* m_groupList = nullptr;
    int m_entrants = 0;
    int m_loserIndex = -1;
};

// A placement bracket's preview: its slots read "Verlierer <round of the
// feeding bracket>, Spiel n".
class CSubKoFieldPreview : public CKoFieldPreview
{
public:
    explicit CSubKoFieldPreview(CZorDoc* doc);
    // False when the placement bracket or its feeding bracket is missing.
    bool LoadSubCompetition(long subComp, const QList<FieldElem>& feedingPositions);
    // Number of the feeding game whose loser takes the slot (1-based); 0 when none.
    int FindLooserMatch(long subComp, int slot);
    // Halves the positions pairwise down to size.
    void ReduceToSize(int size);
    QString GetSubCompLabel() const { return m_label; }
    // "(5.-8.)" from "5.-8. Platz"; empty when the name does not start with a number.
    static QString LabelOfName(const QString& name);

private:
    QString m_label;
};

// Integer label helper shared by the previews: the group or loser word of a
// qualifier of rank f (2 and more).
namespace zor::preview {
QString RankWord(int rank, bool losers);
}
