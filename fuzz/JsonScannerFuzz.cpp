// The table reader's JSON scanner against the JSON library on the same text: both accept or both refuse
// it, and both hand over the same values in the same order up to where the text breaks off.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "config/JsonScanner.h"

namespace {

// Each event as a line of text, doubles by their bits.
class Recorder : public JsonScanner::Handler {
public:
    std::string events;

    bool Null() override { return Add("n"); }
    bool Bool(bool value) override { return Add(value ? "t" : "f"); }
    bool Int(int64_t value) override { return Add("i" + std::to_string(value)); }
    bool UInt(uint64_t value) override { return Add("u" + std::to_string(value)); }
    bool Float(double value) override {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Add("d" + std::to_string(bits));
    }
    bool String(std::string_view value) override { return Add("s" + std::string(value)); }
    bool Key(std::string_view key) override { return Add("k" + std::string(key)); }
    bool StartObject() override { return Add("{"); }
    bool EndObject() override { return Add("}"); }
    bool StartArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }
    void Error(std::size_t, const std::string&) override { Add("!"); }

    // The JSON library's events.
    bool null() { return Null(); }
    bool boolean(bool value) { return Bool(value); }
    bool number_integer(int64_t value) { return Int(value); }
    bool number_unsigned(uint64_t value) { return UInt(value); }
    bool number_float(double value, const std::string&) { return Float(value); }
    bool string(std::string& value) { return String(value); }
    bool binary(nlohmann::json::binary_t&) { return Add("b"); }
    bool key(std::string& value) { return Key(value); }
    bool start_object(std::size_t) { return StartObject(); }
    bool end_object() { return EndObject(); }
    bool start_array(std::size_t) { return StartArray(); }
    bool end_array() { return EndArray(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        Add("!");
        return false;
    }

private:
    bool Add(const std::string& line) {
        events += line;
        events += '\n';
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::Text(data, size);
    Recorder ours;
    const bool accepted = JsonScanner::Scan(text, ours);
    Recorder theirs;
    const bool expected = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &theirs);
    if (accepted != expected || ours.events != theirs.events) std::abort();
    return 0;
}
