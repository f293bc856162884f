// The Qt face as the program has it once started: the art painted once for a
// whole suite, a face built from the designed layout and given its pictures
// for each test.
#pragma once

#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::qt::testing {

class StartedFace : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        app();
        art_ = new Art;
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }
    void SetUp() override {
        face_ = std::make_unique<QtFace>(art_);
        face_->givePictures();
    }

    static inline Art* art_ = nullptr;
    std::unique_ptr<QtFace> face_;
};

} // namespace velmora::qt::testing
