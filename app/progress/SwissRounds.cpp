#include "progress/SwissRounds.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/util/NotBuilt.h"

#include <QString>

namespace {

class CNotBuiltSwissRounds : public ISwissRounds
{
public:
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
    if (auto* zorDoc = dynamic_cast<CZorDoc*>(doc))
        if (const CServices::SwissRoundsMaker& maker = zorDoc->Services().swissRounds)
            if (std::unique_ptr<ISwissRounds> rounds = maker(zorDoc))
                return rounds;
    return std::make_unique<CNotBuiltSwissRounds>();
}
