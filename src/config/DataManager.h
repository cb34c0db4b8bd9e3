#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/IBaseData.h"
#include "framework/BaseInstance.h"

// Knows which file feeds which table, loads them all once per run and reports the progress.
//
// Loading always ends: a file that cannot be delivered, or whose text a table cannot read, is logged
// and still counts as in, so every completion action runs exactly once.
class DataManager : public BaseInstance<DataManager> {
public:
    using Action = std::function<void()>;

    struct Registration {
        std::string path;
        IBaseData* data;
    };

    // Registers the twenty files (replacing any earlier registration); loads nothing.
    void Init();
    // Loads every registered file, or calls the action at once when all are in. An action given while
    // the files are still loading runs with the others when the last file is in.
    void InitConfigData(Action CompleteHandler);
    // Asks the asset manager for one file by its bare name; the actions given to InitConfigData run
    // when the last file is in.
    void LoadConfigData(const std::string& path, IBaseData* data, Action CompleteHandler);

    // The per-file completion: the table reads the text (none when the file could not be delivered),
    // the count falls, the progress goes out, and the actions run when the last file is in. A file
    // delivered twice counts once.
    void OnConfigLoaded(const std::string& path, const std::string* text);

    bool ready() const { return count <= 0; }
    int32_t pending() const { return count; }
    const std::vector<Registration>& registrations() const { return m_Dict; }

private:
    Registration* Find(const std::string& path);

    std::vector<Registration> m_Dict;
    std::vector<bool> m_Delivered;
    std::vector<Action> m_CompleteHandlers;
    bool m_Loading = false;
    int32_t count = 0;
};
