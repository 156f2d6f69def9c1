#pragma once
#include "ui/UiOnly.h"
// The list of the tournament's clubs ("Vereine"; in mini championships the
// places, "Ortsnamen"): name, place (derived from the name), region,
// district, federation (shown by its full name, stored by its short name),
// club number and short name, edited in place. A name is unique without
// regard to letter case; a club that persons or teams name stays; a renamed
// club's entry names follow in the row's transaction. The district column
// follows the federation structure. The club-list commands are the core's
// CClubCommands; the printout is the shared list printout.

#include "clubs/ClubCommands.h"
#include "clubs/ClubsColumns.h"
#include "kit/ui/DocListView.h"

#include "foundation/document/ViewKinds.h"
#include "foundation/lists/TTFederationList.h"

#include <memory>

class CClubsSet;
class CListPrint;
class CTTRegionList;
class CZorDoc;

class CClubsView : public CDocListView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Clubs; }
    explicit CClubsView(QWidget* parent = nullptr);
    ~CClubsView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate);
    void ChangeHiddenColumns(unsigned hidden) override;

    // Shows or hides one of the columns 1 to 6 (the name stays).
    void ToggleColumn(int column);
    int FederationStructure() const { return m_nStructure; }
    const QString& RuleSet() const { return m_strRuleSet; }
    bool IsMini() const { return m_bMini; }

    // The commands over the selected clubs (public for the tests that drive them).
    void OnCheckNames();
    void OnCityNames();
    void OnUpdateFromList(zor::clubs::ListFields fields);
    void OnFullNames();
    void OnClear(zor::clubs::ClubLevel level);
    void OnSet(zor::clubs::ClubLevel level);
    void OnPrint(bool preview);

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QList<int> GetDefaultColumnWidths() const override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    long ChangeHint() override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void InitSortSequence(int column) override;

    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

private:
    void mapViewCommands();
    // Mini championships: the print items name places, the club-name and club-number submenus go.
    void adaptMainMenu();
    void readFederationSettings();
    void applyFederationStructure();
    void loadRegions(const QString& ruleSet);
    QString editorText(int column) const;
    void setEditorText(int column, const QString& text);
    // The cell's text: the open editor's in the edited row, else the row's.
    QString currentText(int row, int column) const;
    // Another row (not row, not the append row) with the name, letter case ignored.
    bool isDuplicateName(const QString& name, int row) const;
    QStringList regionNames() const;
    QStringList districtNames(const QString& region);
    QString federationShortName(const QString& text);
    QString federationFullName(const QString& shortName);
    void applyRun(const zor::clubs::ClubRun& run);
    zor::clubs::CClubCommands commands();

    std::unique_ptr<CClubsSet> m_set;
    std::unique_ptr<CListPrint> m_print;
    CTTFederationList m_federations;
    QString m_strRuleSet;
    CTTRegionList* m_pRegions = nullptr;
    QString m_strListedRegion;
    int m_nStructure = 2;
    int m_nEditRow = -1;
    long m_lEditID = 0;
    // The region cell's text when its districts were listed, the federation's when its regions were.
    QString m_strCheckedRegion;
    QString m_strCheckedFederation;
};
