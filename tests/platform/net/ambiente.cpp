// Every server of these tests is on 127.0.0.1: a proxy set in the machine's
// environment must not come between them and the client.
#include <QtCore/QtGlobal>
#include <gtest/gtest.h>

namespace {

class SemProxy : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("no_proxy", "*");
        qputenv("NO_PROXY", "*");
    }
};

[[maybe_unused]] ::testing::Environment* const semProxy = ::testing::AddGlobalTestEnvironment(new SemProxy);

} // namespace
