/*
 * Looks up the play mode and, for the two knockout modes, opens the field, saves its positions,
 * fills the gaps with jokers and creates the games, giving false when a checked step fails.
 */
#include "drawfields/ImportedKoField.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"

#include <QString>

#include <memory>

namespace zor::drawfields {

bool CompleteImportedKoField(CZorDoc* doc, long competition)
{
    int mode = -1;
    {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        comp.m_strFilter = QStringLiteral("ID = %1").arg(competition);
        comp.Open();
        if (comp.IsEOF())
            return false;
        mode = comp.IsFieldNull(&comp.m_PlayMode) ? -1 : int(comp.m_PlayMode);
    }
    // A null play mode became -1 above, so it ends here with true and nothing written, like the
    // other modes.
    if (mode != PLAY_MODE_KO && mode != PLAY_MODE_DOUBLE_KO)
        return true;
    std::unique_ptr<CKoField> field =
        mode == PLAY_MODE_DOUBLE_KO ? std::make_unique<CDoubleKoField>(doc) : std::make_unique<CKoField>(doc);
    if (!field->Open(competition, nullptr) || !field->SavePositionsChecked())
        return false;
    field->FillEmptyWithJokers();
    return field->CreateMatches();
}

}  // namespace zor::drawfields
