#include "progress/SwissRounds.h"

#include "progress/FieldServices.h"

#include "foundation/util/NotBuilt.h"

#include <QString>

#include <utility>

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

SwissRoundsMaker& Maker()
{
    static SwissRoundsMaker maker;
    return maker;
}

}  // namespace

std::unique_ptr<ISwissRounds> MakeSwissRounds(CZorDocument* doc)
{
    if (Maker())
        return Maker()(doc);
    if (std::unique_ptr<ISwissRounds> field = MakeSwitzerFieldRounds(doc))
        return field;
    return std::make_unique<CNotBuiltSwissRounds>();
}

SwissRoundsMaker SetSwissRoundsMaker(SwissRoundsMaker maker)
{
    return std::exchange(Maker(), std::move(maker));
}
