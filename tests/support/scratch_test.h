// A test with a scratch directory of its own, made before the test and
// removed after it, named after the test suite (/tmp/lsift-SUITE-XXXXXX).
#pragma once

#include "files.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

class scratch_test : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        dir = make_scratch_dir(std::string("lsift-") + ::testing::UnitTest::GetInstance()->current_test_suite()->name());
    }
    void TearDown() override { remove_scratch_dir(dir); }

    // Writes content to dir/name and returns that path.
    std::string file(const std::string &name, const std::string &content)
    {
        std::string path = dir + "/" + name;
        write_file(path, content);
        return path;
    }

    // A new FIFO dir/name; returns its path.
    std::string fifo(const std::string &name)
    {
        std::string path = dir + "/" + name;
        mkfifo(path.c_str(), 0644);
        return path;
    }
};
