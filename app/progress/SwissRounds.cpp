/*
 * Supplies the Swiss rounds object for a document and falls back to one that reports the absent
 * service and returns a failure value or zero. Callers therefore own a usable object in either
 * case and need no null check.
 */
#include "progress/SwissRounds.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/util/NotBuilt.h"

#include <QString>

namespace {

class CNotBuiltSwissRounds : public ISwissRounds
{
public:
    // The comma operator reports first and then yields the value returned.
    bool Open(long, long, int) override { return NotBuilt(), false; }
    int RoundCount(long, long) override { return NotBuilt(), 0; }
    int CurrentRound(long, long, bool) override { return NotBuilt(), 0; }
    int DrawNextRound(int, long) override { return NotBuilt(), kDrawFailed; }
    bool CreateMatches() override { return NotBuilt(), false; }
    void StopAfterPreviousRound(int, long) override { NotBuilt(); }

private:
    static void NotBuilt() { zor::ServiceNotBuilt(QStringLiteral("Schweizer System: nächste Runde")); }
};

}  // namespace

std::unique_ptr<ISwissRounds> MakeSwissRounds(CZorDocument* doc)
{
    // A null document and a document that hands out nothing both end at the fallback.
    if (doc)
        if (std::unique_ptr<ISwissRounds> rounds = doc->NewSwissRounds())
            return rounds;
    return std::make_unique<CNotBuiltSwissRounds>();
}
