#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One node of the save-data value tree: null, a table (text keys; their order means nothing), a list, a text,
// a 32-bit or 64-bit integer, a double or a boolean. Tables and lists are shared between copies and copied on
// the first change, so a cached subtree can sit in many trees at no cost and still behaves as a value.
class SaveValue {
public:
    using Table = std::map<std::string, SaveValue, std::less<>>;
    using List = std::vector<SaveValue>;
    enum class Kind { Null, Table, List, Text, Int, Long, Double, Bool };

    SaveValue() = default;
    SaveValue(std::nullptr_t) {}
    SaveValue(std::string text) : value_(std::move(text)) {}
    SaveValue(std::string_view text) : value_(std::string(text)) {}
    SaveValue(const char* text) : value_(std::string(text)) {}
    SaveValue(int32_t number) : value_(number) {}
    SaveValue(int64_t number) : value_(number) {}
    SaveValue(double number) : value_(number) {}
    SaveValue(bool flag) : value_(flag) {}
    SaveValue(Table table);
    SaveValue(List list);
    static SaveValue NewTable();
    static SaveValue NewList();

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isTable() const { return kind() == Kind::Table; }
    bool isList() const { return kind() == Kind::List; }

    // Null when the value is of another kind.
    const Table* table() const;
    const List* list() const;
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    // Either integer width.
    std::optional<int64_t> integer() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    // The entry of a table, or null when there is none (or this is no table).
    const SaveValue* Find(std::string_view key) const;

    // The table or list to change in place (a shared one is copied first); only for a table or a list.
    Table& editTable();
    List& editList();

    // Deep comparison; an integer equals an integer of the other width with the same value.
    bool operator==(const SaveValue& other) const;

private:
    std::variant<std::monostate, std::shared_ptr<Table>, std::shared_ptr<List>, std::string, int32_t, int64_t,
                 double, bool>
        value_;
};
