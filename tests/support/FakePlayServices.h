#pragma once

#include "platform/sdk/PlayServices.h"

namespace testing_support {

// The availability call with a scripted answer.
class FakePlayServices : public platform::PlayServices {
public:
    int answer = kSuccess;
    int calls = 0;
    int IsAvailable() override {
        ++calls;
        return answer;
    }
};

}  // namespace testing_support
