// The page's relay: a new course and first leg typed into the page's "Kurs ändern" field, laid from
// the pass whose results the page shows, by the calculator's own computation; the re-lay card goes
// below the picture and the new pass's card and marks file into the page's downloads.
#include "app/relay_command.h"

namespace molvekan {

// The page has no command line (its reading of one gives the run's settings alone), so no relay
// request reaches it.
int runRelay(const RelayRequest&) { return kUsageErrorStatus; }

}  // namespace molvekan
