#include "course/fix_mean.h"

#include <algorithm>
#include <cmath>

#include "course/geodesic.h"

namespace molvekan {
namespace {

constexpr double kShare = 0.95;

}  // namespace

FixMean meanOfFixes(const std::vector<GpsFix>& fixes) {
    FixMean mean{surfaceCentre(fixes), fixes.size(), 0};
    std::vector<double> distances;
    for (const GpsFix& fix : fixes) {
        distances.push_back(
            geodesicInverse(mean.position.latitude, mean.position.longitude, fix.latitude, fix.longitude).metres);
    }
    // The fewest fixes that make 95 % of them, counted from the nearest: the farthest of those left
    // once the farthest 5 % are taken away (a few of any block, so this takes no sorting).
    const auto within = static_cast<std::size_t>(std::ceil(kShare * static_cast<double>(fixes.size()) - 1e-9));
    for (std::size_t beyond = fixes.size() - std::max<std::size_t>(within, 1); beyond > 0; --beyond)
        distances.erase(std::max_element(distances.begin(), distances.end()));
    mean.radius95 = *std::max_element(distances.begin(), distances.end());
    return mean;
}

std::string scatterText(const FixMean& mean) {
    return "95 % innerhalb " + std::to_string(static_cast<long long>(std::ceil(mean.radius95))) + " m";
}

}  // namespace molvekan
