/*
 * Keeps a setting in two copies: setValue changes only m_ValueCache, Save copies it to m_Value and
 * the store, and Clear copies m_Value back over it. The setting is dirty while the two differ, so
 * setting a value and then its old value again leaves nothing to save. Read and Write choose the
 * store call from T at compile time.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/PlayerPrefs.h"

// One device-local setting: the saved value (in the preference store) and the pending value the game uses.
template <typename T>
class SettingInfo {
public:
    // A missing key is written with the default at once, so both copies and the store agree from
    // the start.
    SettingInfo(std::string key, T defaultValue) : m_Key(std::move(key)) {
        if (!engine::PlayerPrefs::HasKey(m_Key)) {
            m_Value = m_ValueCache = defaultValue;
            Write(defaultValue);
            return;
        }
        m_Value = m_ValueCache = Read();
    }

    const std::string& key() const { return m_Key; }
    const T& value() const { return m_ValueCache; }
    void setValue(const T& v) {
        if (v != m_ValueCache) m_ValueCache = v;
    }
    bool isDrity() const { return m_ValueCache != m_Value; }
    void Save() {
        if (!isDrity()) return;
        m_Value = m_ValueCache;
        Write(m_Value);
    }
    void Clear() {
        if (isDrity()) m_ValueCache = m_Value;
    }

private:
    // Bools sit in the store as the int 1 or 0; only 1 reads back as true.
    T Read() const {
        // The branches not taken are discarded at compile time, so each T need only compile with
        // its own store call.
        if constexpr (std::is_same_v<T, bool>)
            return engine::PlayerPrefs::GetInt(m_Key, 0) == 1;
        else if constexpr (std::is_same_v<T, int>)
            return engine::PlayerPrefs::GetInt(m_Key, 0);
        else if constexpr (std::is_same_v<T, float>)
            return engine::PlayerPrefs::GetFloat(m_Key, 0.0f);
        else if constexpr (std::is_same_v<T, std::string>)
            return engine::PlayerPrefs::GetString(m_Key, "");
        else
            return T{};
    }
    void Write(const T& v) const {
        if constexpr (std::is_same_v<T, bool>)
            engine::PlayerPrefs::SetInt(m_Key, v ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            engine::PlayerPrefs::SetInt(m_Key, v);
        else if constexpr (std::is_same_v<T, float>)
            engine::PlayerPrefs::SetFloat(m_Key, v);
        else if constexpr (std::is_same_v<T, std::string>)
            engine::PlayerPrefs::SetString(m_Key, v);
    }

    std::string m_Key;
    T m_Value{};
    T m_ValueCache{};
};
