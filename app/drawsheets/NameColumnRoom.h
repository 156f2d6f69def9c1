#pragma once
// The one rule by which every printed draw sheet keeps its names whole where
// the page has room: the name column takes the room the page leaves (and, on
// an elimination page, room the later columns can spare; on a group page,
// room the game, sum and rank columns can spare) before any name in it is
// set smaller; names are set smaller only down to kNameFloor, clubs
// and other texts to kTextFloor; only then are they shortened. Groups that
// do not fit a page at the floor go on further pages (CSheetFit).
//
//   GiveNameColumnRoom(printer, pageData, page, fonts);   // before the page is laid out

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFit.h"

#include <QList>

namespace zor::drawsheets {

class CSheetFonts;

struct NameColumnNeeds
{
    int column = 0;         // the name column: its widest name, club or origin label with offsets
    int columnAtFloor = 0;  // the same at the floor
    // An elimination page's later columns: what their texts need at the floor,
    // by column (a double-elimination page's all in the first).
    QList<QList<int>> later;
    // A group page's other columns: what their texts need at their own size.
    GroupColumnNeeds others;
};

// What the names of the page part of data need (sheet units of the canvas);
// fonts are made from data's layout.
NameColumnNeeds MeasureNameColumn(zor::canvas::ICanvas& measure, const CMatchPlanData& data, const CSheetPage& page,
                                  CSheetFonts& fonts);

// What a double-elimination sheet's texts need at the floor, over all its
// pages: the first round's name column and the widest later column (sheet
// units). The page division puts no more rounds on a page than hold them.
struct DoubleKoFloors
{
    int name = 0;
    int later = 0;
};
DoubleKoFloors MeasureDoubleKoFloors(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts);
// The same before a page is printed, when no printer measures yet: printed
// text (0.1 mm) estimated on the wide side from its letters and size.
DoubleKoFloors EstimateDoubleKoFloors(const CMatchPlanData& data);

// The page part's name column widened to what its names need, as far as the
// page allows (CSheetFit::WidenNameColumn).
void GiveNameColumnRoom(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetPage& page,
                        CSheetFonts& fonts);

}  // namespace zor::drawsheets
