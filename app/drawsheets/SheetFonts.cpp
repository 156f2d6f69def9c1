/*
 * Makes canvas fonts from the layout's font settings and keeps them in a cache, so that equal
 * settings for the same kind of output share one entry. Prepare fills the named fonts from a
 * layout and must run again when its heights change.
 */
#include "drawsheets/SheetFonts.h"

namespace zor::drawsheets {

const zor::canvas::Font& CSheetFonts::GetFont(bool printing, int height, int weight, const QString& face)
{
    // Compares the settings as stored, not the substitutes below, so an empty face is found again
    // too.
    for (const FontInfo& info : std::as_const(m_cache))
        if (info.face == face && info.height == height && info.weight == weight && info.printing == printing)
            return info.font;
    FontInfo info;
    info.face = face;
    info.height = height;
    info.weight = weight;
    info.printing = printing;
    // A stored set without a face or height still draws readable text.
    info.font.face = face.isEmpty() ? QStringLiteral("Arial") : face;
    // Tenths of a point: the substitute 80 is 8 points.
    info.font.tenthsOfPoint = height > 0 ? height : 80;
    info.font.weight = weight > 0 ? weight : zor::canvas::kNormal;
    m_cache.append(info);
    return m_cache.last().font;
}

void CSheetFonts::Prepare(bool printing, const CMatchplanParam& p)
{
    auto make = [&](const CMatchplanParam::Font& f) { return GetFont(printing, f.height, f.weight, f.face); };
    Title = make(p.m_Title);
    Pos = make(p.m_Pos);
    Name = make(p.m_Name);
    Club = make(p.m_Club);
    Result = make(p.m_Result);
    Set = make(p.m_Set);
    Table = make(p.m_Table);
    Add = make(p.m_Add);
    Game = make(p.m_Game);
    Rank = make(p.m_Rank);
    Foot = make(p.m_Foot);
    GrpHL = make(p.m_GrpHL);
    SetHL = make(p.m_SetHL);
    BoldName = GetFont(printing, p.m_Name.height, p.m_Title.weight, p.m_Name.face);
    // Halfway between both heights: 70 and 90 give 80.
    ClubName = GetFont(printing, (p.m_Club.height + p.m_Name.height) / 2, p.m_Club.weight, p.m_Club.face);
}

void CSheetFonts::Release()
{
    m_cache.clear();
    *this = CSheetFonts();
}

}  // namespace zor::drawsheets
