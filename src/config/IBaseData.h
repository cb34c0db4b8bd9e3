#pragma once

#include <string>
#include <string_view>

// A loadable table: reads its rows from the JSON text of its file.
class IBaseData {
public:
    virtual ~IBaseData() = default;
    virtual void Initialize(const std::string& jsonData) = 0;

    // The table's file, as named in log lines.
    const std::string& dataName() const { return m_DataName; }

protected:
    explicit IBaseData(std::string dataName) : m_DataName(std::move(dataName)) {}
    IBaseData(const IBaseData&) = delete;
    IBaseData& operator=(const IBaseData&) = delete;

private:
    std::string m_DataName;
};
