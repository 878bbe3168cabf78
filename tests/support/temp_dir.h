#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "scoped_work_dir.h"

// A fixture that gives each test its own fresh directory, removed afterwards. The working
// directory stays where it was: tests name their files with path().
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = std::make_unique<ScopedWorkDir>("qv-test", ScopedWorkDir::Entry::Stay);
        dir = work->dir();
    }

    void TearDown() override { work.reset(); }

    std::string path(const std::string& name) const { return work->path(name); }

    static void writeFile(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<ScopedWorkDir> work;
    std::filesystem::path dir;
};
