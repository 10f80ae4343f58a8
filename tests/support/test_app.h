#pragma once
// A headless application for tests: in-memory settings unless a data folder is asked for,
// the build tree's resources, no log file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/application.h"

inline std::unique_ptr<platform::Application> makeTestApp(const std::string& dataDir = "") {
    platform::Application::Options o;
    o.resourceRoot = STORY_TEST_RESOURCES;
    o.logToFile = false;
    o.seed = 1;
    if (dataDir.empty()) {
        o.inMemorySettings = true;
        o.dataDir = ::testing::TempDir() + "story-test-data";
    } else {
        o.dataDir = dataDir;
    }
    return std::make_unique<platform::Application>(o);
}
