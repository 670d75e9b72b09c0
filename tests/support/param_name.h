// Names each instance of a parameterised test after its case's `name`, so that a failure says
// which case it was.
#pragma once

#include <string>

namespace molvekan::testing {

struct ParamName {
    template <class TestInfo>
    std::string operator()(const TestInfo& test) const {
        return std::string(test.param.name);
    }
};

}  // namespace molvekan::testing
