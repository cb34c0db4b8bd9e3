/*
 * Reads files, package entries and remote addresses through one request type and checks when each
 * becomes done and what it then holds. Remote reads go to a fake transport that keeps each
 * callback until the test answers it, so arrival, timeout and cancelling can be timed exactly.
 * File reads need a frame to finish. Picture requests add decoding and a size limit, and run the
 * same cases through both routes.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/PngCodec.h"
#include "engine/assets/WebRequest.h"
#include "pack/BundleWriter.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/assets/JpegFile.h"

namespace {

// Answers only when the test says so.
class FakeTransport : public engine::RemoteTransport {
public:
    Id Get(const std::string& url, std::function<void(Result)> done) override {
        // The counter is raised first, so ids start at 1 and the newest request's id always equals
        // the counter.
        pending[++next] = {url, std::move(done)};
        return next;
    }
    void Cancel(Id id) override {
        // Erasing drops the stored callback as well, so a cancelled request can no longer be
        // answered.
        pending.erase(id);
        ++cancelled;
    }
    void Answer(Id id, Result result) {
        // The callback is moved out and its entry removed before the call, so code it runs may
        // start or cancel requests without touching this entry.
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
        // The transport is installed for all requests, so it is taken out again before the
        // engine's own tear-down.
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
    // The body is plain text and no archive, so asking for a bundle gives null.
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
    // The part before "!/" names the package file and the part after it the entry. The entry is
    // itself an archive, which the request then opens as a bundle.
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
    // Ids follow the order of the two calls above. Each request is done as soon as its answer
    // arrives, without a frame, and a failure with no text of its own is described by its status.
    transport->Answer(1, {true, 200, "body", ""});
    transport->Answer(2, {false, 404, "", ""});
    EXPECT_TRUE(ok->isDone());
    EXPECT_EQ(ok->bytes(), "body");
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(failed->error(), "HTTP status 404");

    auto odd = engine::WebRequest::Get("ftp://host/x");
    // An address with an unsupported scheme fails at once.
    EXPECT_TRUE(odd->isDone());
    EXPECT_NE(odd->error(), "");
}

TEST_F(WebRequestTest, ATransferThatOutlastsTheTimeoutFails) {
    engine::WebRequest::SetTimeoutSeconds(2.0f);
    auto request = engine::WebRequest::Get("https://host/slow");
    // 19 steps of 0.1 s make 1.9 s, still below the limit of 2. The next two reach 2.1 s, so
    // rounding in the sum around exactly 2.0 cannot change the result.
    Frames(19, 0.1f);
    EXPECT_FALSE(request->isDone());
    Frames(2, 0.1f);
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("timed out"), std::string::npos);
    EXPECT_EQ(transport->cancelled, 1);
    EXPECT_TRUE(transport->pending.empty());

    // A request let go mid-transfer cancels it; a late answer after cancel cannot reach it.
    auto dropped = engine::WebRequest::Get("https://host/dropped");
    // This was the only reference, so the request ends here and its cancel raises the count from 1
    // to 2.
    dropped.reset();
    EXPECT_EQ(transport->cancelled, 2);
}

// Picture reads decode PNG and JPEG; anything else, or a body over the limit, is the request's error.
TEST_F(WebRequestTest, PictureReadsDecodeOrFail) {
    std::string error;
    const std::string png =
        engine::PngCodec::Encode({3, 2, std::vector<std::uint8_t>(24, 200)}, error).value();
    const std::string jpeg = assettest::JpegFile(5, 4, 250, 10, 10);
    struct Case {
        const char* name;
        std::string body;
        std::size_t limit;
        bool ok;
        int width;
    };
    const std::vector<Case> cases = {
        {"png", png, engine::WebRequest::kNoLimit, true, 3},
        {"jpeg", jpeg, engine::WebRequest::kNoLimit, true, 5},
        {"text", "<html>not a picture</html>", engine::WebRequest::kNoLimit, false, 0},
        {"cut jpeg header", jpeg.substr(0, 8), engine::WebRequest::kNoLimit, false, 0},
        {"cut png", png.substr(0, png.size() / 2), engine::WebRequest::kNoLimit, false, 0},
        {"over the limit", png, png.size() - 1, false, 0},
        {"at the limit", png, png.size(), true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool remote : {true, false}) {
            std::shared_ptr<engine::WebRequest> request;
            if (remote) {
                request = engine::WebRequest::GetTexture("http://host/p", c.limit);
                // The request just made has the newest id, so the counter names it.
                transport->Answer(transport->next, {true, 200, c.body, ""});
            } else {
                request =
                    engine::WebRequest::GetTexture("file://" + folder.Write("p", c.body).string(), c.limit);
            }
            Frames(1);
            ASSERT_TRUE(request->isDone());
            EXPECT_EQ(request->error().empty(), c.ok) << request->error();
            EXPECT_EQ(request->texture() != nullptr, c.ok);
            if (c.ok) {
                EXPECT_EQ(request->texture()->width(), c.width);
            }
        }
    }
    const auto jpegRead = engine::WebRequest::GetTexture("http://host/j");
    transport->Answer(transport->next, {true, 200, jpeg, ""});
    Frames(1);
    ASSERT_NE(jpegRead->texture(), nullptr);
    // 5 * 4 pixels of four bytes make 80. JPEG is lossy, so red and green are checked against wide
    // bounds instead of the exact 250 and 10. JPEG pixels here carry no alpha of their own, so it
    // must be filled in as 255.
    ASSERT_EQ(jpegRead->texture()->pixels().size(), 5u * 4u * 4u);
    EXPECT_GT(jpegRead->texture()->pixels()[0], 200) << "red";
    EXPECT_LT(jpegRead->texture()->pixels()[1], 50);
    EXPECT_EQ(jpegRead->texture()->pixels()[3], 255) << "opaque";
}
