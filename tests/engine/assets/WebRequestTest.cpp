#include <gtest/gtest.h>

#include <map>

#include "engine/assets/WebRequest.h"
#include "pack/BundleWriter.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

// Answers only when the test says so.
class FakeTransport : public engine::RemoteTransport {
public:
    Id Get(const std::string& url, std::function<void(Result)> done) override {
        pending[++next] = {url, std::move(done)};
        return next;
    }
    void Cancel(Id id) override {
        pending.erase(id);
        ++cancelled;
    }
    void Answer(Id id, Result result) {
        auto done = std::move(pending.at(id).second);
        pending.erase(id);
        done(std::move(result));
    }
    std::map<Id, std::pair<std::string, std::function<void(Result)>>> pending;
    Id next = 0;
    int cancelled = 0;
};

class WebRequestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        transport = std::make_shared<FakeTransport>();
        engine::WebRequest::SetRemoteTransport(transport);
    }
    void TearDown() override {
        engine::WebRequest::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<FakeTransport> transport;
    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(WebRequestTest, FileReadsAnswerOnALaterFrame) {
    const auto file = folder.Write("a/b.txt", "content");
    auto request = engine::WebRequest::Get("file://" + file.string());
    EXPECT_FALSE(request->isDone());
    Frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "content");
    EXPECT_FALSE(request->assetBundle());

    auto missing = engine::WebRequest::Get("file://" + (folder / "none").string());
    Frames(1);
    ASSERT_TRUE(missing->isDone());
    EXPECT_NE(missing->error(), "");
}

TEST_F(WebRequestTest, PackageUrlsReadEntriesOfThePackage) {
    std::string error;
    const auto bundle = pack::BundleWriter::Make({{"main.txt", "inner"}}, error).value();
    const auto apk =
        folder.Write("base.apk", pack::BundleWriter::Make({{"assets/data/x.ui", bundle}}, error).value());
    auto request = engine::WebRequest::Get("jar:file://" + apk.string() + "!/assets/data/x.ui");
    Frames(1);
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), "");
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(*request->assetBundle()->GetEntryBytes("main.txt"), "inner");

    auto absent = engine::WebRequest::Get("jar:file://" + apk.string() + "!/assets/none");
    Frames(1);
    EXPECT_TRUE(absent->isDone());
    EXPECT_NE(absent->error(), "");
}

TEST_F(WebRequestTest, RemoteReadsGoThroughTheTransport) {
    auto ok = engine::WebRequest::Get("https://host/a.ui");
    auto failed = engine::WebRequest::Get("http://host/b.ui");
    ASSERT_EQ(transport->pending.size(), 2u);
    EXPECT_FALSE(ok->isDone());
    transport->Answer(1, {true, 200, "body", ""});
    transport->Answer(2, {false, 404, "", ""});
    EXPECT_TRUE(ok->isDone());
    EXPECT_EQ(ok->bytes(), "body");
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(failed->error(), "HTTP status 404");

    auto odd = engine::WebRequest::Get("ftp://host/x");
    EXPECT_TRUE(odd->isDone());
    EXPECT_NE(odd->error(), "");
}

TEST_F(WebRequestTest, ATransferThatOutlastsTheTimeoutFails) {
    engine::WebRequest::SetTimeoutSeconds(2.0f);
    auto request = engine::WebRequest::Get("https://host/slow");
    Frames(19, 0.1f);
    EXPECT_FALSE(request->isDone());
    Frames(2, 0.1f);
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("timed out"), std::string::npos);
    EXPECT_EQ(transport->cancelled, 1);
    EXPECT_TRUE(transport->pending.empty());

    // A request let go mid-transfer cancels it; a late answer after cancel cannot reach it.
    auto dropped = engine::WebRequest::Get("https://host/dropped");
    dropped.reset();
    EXPECT_EQ(transport->cancelled, 2);
}
