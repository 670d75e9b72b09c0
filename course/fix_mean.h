// The mean of a block of fixes as one position, and how far they scatter around it. The mean is
// the fixes' centre as points on the WGS84 ellipsoid (geodesic.h: earth-centred coordinates, the
// centre brought back to the surface), so it holds across 180° and at the poles as it does
// anywhere, where a mean of degrees would not. The scatter is the radius around the mean within
// which 95 % of the fixes lie: the geodesic distance of the fix of that rank.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "course/gps_report.h"

namespace molvekan {

struct FixMean {
    GpsFix position;        // longitude in -180 up to 180
    std::size_t fixes = 0;  // how many were averaged
    double radius95 = 0;    // metres
};

// At least one fix.
FixMean meanOfFixes(const std::vector<GpsFix>& fixes);

// "95 % innerhalb 3 m": the radius rounded up to whole metres, so that it never says less.
std::string scatterText(const FixMean& mean);

}  // namespace molvekan
