#pragma once
// The loop of the second pass that the individual and team imports share:
// every tag of the file framed by frame (CTwoPassXmlFile::FrameSecondPassTag),
// competitionEnd at the end of a competition being read, tournamentEnd at
// "</tournament>", element for each tag inside a competition. Any of them
// returning false ends the walk.

#include "exchange/XmlLineScanner.h"

#include <QByteArray>

#include <type_traits>

namespace zor {

template <class Frame, class End, class TourneyEnd, class Element>
bool WalkSecondPass(const QByteArray& bytes, Frame frame, End competitionEnd, TourneyEnd tournamentEnd, Element element)
{
    using Step = std::invoke_result_t<Frame&, QByteArray&>;
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    while (scanner.Next(tag)) {
        const Step step = frame(tag);
        if (step == Step::Failed)
            return false;
        if (step == Step::CompetitionEnd && !competitionEnd())
            return false;
        if (step == Step::TournamentEnd && !tournamentEnd())
            return false;
        if (step == Step::Element && !element(std::as_const(tag)))
            return false;
    }
    return true;
}

}  // namespace zor
