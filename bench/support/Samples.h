#pragma once
// Repeated measurements of one figure: the median, and the spread as the
// distance between the lower and upper quartile (one outlier on either side
// moves neither), so that a ratio of two figures can say whether a goal is
// missed by more than the measurement can tell.

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorbench {

struct Samples
{
    std::vector<double> values;

    void Add(double v) { values.push_back(v); }
    bool Empty() const { return values.empty(); }
    int Count() const { return int(values.size()); }
    double Median() const { return at(0.5); }
    // The interquartile distance, relative to the median (0 for fewer than three values).
    double RelativeSpread() const
    {
        const double m = Median();
        return values.size() < 3 || m <= 0 ? 0 : (at(0.75) - at(0.25)) / m;
    }
    double Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

private:
    double at(double q) const
    {
        if (values.empty())
            return 0;
        std::vector<double> s = values;
        std::sort(s.begin(), s.end());
        const double pos = q * double(s.size() - 1);
        const size_t lo = size_t(std::floor(pos));
        const size_t hi = std::min(s.size() - 1, lo + 1);
        return s[lo] + (s[hi] - s[lo]) * (pos - double(lo));
    }
};

// A ratio of two medians with its spread (the relative spreads of both added).
struct Ratio
{
    double value = 0;
    double spread = 0;
};

inline Ratio RatioOf(const Samples& top, const Samples& bottom)
{
    Ratio r;
    const double b = bottom.Median();
    if (b <= 0 || top.Empty())
        return r;
    r.value = top.Median() / b;
    r.spread = r.value * (top.RelativeSpread() + bottom.RelativeSpread());
    return r;
}

// The verdict on a goal "value <= limit": met, missed within the spread, or
// missed by more than the spread; or not measured at all (a view that did not
// open, a chooser not found), which counts as a miss.
enum class Verdict { Met, Missed, MissedBeyondSpread, NotMeasured };

inline Verdict Judge(const Ratio& r, double limit)
{
    if (r.value <= limit)
        return Verdict::Met;
    return r.value - r.spread > limit ? Verdict::MissedBeyondSpread : Verdict::Missed;
}

inline const char* VerdictText(Verdict v)
{
    switch (v) {
    case Verdict::Met: return "MET";
    case Verdict::Missed: return "MISSED (within the spread)";
    case Verdict::MissedBeyondSpread: return "MISSED";
    case Verdict::NotMeasured: return "NOT MEASURED";
    }
    return "?";
}

}  // namespace zorbench
