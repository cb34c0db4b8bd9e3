#pragma once

// The first scene of the client, built in code: the root component, the canvas with its six layer roots,
// the event system, the touch-input object and the game camera.
class FirstScene {
public:
    static constexpr const char* kName = "Launch";
    // Registers the scene with the engine so it can be loaded by name.
    static void Register();
    static void Build();
    // Everything but the root component, for code that starts the managers itself.
    static void BuildStage();
};
