#pragma once

// What a stretch of interleaved stereo samples holds: its level and its frequency, read from the samples
// themselves (zero crossings, interpolated between samples), for checks that a tone arrived unchanged.

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tavro::test {

struct Tone {
    double frequencyHz = 0;
    double rms = 0; // of the left channel
    // Decibels relative to full scale of the level of a sine of peak `amplitude`.
    static double dbOf(double rms) { return 20.0 * std::log10(std::max(rms, 1e-12)); }
};

// `samples`: interleaved stereo at `rate`; the left channel is read.
inline Tone analyse(const std::vector<float>& samples, int rate = 48000)
{
    Tone t;
    const size_t frames = samples.size() / 2;
    if (frames < 2)
        return t;
    double sum = 0;
    for (size_t i = 0; i < frames; ++i)
        sum += double(samples[2 * i]) * samples[2 * i];
    t.rms = std::sqrt(sum / double(frames));
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i) {
        const double a = samples[2 * (i - 1)], b = samples[2 * i];
        if (a < 0 && b >= 0) {
            const double at = double(i - 1) + (-a) / (b - a);
            if (first < 0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    if (crossings > 0)
        t.frequencyHz = crossings * double(rate) / (last - first);
    return t;
}

// The median of `analyse` over windows of 100 ms: what a tone is, over a stretch where the machine's load may
// have cost a few milliseconds of it somewhere.
inline Tone analyseWindows(const std::vector<float>& samples, int rate = 48000)
{
    const size_t window = size_t(rate) / 10 * 2;
    std::vector<double> frequencies, levels;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        const Tone t = analyse(std::vector<float>(samples.begin() + std::ptrdiff_t(at),
                                                  samples.begin() + std::ptrdiff_t(at + window)),
                               rate);
        frequencies.push_back(t.frequencyHz);
        levels.push_back(t.rms);
    }
    Tone t;
    if (frequencies.empty())
        return t;
    std::nth_element(frequencies.begin(), frequencies.begin() + std::ptrdiff_t(frequencies.size() / 2),
                     frequencies.end());
    std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
    t.frequencyHz = frequencies[frequencies.size() / 2];
    t.rms = levels[levels.size() / 2];
    return t;
}

} // namespace tavro::test
