// Included once by each test program that has value-parameterised tests: every
// parameter prints as text. CTest names each case after its printed parameter
// and gtest prints it on failure, so a parameter without a printer shows as a
// byte dump that names no case.
#pragma once

#include <gtest/gtest.h>

#include <string>

TEST(ParameterNames, EveryParameterPrintsAsText) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            const char* parameter = test.value_param();
            if (!parameter) continue;
            EXPECT_EQ(std::string(parameter).find("-byte object"), std::string::npos)
                << test.test_suite_name() << "." << test.name() << " prints its parameter as " << parameter;
        }
    }
}
