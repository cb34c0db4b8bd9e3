#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/IRedSpotListener.h"

// A named counter behind a badge dot; every change of the count notifies its listeners, also when the value
// stays the same. A listener attached twice is listed (and told) twice; a listener detaches before it goes.
class RedSpot {
public:
    explicit RedSpot(std::string name) : Name_(std::move(name)) {}

    const std::string& Name() const { return Name_; }
    void setName(std::string name) { Name_ = std::move(name); }
    int Num() const { return m_Num; }
    void setNum(int value);
    bool IsActive() const { return m_Num > 0; }
    void setIsActive(bool value) { setNum(value ? 1 : 0); }

    void AddListener(IRedSpotListener* listener);
    // Removes the first occurrence.
    void RemoveListener(const IRedSpotListener* listener);
    void Notify();
    size_t listenerCount() const { return m_Listeners.size(); }

private:
    std::string Name_;
    int m_Num = 0;
    std::vector<IRedSpotListener*> m_Listeners;
};
