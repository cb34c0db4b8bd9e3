/*
 * Starts the game when the root object awakes, then feeds it frame times in whole milliseconds,
 * running the tickers before the managers.
 */
#include "startup/Launch.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/Ticker.h"
#include "startup/GameManager.h"

uint32_t Launch::ToMilliseconds(float seconds) {
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Written as a negation so that NaN gives 0 as well, like zero and negative times; 0.0167
    // seconds gives 16.
    if (!(ms > 0.0)) return 0;
    // Past the 32-bit range the cast would be undefined, so the result is capped.
    if (ms >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(ms);
}

void Launch::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    GameManager::Instance().Init();
    engine::Application::SetTargetFrameRate(60);
}

void Launch::Update() {
    const uint32_t deltaTime = ToMilliseconds(engine::Time::deltaTime());
    Ticker::Tick(deltaTime);
    GameManager::Instance().Update(deltaTime);
}

void Launch::OnDestroy() {
    GameManager::Instance().Destroy();
}
