/*
 * Turns the ProgramEnd an action throws into its exit status; an action that returns normally
 * fails the test and gives -1.
 */
#include "tests/support/console_fixture.h"

namespace molvekan::testing {

int exitStatusOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramEnd& end) {
        return end.exitStatus;
    }
    ADD_FAILURE() << "the run did not end";
    return -1;
}

}  // namespace molvekan::testing
