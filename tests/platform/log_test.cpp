#include <gtest/gtest.h>

#include "support/log_capture.h"

TEST(Log, CaptureSeesExactLines) {
    LogCapture log;
    platform::Log::write("INVALID ACTIVATE    WORD");
    EXPECT_TRUE(log.contains("INVALID ACTIVATE    WORD"));
    EXPECT_FALSE(log.contains("INVALID ACTIVATE WORD"));
}
