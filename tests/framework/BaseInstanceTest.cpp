#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BaseInstance.h"

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Inner : public BaseInstance<Inner> {
public:
    Inner() { Journal().push_back("Inner built"); }
    ~Inner() { Journal().push_back("Inner gone"); }
    int value = 7;
};

// Uses Inner for the first time inside its own constructor.
class Outer : public BaseInstance<Outer> {
public:
    Outer() : innerValue(Inner::Instance().value) { Journal().push_back("Outer built"); }
    ~Outer() { Journal().push_back("Outer gone"); }
    int innerValue;
};

class SelfUser : public BaseInstance<SelfUser> {
public:
    SelfUser() { SelfUser::Instance(); }
};

class BaseInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAll();
        Journal().clear();
    }
    void TearDown() override { SingletonRegistry::ResetAll(); }
};

TEST_F(BaseInstanceTest, CreatesOnceOnFirstUse) {
    EXPECT_FALSE(Inner::HasInstance());
    Inner& first = Inner::Instance();
    first.value = 42;
    EXPECT_EQ(&Inner::Instance(), &first);
    EXPECT_EQ(Inner::Instance().value, 42);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Inner built"});
}

TEST_F(BaseInstanceTest, SingletonFirstUsedInsideAnotherConstructorIsCreatedThere) {
    Outer& outer = Outer::Instance();
    EXPECT_EQ(outer.innerValue, 7);
    EXPECT_TRUE(Inner::HasInstance());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Inner built", "Outer built"}));
}

TEST_F(BaseInstanceTest, ClearMakesTheNextUseBuildAFreshOne) {
    Inner::Instance().value = 1;
    Inner::ClearInstance();
    EXPECT_FALSE(Inner::HasInstance());
    EXPECT_EQ(Inner::Instance().value, 7);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Inner built", "Inner gone", "Inner built"}));
}

TEST_F(BaseInstanceTest, ResetAllDestroysTheLaterCreatedFirst) {
    Outer::Instance();
    Journal().clear();
    SingletonRegistry::ResetAll();
    // Outer was finished last, so it goes first and may still use Inner while it is destroyed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Outer gone", "Inner gone"}));
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
}

TEST_F(BaseInstanceTest, UseInsideItsOwnConstructorIsAProgrammingError) {
    EXPECT_THROW(SelfUser::Instance(), std::logic_error);
    EXPECT_FALSE(SelfUser::HasInstance());
}

}  // namespace
