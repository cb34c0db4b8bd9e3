#include "ui/framework/RedSpot.h"

#include <algorithm>

void RedSpot::setNum(int value) {
    m_Num = value;
    Notify();
}

void RedSpot::AddListener(IRedSpotListener* listener) {
    if (listener) m_Listeners.push_back(listener);
}

void RedSpot::RemoveListener(const IRedSpotListener* listener) {
    auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (it != m_Listeners.end()) m_Listeners.erase(it);
}

void RedSpot::Notify() {
    // A listener may detach (or attach) while being told; one removed meanwhile is not told.
    const std::vector<IRedSpotListener*> snapshot = m_Listeners;
    for (IRedSpotListener* l : snapshot)
        if (std::find(m_Listeners.begin(), m_Listeners.end(), l) != m_Listeners.end()) l->OnUpdate(*this);
}
