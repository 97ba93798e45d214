#pragma once
// What every ratio benchmark shares: its pair of measurements is taken
// several times, alternating, and the median ratio is reported, because a
// single pair on a busy machine swings by a third. The line before the
// last gives the spread; the last line keeps its "… ratio R" form.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace benchratio {

constexpr int kPairs = 5;

// One pair: the measured case (a) and its floor (b).
struct Pair {
    double a = 0;
    double b = 0;
};

struct Summary {
    double a = 0;     // median of the measured case
    double b = 0;     // median of the floor
    double ratio = 0; // median of the pairs' ratios
    double lowest = 0;
    double highest = 0;
    int pairs = 0;
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline Summary Summarize(const std::vector<Pair>& pairs)
{
    Summary s;
    std::vector<double> as, bs, ratios;
    for (const Pair& p : pairs) {
        as.push_back(p.a);
        bs.push_back(p.b);
        ratios.push_back(p.b > 0 ? p.a / p.b : 0);
    }
    s.pairs = int(pairs.size());
    s.a = Median(as);
    s.b = Median(bs);
    s.ratio = Median(ratios);
    if (!ratios.empty()) {
        s.lowest = *std::min_element(ratios.begin(), ratios.end());
        s.highest = *std::max_element(ratios.begin(), ratios.end());
    }
    return s;
}

// "--pairs N" on the command line, else kPairs (at least one).
inline int PairsFromArgs(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--pairs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return kPairs;
}

inline std::string SpreadLine(const Summary& s)
{
    char line[160];
    std::snprintf(line, sizeof line, "ratio over %d pairs: min %.2f, median %.2f, max %.2f", s.pairs, s.lowest,
                  s.ratio, s.highest);
    return line;
}

inline void PrintSpread(const Summary& s)
{
    std::printf("%s\n", SpreadLine(s).c_str());
    std::fflush(stdout);
}

} // namespace benchratio
