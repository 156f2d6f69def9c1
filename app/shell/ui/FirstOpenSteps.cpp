#include "shell/ui/FirstOpenSteps.h"

#include "drawsheets/SheetFonts.h"
#include "matchadmin/MatchplanParam.h"
#include "ui/IdleWarmUp.h"
#include "ui/ResourceScript.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <memory>
#include <vector>

namespace zor::shell {

namespace {

// The faces of a draw sheet in its default layout, each loaded once: a font's
// first use opens its file and measures its glyphs; later sizes of the same
// face reuse what that made.
class SheetFaces
{
public:
    bool Next()
    {
        if (!m_made) {
            zor::drawsheets::CSheetFonts fonts;
            fonts.Prepare(false, CMatchplanParam());
            for (const zor::canvas::Font& f :
                 {fonts.Title, fonts.Pos, fonts.Name, fonts.Club, fonts.Result, fonts.Set, fonts.Table, fonts.Add,
                  fonts.Game, fonts.Rank, fonts.Foot, fonts.GrpHL, fonts.SetHL, fonts.BoldName, fonts.ClubName}) {
                const bool known = std::any_of(m_fonts.begin(), m_fonts.end(), [&](const zor::canvas::Font& k) {
                    return k.face == f.face && k.weight == f.weight && k.italic == f.italic;
                });
                if (!known)
                    m_fonts.push_back(f);
            }
            m_made = true;
            return !m_fonts.empty();
        }
        if (m_next >= m_fonts.size())
            return false;
        const zor::canvas::Font& f = m_fonts[m_next++];
        QFont font(f.face);
        font.setPointSizeF(f.tenthsOfPoint / 10.0);
        font.setWeight(QFont::Weight(std::clamp(f.weight > 0 ? f.weight : 400, 1, 1000)));
        font.setItalic(f.italic);
        const QFontMetrics metrics(font);
        (void)metrics.height();
        (void)metrics.horizontalAdvance(
            QStringLiteral("0123456789:() ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
        return m_next < m_fonts.size();
    }

private:
    bool m_made = false;
    std::vector<zor::canvas::Font> m_fonts;
    size_t m_next = 0;
};

}  // namespace

void AddFirstOpenSteps(zor::IdleWarmUp& warmUp)
{
    warmUp.Add(QStringLiteral("resource scripts"), [] { return zor::Resources().ParseNextDeferred(); });
    warmUp.Add(QStringLiteral("sheet fonts"), [faces = std::make_shared<SheetFaces>()] { return faces->Next(); });
}

}  // namespace zor::shell
