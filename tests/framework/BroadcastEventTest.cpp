/*
 * Tests the event bus and the Args array it carries to handlers. Listeners append their name and
 * argument count to a shared list, so each test registers handlers, dispatches and compares what
 * was heard. Several tests change the bus from inside a handler through a hook in the listener,
 * which shows that a running dispatch keeps the list it started with. The rest cover the typed
 * getters and the equality of Args. The bus is static, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void OnEventHandler(const Args& args) {
        // Keeps a null array apart from an empty one: the first is heard as "A(null)", the second
        // as "A(0)".
        Heard().push_back(name + (args.IsNull() ? "(null)" : "(" + std::to_string(args.size()) + ")"));
        // Runs after the entry is written, so a handler that throws or dispatches again is still
        // heard first.
        if (then) then();
    }
    void OnOtherHandler(const Args&) { Heard().push_back(name + " other"); }
    std::string name;
    // Lets a test act on the bus from inside a handler; left empty, the listener only records.
    std::function<void()> then;
};

class BroadcastEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        BroadcastEvent::Clear();
        Heard().clear();
    }
    // Handlers point at the listeners of this fixture, so none may stay on the bus once it is
    // destroyed.
    void TearDown() override { BroadcastEvent::Clear(); }

    Listener a{"A"};
    Listener b{"B"};
    Listener c{"C"};
    // Makes a new handler on each call. Unregistering with it works because handlers compare by
    // object and member function, not by identity.
    BroadcastEventHandler HA() { return {&a, &Listener::OnEventHandler}; }
    BroadcastEventHandler HB() { return {&b, &Listener::OnEventHandler}; }
    BroadcastEventHandler HC() { return {&c, &Listener::OnEventHandler}; }
};

TEST_F(BroadcastEventTest, HandlersCompareByObjectAndMemberFunction) {
    EXPECT_EQ(HA(), HA());
    EXPECT_FALSE(HA() == HB());
    EXPECT_FALSE(HA() == BroadcastEventHandler(&a, &Listener::OnOtherHandler));
}

TEST_F(BroadcastEventTest, RunsInRegistrationOrderWithDuplicatesAndRemovesTheLatestEqualOne) {
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Register("e", HB());
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Register("e", BroadcastEventHandler(&a, &Listener::OnOtherHandler));
    BroadcastEvent::Dispatch("e", {1, "x"});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(2)", "B(2)", "A(2)", "A other"}));

    Heard().clear();
    // The list A, B, A, other becomes A, B, other. Removing the first A instead would give B, A,
    // other.
    BroadcastEvent::Unregister("e", HA());
    BroadcastEvent::Unregister("e", HC());  // not registered: nothing changes
    BroadcastEvent::Dispatch("e", {});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(0)", "B(0)", "A other"})) << "the later A went";
}

TEST_F(BroadcastEventTest, NullAndEmptyArgumentArraysStayDistinct) {
    BroadcastEvent::Register("player_died", HA());
    BroadcastEvent::Dispatch("player_died", nullptr);
    BroadcastEvent::Dispatch("player_died", {});
    // Leaving the arguments out means an empty array, not a null one.
    BroadcastEvent::Dispatch("player_died");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(null)", "A(0)", "A(0)"}));
}

TEST_F(BroadcastEventTest, DispatchWalksTheListAsItStoodWhenItStarted) {
    // Changes the list while A is being called: B is removed but still heard in this dispatch, and
    // C is added but heard only in the next.
    a.then = [this] {
        BroadcastEvent::Unregister("e", HB());
        BroadcastEvent::Register("e", HC());
    };
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Register("e", HB());
    BroadcastEvent::Dispatch("e", {});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(0)", "B(0)"}));
    Heard().clear();
    // Without this, the second dispatch would register C once more.
    a.then = nullptr;
    BroadcastEvent::Dispatch("e", {});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(0)", "C(0)"}));
}

TEST_F(BroadcastEventTest, AHandlerChangingItsOwnNameDuringItsDispatchIsHeardFromTheNextOne) {
    // duringA runs inside A's first call, and next is what the following dispatch must produce.
    struct Case {
        const char* name;
        std::function<void()> duringA;
        std::vector<std::string> next;
    };
    const std::vector<Case> cases = {
        {"removes itself", [this] { BroadcastEvent::Unregister("e", HA()); }, {"B(0)"}},
        {"adds another", [this] { BroadcastEvent::Register("e", HC()); }, {"A(0)", "B(0)", "C(0)"}},
        {"removes and adds itself again",
         [this] {
             // Coming back puts A at the end, so B is heard first from then on.
             BroadcastEvent::Unregister("e", HA());
             BroadcastEvent::Register("e", HA());
         },
         {"B(0)", "A(0)"}},
        {"dispatches again and removes the other there",
         [this] {
             // The inner dispatch walks both handlers, and the outer one still reaches B after its
             // removal. The entries are A, A, B, B.
             BroadcastEvent::Dispatch("e", {});
             BroadcastEvent::Unregister("e", HB());
         },
         {"A(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BroadcastEvent::Clear();
        Heard().clear();
        BroadcastEvent::Register("e", HA());
        BroadcastEvent::Register("e", HB());
        bool first = true;
        // Holds references to locals of this loop pass, so it is reset before the pass ends.
        a.then = [&c, &first] {
            // The flag is lowered before duringA runs. The nested dispatch in the last case
            // therefore calls A without starting duringA again, which would never end.
            if (!std::exchange(first, false)) return;
            c.duringA();
        };
        BroadcastEvent::Dispatch("e", {});
        EXPECT_EQ(Heard().back(), "B(0)") << "the walk went on over the list as it stood";
        Heard().clear();
        BroadcastEvent::Dispatch("e", {});
        EXPECT_EQ(Heard(), c.next);
        // Changes outside any dispatch land as well.
        BroadcastEvent::Unregister("e", HA());
        // In the case that added C during the dispatch, C is now registered twice and heard twice,
        // so the list is B, C, C and the count is 3.
        BroadcastEvent::Register("e", HC());
        Heard().clear();
        BroadcastEvent::Dispatch("e", {});
        EXPECT_EQ(Heard().back(), "C(0)");
        EXPECT_EQ(BroadcastEvent::HandlerCount("e"), Heard().size());
        a.then = nullptr;
    }
}

TEST_F(BroadcastEventTest, IgnoredNamesReportNothing) {
    engine::Log::Capture log;
    BroadcastEvent::Register("", HA());
    BroadcastEvent::Unregister("", HA());
    BroadcastEvent::Dispatch("", {});
    BroadcastEvent::Dispatch("never_registered", {});
    BroadcastEvent::Register("emptied", HA());
    // A name whose last handler has left must behave like one that was never registered, without a
    // log entry.
    BroadcastEvent::Unregister("emptied", HA());
    BroadcastEvent::Dispatch("emptied", {});
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(BroadcastEvent::HandlerCount(""), 0u);
}

TEST_F(BroadcastEventTest, AThrowingHandlerStopsTheWalk) {
    // Runs after B has recorded its call, so B is heard and C is not. The exception reaches the
    // caller of Dispatch.
    b.then = [] { throw std::runtime_error("handler failed"); };
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Register("e", HB());
    BroadcastEvent::Register("e", HC());
    EXPECT_THROW(BroadcastEvent::Dispatch("e", {}), std::runtime_error);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(0)", "B(0)"}));
}

TEST_F(BroadcastEventTest, SharedSubscriberIsSkippedOnceGone) {
    auto shared = std::make_shared<Listener>("S");
    // The bus does not keep a shared subscriber alive. After the reset below its entry is passed
    // over without being unregistered.
    BroadcastEvent::Register("e", BroadcastEventHandler(shared, &Listener::OnEventHandler));
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Dispatch("e", {});
    shared.reset();
    BroadcastEvent::Dispatch("e", {});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"S(0)", "A(0)", "A(0)"}));
}

TEST_F(BroadcastEventTest, HandlerMayClearTheBusDuringADispatch) {
    // The walk already under way still reaches B; only the count afterwards shows the empty bus.
    a.then = [] { BroadcastEvent::Clear(); };
    BroadcastEvent::Register("e", HA());
    BroadcastEvent::Register("e", HB());
    BroadcastEvent::Dispatch("e", {});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A(0)", "B(0)"}));
    EXPECT_EQ(BroadcastEvent::HandlerCount("e"), 0u);
}

// The reader's side: typed elements with checked, widening getters.
TEST(Args, GettersWidenAndLogWrongTypesWithoutFailing) {
    enum class Drag { Pockets = 0, Backpack = 2, Unknow = -1 };
    struct Record {
        int id;
    };
    auto record = std::make_shared<Record>(Record{9});
    // One element per kind. The value 5000000000 lies above the 32-bit range, so it can only be
    // read as a long, and Unknow checks a negative enum value.
    const Args args{true, 42, int64_t{5000000000}, 1.5f, "text", Drag::Unknow, record, nullptr, 7u};

    engine::Log::Capture log;
    EXPECT_TRUE(args[0].GetBool());
    EXPECT_EQ(args[1].GetInt(), 42);
    EXPECT_EQ(args[1].GetLong(), 42) << "an int read as a 64-bit id";
    EXPECT_EQ(args[2].GetLong(), 5000000000);
    EXPECT_FLOAT_EQ(args[3].GetFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(args[3].GetDouble(), 1.5);
    EXPECT_EQ(args[4].GetString(), "text");
    EXPECT_EQ(args[5].GetEnum<Drag>(), Drag::Unknow);
    EXPECT_EQ(args[6].GetObject<Record>()->id, 9);
    // A stored object can also be read through a const type.
    EXPECT_EQ(args[6].GetObject<const Record>()->id, 9);
    EXPECT_TRUE(args[7].IsNull());
    // A null element is a valid object or string and gives null or "" without a log entry. Reading
    // it as a number is an error, as tested below.
    EXPECT_EQ(args[7].GetObject<Record>(), nullptr);
    EXPECT_EQ(args[7].GetString(), "");
    EXPECT_EQ(args[8].GetLong(), 7);
    EXPECT_TRUE(log.entries().empty());

    // Each read must return the default of its type, or null, instead of throwing or converting.
    struct WrongRead {
        const char* what;
        std::function<bool()> readsDefault;
    };
    // Only widening is allowed: an int reads as a long, but a long, a float or a string does not
    // read as an int. Index 42 lies past the nine elements and gives a null element.
    const std::vector<WrongRead> wrong = {
        {"long as int", [&] { return args[2].GetInt() == 0; }},
        {"string as int", [&] { return args[4].GetInt() == 0; }},
        {"int as bool", [&] { return !args[1].GetBool(); }},
        {"int as string", [&] { return args[1].GetString().empty(); }},
        {"float as int", [&] { return args[3].GetInt() == 0; }},
        {"null as int", [&] { return args[7].GetInt() == 0; }},
        {"record as other type", [&] { return args[6].GetObject<Args>() == nullptr; }},
        {"past the end", [&] { return args[42].IsNull(); }},
        {"element of a null array", [&] { return Args(nullptr)[0].IsNull(); }},
    };
    for (const WrongRead& w : wrong) {
        // Clearing before each read ties the single expected error to that read.
        log.Clear();
        EXPECT_TRUE(w.readsDefault()) << w.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << w.what;
    }
}

TEST(Args, NullEmptyAndValuesCompare) {
    EXPECT_TRUE(Args(nullptr).IsNull());
    EXPECT_FALSE(Args().IsNull());
    EXPECT_FALSE(Args{}.IsNull());
    // Null and empty differ in comparison too, though neither has elements.
    EXPECT_FALSE(Args(nullptr) == Args());
    EXPECT_EQ((Args{1, "a"}), (Args{1, "a"}));
    EXPECT_FALSE((Args{1}) == (Args{int64_t{1}})) << "same number, different kinds";
}

}  // namespace
