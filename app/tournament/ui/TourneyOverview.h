#pragma once
#include "ui/UiOnly.h"
// The tournament overview: one row per competition with its type or team
// play system, play mode, entrants, start and end time, part name and a
// status text that says how far it has got. It only reads: leaving a row
// writes nothing (another computer may have changed the competition), no
// cell has an editor and no row can be deleted.

#include "kit/ui/ZorView.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>
#include <QPair>

#include <memory>

class CTourneyOverview : public CZorView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::TourneyOverview; }
    enum Column { Name, Type, PlayMode, Entrants, Start, Status, End, Part, ColumnCount };

    explicit CTourneyOverview(QWidget* parent = nullptr);
    ~CTourneyOverview() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate);
    long SenderBit() const override;
    void ChangeHiddenColumns(unsigned hidden) override;
    // Shows or hides one column (the column menu's commands).
    void ToggleColumn(int column);
    bool HasPartColumn() const { return m_bHasPart; }

    // The menu items of the other tournament kind are not shown.
    static void AdaptMenuToKind(int tourneyKind);
    // "Spielplan..." and a double click: the draw sheet of the selected competition.
    void ShowDrawSheet();

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    QList<int> GetDefaultColumnWidths() const override;
    int InsertRecordItem(int row, bool insert) override;
    void WriteItemToRecord(int row) override;
    int QueryDeleteRecord(int row, long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    long Param(quintptr item, int index) const override;

private:
    int tourneyKind() const;
    void mapColumnCommands();

    std::unique_ptr<CCompetitionsSet> m_set;
    QHash<long, QPair<long, long>> m_sortParams;  // ID -> (TourneyStage, RankOffset)
    bool m_bHasPart = false;
};
