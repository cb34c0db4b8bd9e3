#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A strict JSON reader (UTF-8 checked, no comments, nothing after the value but white space or a NUL byte,
// which ends the text as it does for the JSON library) that hands every value to a handler as it goes, in
// text order, without building a document. Strings without escapes are handed over in place; numbers are
// classed as the JSON library classes them (a non-negative integer unsigned, a negative one signed, one too
// large for 64 bits and every fraction a double). Nesting is bounded by memory only: the reader keeps its
// own stack, not the call stack's.
class JsonScanner {
public:
    // The events; returning false from one stops the reading (Scan then returns false).
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual bool Null() = 0;
        virtual bool Bool(bool value) = 0;
        virtual bool Int(int64_t value) = 0;
        virtual bool UInt(uint64_t value) = 0;
        virtual bool Float(double value) = 0;
        // Valid until the next event.
        virtual bool String(std::string_view value) = 0;
        virtual bool Key(std::string_view key) = 0;
        virtual bool StartObject() = 0;
        virtual bool EndObject() = 0;
        virtual bool StartArray() = 0;
        virtual bool EndArray() = 0;
        // The text breaks the grammar at byte `offset`; nothing follows.
        virtual void Error(std::size_t offset, const std::string& what) = 0;
    };

    // True when the whole text is one JSON value and no handler stopped the reading.
    static bool Scan(std::string_view text, Handler& handler);
};
