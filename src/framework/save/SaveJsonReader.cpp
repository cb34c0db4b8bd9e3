/*
 * Builds a SaveValue tree from JSON text as the parser reports it, one event at a time. Each
 * scalar goes through Put, while Open and Close keep a stack of unfinished containers, and a
 * container joins its parent only when it closes. Read resets the builder, runs the parser and
 * takes the result, in that order, so nothing from an earlier text reaches the next one.
 */
#include "framework/save/SaveJsonReader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/save/ListJsonUtil.h"

// The parser's events, turned into the tree.
class SaveJsonReader::Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put(SaveValue()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(ListJsonUtil::Integer(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(ListJsonUtil::Unsigned(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    // JSON text has no binary values; the handler is here because json_sax declares it pure
    // virtual.
    bool binary(binary_t&) override { return Put(SaveValue()); }
    bool start_object(std::size_t) override { return Open(SaveValue::NewTable()); }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(SaveValue::NewList()); }
    bool end_array() override { return Close(); }
    // Returning false ends the parse, and the recorded message makes Result return an error in
    // place of the partial tree.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error_ = "not JSON at " + std::to_string(position) + ": " + e.what();
        return false;
    }

    void Start() {
        stack_.clear();
        root_ = SaveValue();
        key_.clear();
        error_.clear();
    }
    void Fail(std::string error) { error_ = std::move(error); }
    // Moves the error or the root out, so Start has to run before the builder is used again.
    SaveResult<SaveValue> Result() {
        if (!error_.empty()) return SaveError{std::move(error_)};
        return std::move(root_);
    }

private:
    // Puts a finished value into the open container, or makes it the root.
    bool Put(SaveValue value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        SaveValue& top = stack_.back().container;
        // A repeated key overwrites the earlier entry: {"a":1,"a":2} leaves a = 2.
        if (top.isTable())
            top.editTable()[std::move(key_)] = std::move(value);
        else
            top.editList().push_back(std::move(value));
        return true;
    }
    bool Open(SaveValue container) {
        // The check comes before the push, so at most kMaxDepth containers are open at once. This
        // also bounds the recursion of later walks over the tree.
        if (stack_.size() >= static_cast<size_t>(ListJsonUtil::kMaxDepth)) {
            error_ = "JSON " + ListJsonUtil::DeeperThan();
            return false;
        }
        // The key this container goes under in its parent, which its own keys overwrite.
        stack_.push_back({std::move(container), std::move(key_)});
        return true;
    }
    // Restores the key the container was opened under, then files it in its parent. In
    // {"a":{"b":1}} the inner table is pushed with "a", reading "b" overwrites key_, and closing
    // brings "a" back for Put.
    bool Close() {
        Level done = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(done.key);
        return Put(std::move(done.container));
    }

    struct Level {
        SaveValue container;
        std::string key;
    };
    std::vector<Level> stack_;
    SaveValue root_;
    std::string key_;
    std::string error_;
};

SaveJsonReader::SaveJsonReader() : builder_(std::make_unique<Builder>()) {}

// Defined here because unique_ptr can only destroy Builder where the type is complete.
SaveJsonReader::~SaveJsonReader() = default;

SaveResult<SaveValue> SaveJsonReader::Read(std::string_view text) {
    builder_->Start();
    try {
        // The flags are strict, so text after the first JSON value is an error, and no skipping of
        // comments.
        nlohmann::json::sax_parse(text.begin(), text.end(), builder_.get(),
                                  nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception& e) {
        builder_->Fail(std::string("not JSON: ") + e.what());
    }
    return builder_->Result();
}
