/*
 * Reduces the colours of all frames to one shared table and maps every original colour to its
 * entry. Distinct colours start as their own clusters, and the closest two merge until 255 remain.
 * Entry 0 is kept for the backdrop, which takes no part in merging.
 */
#include "assets/makers/ClipPalette.h"

#include <array>
#include <cmath>

namespace orvalen::clipmaker {
namespace {

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    // A weighted squared distance, with green counting most; only comparisons use it, so no root
    // is needed.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

}  // namespace

Palette BuildPalette(const std::vector<std::vector<std::uint32_t>>& frames)
{
    const std::uint32_t backdrop = 0xF0F0F0;
    // The map's sorted order, with the strict comparison below keeping the first of equal pairs,
    // makes the result repeatable.
    std::map<std::uint32_t, double> counts;
    for (const auto& frame : frames) {
        for (std::uint32_t pixel : frame) {
            if (pixel != backdrop)
                counts[pixel] += 1;
        }
    }
    struct Cluster {
        std::array<double, 3> mean;
        double weight;
        std::vector<std::uint32_t> members;
    };
    std::vector<Cluster> clusters;
    for (const auto& [colour, count] : counts)
        clusters.push_back({{double(colour >> 16 & 0xFF), double(colour >> 8 & 0xFF), double(colour & 0xFF)}, count, {colour}});
    while (clusters.size() > 255) {
        std::size_t bestA = 0, bestB = 1;
        double best = 1e300;
        for (std::size_t a = 0; a < clusters.size(); ++a) {
            for (std::size_t b = a + 1; b < clusters.size(); ++b) {
                const double d = Distance(clusters[a].mean, clusters[b].mean);
                if (d < best)
                    best = d, bestA = a, bestB = b;
            }
        }
        Cluster& a = clusters[bestA];
        Cluster& b = clusters[bestB];
        for (int c = 0; c < 3; ++c)
            a.mean[c] = (a.mean[c] * a.weight + b.mean[c] * b.weight) / (a.weight + b.weight);
        a.weight += b.weight;
        a.members.insert(a.members.end(), b.members.begin(), b.members.end());
        // bestB is always above bestA, so erasing it leaves the merged cluster in place; b must
        // not be used afterwards.
        clusters.erase(clusters.begin() + long(bestB));
    }
    Palette palette;
    palette.colours.push_back(backdrop);
    palette.index[backdrop] = 0;
    for (const Cluster& cluster : clusters) {
        std::uint32_t colour = std::uint32_t(std::lround(cluster.mean[0])) << 16 | std::uint32_t(std::lround(cluster.mean[1])) << 8
            | std::uint32_t(std::lround(cluster.mean[2]));
        if (colour == backdrop)
            colour ^= 1; // a near-backdrop blend must still be drawn
        // The size before the push is the new entry's number, at most 255, so it fits the byte.
        for (std::uint32_t member : cluster.members)
            palette.index[member] = std::uint8_t(palette.colours.size());
        palette.colours.push_back(colour);
    }
    return palette;
}

}  // namespace orvalen::clipmaker
