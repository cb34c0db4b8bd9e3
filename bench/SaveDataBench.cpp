// Save data: a 1 MiB document encrypted and decrypted, next to the same bytes through OpenSSL's EVP calls
// alone; and a save document of 10,000 nested entries read, next to the JSON library reading the same data
// as one JSON text.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "framework/save/AESCipher.h"
#include "framework/save/AESEncryption.h"
#include "framework/save/DataSaveParser.h"
#include "framework/save/ListJsonUtil.h"

namespace {

constexpr const char* kKey = "b3nchk3y0123abcd";
// 1,048,576 is a multiple of the 16-byte AES block, so the padding adds a whole block and the
// ciphertext is 1,048,592 bytes. The buffer sizes and lengths below follow from this.
constexpr size_t kDocumentBytes = size_t{1} << 20;

// 1 MiB of save-like text: tags and Base64.
std::string MegabyteText() {
    std::string text;
    text.reserve(kDocumentBytes);
    const std::string piece = "<sub index='7'>QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo0NTY3ODk=</sub>";
    while (text.size() + piece.size() <= kDocumentBytes) text += piece;
    // The piece is 65 characters long and fits 16,131 times, which makes 1,048,515 bytes; the last
    // 61 are filled with spaces to reach the exact size.
    text.resize(kDocumentBytes, ' ');
    return text;
}

// ECB straight through EVP, Base64 with EVP's block coder, into buffers made once.
struct Direct {
    // The key goes through the same MakeBytes as the save code's cipher helper offers. The context
    // belongs to this object and is freed with it, so keep it as one local per benchmark and do
    // not copy it.
    Direct() : context(EVP_CIPHER_CTX_new()), key(AESCipher::MakeBytes(kKey, AESCipher::kKeyBytes)) {}
    ~Direct() { EVP_CIPHER_CTX_free(context); }
    EVP_CIPHER_CTX* context;
    std::vector<uint8_t> key;
    // The spare 32 bytes hold the padding block on encryption, and the extra byte that
    // EVP_DecodeBlock writes when the buffer receives decoded Base64.
    std::vector<uint8_t> cipher = std::vector<uint8_t>(kDocumentBytes + 32);
    std::vector<uint8_t> plain = std::vector<uint8_t>(kDocumentBytes + 32);
    // Room for 1,398,144 characters and 8 more. The ciphertext needs 1,398,124, and
    // EVP_EncodeBlock adds a terminating zero after them.
    std::vector<uint8_t> base64 = std::vector<uint8_t>((kDocumentBytes + 32) / 3 * 4 + 8);
};

void SaveEncrypt1MiB(benchmark::State& state) {
    const std::string text = MegabyteText();
    for (auto _ : state) {
        auto document = AESEncryption::AESEncrypt(text, kKey);
        benchmark::DoNotOptimize(document.value().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(SaveEncrypt1MiB)->Unit(benchmark::kMicrosecond);

void EvpEncrypt1MiB(benchmark::State& state) {
    const std::string text = MegabyteText();
    Direct d;
    for (auto _ : state) {
        // Initialising again in each iteration starts a new message on the same context, so the
        // key setup is part of the time. ECB takes no initialisation vector, hence the last null.
        EVP_EncryptInit_ex(d.context, EVP_aes_256_ecb(), nullptr, d.key.data(), nullptr);
        int n = 0;
        int last = 0;
        EVP_EncryptUpdate(d.context, d.cipher.data(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
        // Final appends behind what Update wrote. Here Update gives n = 1,048,576 and Final the
        // padding block of 16, so n + last is 1,048,592.
        EVP_EncryptFinal_ex(d.context, d.cipher.data() + n, &last);
        const int written = EVP_EncodeBlock(d.base64.data(), d.cipher.data(), n + last);
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(d.base64.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(EvpEncrypt1MiB)->Unit(benchmark::kMicrosecond);

void SaveDecrypt1MiB(benchmark::State& state) {
    const std::string document = AESEncryption::AESEncrypt(MegabyteText(), kKey).value();
    for (auto _ : state) {
        auto text = AESEncryption::AESDecrypt(document, kKey);
        benchmark::DoNotOptimize(text.value().data());
    }
    // Counted in plaintext bytes, not in the longer document, so that all four 1 MiB benchmarks
    // report rates on the same scale.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDocumentBytes));
}
BENCHMARK(SaveDecrypt1MiB)->Unit(benchmark::kMicrosecond);

void EvpDecrypt1MiB(benchmark::State& state) {
    const std::string document = AESEncryption::AESEncrypt(MegabyteText(), kKey).value();
    Direct d;
    for (auto _ : state) {
        const int decoded =
            EVP_DecodeBlock(d.cipher.data(), reinterpret_cast<const unsigned char*>(document.data()),
                            static_cast<int>(document.size()));
        // EVP_DecodeBlock counts the bytes that stand for '=' as data. A ciphertext of 1,048,592
        // bytes ends in one '=' and decodes to 1,048,593, so one is taken off. Without this the
        // length would not be a multiple of 16 and the final step would fail.
        const int padding = document.back() == '=' ? (document[document.size() - 2] == '=' ? 2 : 1) : 0;
        EVP_DecryptInit_ex(d.context, EVP_aes_256_ecb(), nullptr, d.key.data(), nullptr);
        int n = 0;
        int last = 0;
        // With padding on, Update holds back the last block and Final checks and strips it. As
        // that block is all padding here, Final adds no bytes of text.
        EVP_DecryptUpdate(d.context, d.plain.data(), &n, d.cipher.data(), decoded - padding);
        const int ok = EVP_DecryptFinal_ex(d.context, d.plain.data() + n, &last);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(d.plain.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDocumentBytes));
}
BENCHMARK(EvpDecrypt1MiB)->Unit(benchmark::kMicrosecond);

// 100 players of 99 items each: 10,000 entries, each a document of its own inside its parent's.
SaveValue TenThousandEntries() {
    // A player counts as an entry too: 100 players plus 100 * 99 items make the 10,000 that both
    // parse benchmarks divide by. Change these loops and those figures together.
    SaveValue::Table players;
    for (int p = 0; p < 100; ++p) {
        SaveValue::List items;
        for (int i = 0; i < 99; ++i)
            items.push_back(SaveValue::Table{
                {"id", 100100 + i}, {"count", i % 20}, {"name", "item " + std::to_string(i)}});
        players["player" + std::to_string(p)] = SaveValue::Table{
            {"level", p}, {"name", "survivor " + std::to_string(p)}, {"items", std::move(items)}};
    }
    return SaveValue::Table{{"players", std::move(players)}};
}

void SaveParse10kEntries(benchmark::State& state) {
    const std::string document = DataSaveParser::Write(TenThousandEntries(), kKey).value();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        auto tree = DataSaveParser::Parse(document, kKey);
        // The difference is taken while the tree is still alive, so it covers the allocations of
        // parsing alone. The tree is freed at the end of the iteration, which still falls within
        // the measured time.
        allocations += bench_support::Allocations() - before;
        benchmark::DoNotOptimize(tree.ok());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["allocs/entry"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * 1e4);
    state.counters["document bytes"] = static_cast<double>(document.size());
}
BENCHMARK(SaveParse10kEntries)->Unit(benchmark::kMillisecond);

void JsonParse10kEntries(benchmark::State& state) {
    // The same tree as plain JSON text, written without a key. The save side also has its key to
    // apply, so the gap between the two is more than parsing.
    const std::string text = ListJsonUtil::ToJson(TenThousandEntries()).value();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        auto tree = nlohmann::json::parse(text);
        allocations += bench_support::Allocations() - before;
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["allocs/entry"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * 1e4);
    state.counters["json bytes"] = static_cast<double>(text.size());
}
BENCHMARK(JsonParse10kEntries)->Unit(benchmark::kMillisecond);

}  // namespace
// The stock main prints each benchmark by itself, without ratios, so the pairs are compared by
// reading their rows.
BENCHMARK_MAIN();
