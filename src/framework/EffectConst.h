/*
 * Holds relative paths of effect assets as compile-time C strings, so they can be used during
 * static initialisation and need no allocation or release by the code that uses them.
 */
#pragma once

// Effect asset paths.
struct EffectConst {
    static constexpr const char* VISIT_NORMAL = "data/effect/fx_p_get_goods_01.effect";
    static constexpr const char* VISIT_ENEMY = "data/effect/fx_p_Aim_Enemy_01.effect";
    static constexpr const char* VISIT_lumbering = "data/effect/fx_p_lumbering_01.effect";
    static constexpr const char* VISIT_mining = "data/effect/fx_p_mining_01.effect";
    static constexpr const char* HIT_BLOOD_1 = "data/effect/fx_p_common_blood_01.effect";
    static constexpr const char* HIT_BLOOD_2 = "data/effect/fx_p_common_blood_02.effect";
};
