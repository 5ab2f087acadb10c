#pragma once

#include <string>

#include <gtest/gtest.h>

namespace tessolan {

// Names each test of a table after its case's Name field.
struct TCaseName {
    template <class TCase>
    std::string operator()(const testing::TestParamInfo<TCase>& testCase) const
    {
        return testCase.param.Name;
    }
};

} // namespace tessolan
