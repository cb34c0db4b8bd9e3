/*
 * Implements the value tree's access, copy-on-write and comparison. Tables and lists sit behind
 * shared pointers, so copying a node copies a pointer; readers look through it, and editTable and
 * editList detach it first when another node holds it too. Changes must go through those two, or
 * they would show up in the other copies.
 */
#include "framework/save/SaveValue.h"

SaveValue::SaveValue(Table table) : value_(std::make_shared<Table>(std::move(table))) {}

SaveValue::SaveValue(List list) : value_(std::make_shared<List>(std::move(list))) {}

SaveValue SaveValue::NewTable() {
    return SaveValue(Table{});
}

SaveValue SaveValue::NewList() {
    return SaveValue(List{});
}

const SaveValue::Table* SaveValue::table() const {
    const auto* shared = std::get_if<std::shared_ptr<Table>>(&value_);
    return shared ? shared->get() : nullptr;
}

const SaveValue::List* SaveValue::list() const {
    const auto* shared = std::get_if<std::shared_ptr<List>>(&value_);
    return shared ? shared->get() : nullptr;
}

// Widens a 32-bit value, so callers need not care which width was stored. A double is not
// converted, even a whole one.
std::optional<int64_t> SaveValue::integer() const {
    if (const auto* i = std::get_if<int32_t>(&value_)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value_)) return *l;
    return std::nullopt;
}

// Accepts integers as well; beyond 2^53 the conversion to double may round.
std::optional<double> SaveValue::number() const {
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    if (auto i = integer()) return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<bool> SaveValue::boolean() const {
    if (const auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

const SaveValue* SaveValue::Find(std::string_view key) const {
    const Table* entries = table();
    if (!entries) return nullptr;
    const auto it = entries->find(key);
    return it == entries->end() ? nullptr : &it->second;
}

// Clones only this level: the copied entries still share their own tables and lists until those
// are edited in turn. On a value of another kind std::get throws.
SaveValue::Table& SaveValue::editTable() {
    auto& shared = std::get<std::shared_ptr<Table>>(value_);
    if (shared.use_count() > 1) shared = std::make_shared<Table>(*shared);
    return *shared;
}

SaveValue::List& SaveValue::editList() {
    auto& shared = std::get<std::shared_ptr<List>>(value_);
    if (shared.use_count() > 1) shared = std::make_shared<List>(*shared);
    return *shared;
}

bool SaveValue::operator==(const SaveValue& other) const {
    // Integers are compared by value before the kinds are, so Int 5 equals Long 5. Int 5 and
    // double 5.0 differ, because integer() is empty for a double.
    if (auto a = integer()) return other.integer() == a;
    // kind() is the variant's index cast to Kind, so the enum and the variant's alternatives must
    // stay in the same order.
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Table: {
            const Table& a = *table();
            const Table& b = *other.table();
            // Copies that still share one table are equal without a walk through it.
            if (&a == &b) return true;
            // With equal sizes and unique keys, finding each key of a in b is enough; b cannot
            // hold an extra one.
            if (a.size() != b.size()) return false;
            for (const auto& [key, value] : a) {
                const auto it = b.find(key);
                if (it == b.end() || !(it->second == value)) return false;
            }
            return true;
        }
        case Kind::List: {
            const List& a = *list();
            const List& b = *other.list();
            return &a == &b || a == b;
        }
        default:
            return value_ == other.value_;
    }
}
