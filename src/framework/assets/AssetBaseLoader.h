#pragma once

// A base for loaders; no loader derives from it.
class AssetBaseLoader {
public:
    virtual ~AssetBaseLoader() = 0;

protected:
    AssetBaseLoader() = default;
};

inline AssetBaseLoader::~AssetBaseLoader() = default;
