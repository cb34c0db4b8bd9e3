#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/save/DataSaveObject.h"
#include "framework/save/SaveMember.h"

// The child members of one save-object class: each save name with the getter of a single child, a list or a
// dictionary. A class declares its table once, naming its base; DataSaveItem walks the tables of an object's
// class and its bases, the most derived first. Every class of a chain declares itself, a class without
// children of its own with an empty table, so that the walk reaches its bases.
//
//     ClassSaveObjectAttribute::Declare<Bag, DataSaveObject>()
//         .Member("owner", &Bag::owner)      // std::shared_ptr<T> or std::weak_ptr<T>
//         .Member("items", &Bag::items)      // std::vector<std::shared_ptr<T>>
//         .Member("slots", &Bag::slots);     // std::map or std::unordered_map of keys to std::shared_ptr<T>
class ClassSaveObjectAttribute {
public:
    using Getter = std::function<SaveMember(const DataSaveObject&)>;
    struct Entry {
        std::string saveName;
        Getter get;
    };

    // The table of class C (emptied when it was declared before); B is DataSaveObject or a declared class.
    template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<B, DataSaveObject>
    static ClassSaveObjectAttribute& Declare() {
        std::optional<std::type_index> base;
        if constexpr (!std::is_same_v<B, DataSaveObject>) base = std::type_index(typeid(B));
        return Start(typeid(C), base);
    }
    // The table of exactly this class, or null when it declared none.
    static const ClassSaveObjectAttribute* Of(std::type_index type);
    // Forgets every table (tests).
    static void Reset();

    // A save name may appear once per table; a second use is logged and ignored.
    ClassSaveObjectAttribute& Member(std::string saveName, Getter getter);
    template <class C, class T>
    ClassSaveObjectAttribute& Member(std::string saveName, std::shared_ptr<T> C::*member) {
        return Member(std::move(saveName), [member](const DataSaveObject& o) -> SaveMember {
            return std::shared_ptr<DataSaveObject>(static_cast<const C&>(o).*member);
        });
    }
    template <class C, class T>
    ClassSaveObjectAttribute& Member(std::string saveName, std::weak_ptr<T> C::*member) {
        return Member(std::move(saveName), [member](const DataSaveObject& o) -> SaveMember {
            return std::shared_ptr<DataSaveObject>((static_cast<const C&>(o).*member).lock());
        });
    }
    template <class C, class T>
    ClassSaveObjectAttribute& Member(std::string saveName, std::vector<std::shared_ptr<T>> C::*member) {
        return Member(std::move(saveName), [member](const DataSaveObject& o) -> SaveMember {
            const auto& items = static_cast<const C&>(o).*member;
            return SaveObjectList(items.begin(), items.end());
        });
    }
    template <class C, class K, class T>
    ClassSaveObjectAttribute& Member(std::string saveName, std::map<K, std::shared_ptr<T>> C::*member) {
        return Member(std::move(saveName), [member](const DataSaveObject& o) -> SaveMember {
            return Entries(static_cast<const C&>(o).*member);
        });
    }
    template <class C, class K, class T>
    ClassSaveObjectAttribute& Member(std::string saveName,
                                     std::unordered_map<K, std::shared_ptr<T>> C::*member) {
        return Member(std::move(saveName), [member](const DataSaveObject& o) -> SaveMember {
            return Entries(static_cast<const C&>(o).*member);
        });
    }

    // The text form of a dictionary key.
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>)
            return std::string(key);
        else
            return std::to_string(key);
    }

    const std::vector<Entry>& nameMap() const { return nameMap_; }
    // The declared base, none for a class right above DataSaveObject.
    const std::optional<std::type_index>& base() const { return base_; }

private:
    static ClassSaveObjectAttribute& Start(std::type_index type, std::optional<std::type_index> base);
    template <class Map>
    static SaveObjectMap Entries(const Map& map) {
        SaveObjectMap entries;
        entries.reserve(map.size());
        for (const auto& [key, value] : map) entries.emplace_back(KeyText(key), value);
        return entries;
    }

    std::type_index type_ = typeid(void);
    std::optional<std::type_index> base_;
    std::vector<Entry> nameMap_;
};
