// The page's start from the browser's geolocation ("Start aus GPS"): the readings the page took,
// averaged on the ellipsoid as a GPS's fixes are, become the start's four entries, which the page
// types; the card of the pass that confirms them notes where they came from.
#include <vector>

#include "course/fix_mean.h"
#include "course/gps_start.h"
#include "platform/web/page_bridge.h"

// Called by the page's script with its readings, latitude and longitude after each other in
// decimal degrees (at least one); exported by the link options. It is called straight, not through
// ccall, as the relay is: the run waits for a key meanwhile.
extern "C" void molvekan_gps_start(const double* readings, int count) {
    std::vector<molvekan::GpsFix> fixes;
    for (int i = 0; i < count; ++i) fixes.push_back({readings[2 * i], readings[2 * i + 1]});
    const molvekan::FixMean mean = molvekan::meanOfFixes(fixes);
    molvekan::page::typeGpsStart(molvekan::startEntriesOf(mean.position), molvekan::gpsStartNote(mean));
}
