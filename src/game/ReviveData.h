#pragma once

// What a revived player starts with.
struct ReviveData {
    int health = 100;
    int hunger = 100;
    int thirsty = 100;
};
