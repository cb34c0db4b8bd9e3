/*
 * Gathers animation clip names as compile-time text, so a mistyped constant fails to build where a
 * mistyped literal would not. Many names join an action and a stance, but the set has gaps, so a
 * name put together at run time may match no clip listed here.
 */
#pragma once

// Animation clip names. The middle word of the player clips names the weapon stance: kongshou empty-handed,
// danshou one-handed, shuangshou two-handed, danqiang one gun, shuangqiang two guns.
struct AnimNameConst {
    // The one-handed and empty-handed stances have three numbered attacks, the two-handed one only
    // two: step 3 with shuangshou has no entry.
    static constexpr const char* Atk1_Danshou = "atk1_danshou";
    static constexpr const char* Atk2_Danshou = "atk2_danshou";
    static constexpr const char* Atk3_Danshou = "atk3_danshou";
    static constexpr const char* Atk1_Kongshou = "atk1_kongshou";
    static constexpr const char* Atk2_Kongshou = "atk2_kongshou";
    static constexpr const char* Atk3_Kongshou = "atk3_kongshou";
    static constexpr const char* Atk1_Shuangshou = "atk1_shuangshou";
    static constexpr const char* Atk2_Shuangshou = "atk2_shuangshou";
    // The gun stances have a single attack without a number, so a combo step must not be added to
    // the name.
    static constexpr const char* Atk_Danqiang = "atk_danqiang";
    static constexpr const char* Atk_Shuangqiang = "atk_shuangqiang";
    // Idle has no danshou entry, whereas the move and std groups cover all five stances.
    static constexpr const char* Idle_Danqiang = "idle_danqiang";
    static constexpr const char* Idle_Kongshou = "idle_kongshou";
    static constexpr const char* Idle_Shuangqiang = "idle_shuangqiang";
    static constexpr const char* Idle_ShuangShou = "idle_shuangshou";
    static constexpr const char* Move_Danqiang = "move_danqiang";
    static constexpr const char* Move_Danshou = "move_danshou";
    static constexpr const char* Move_Kongshou = "move_kongshou";
    static constexpr const char* Move_Shuangqiang = "move_shuangqiang";
    static constexpr const char* Move_Shuangshou = "move_shuangshou";
    static constexpr const char* Std_Danqiang = "std_danqiang";
    static constexpr const char* Std_Danshou = "std_danshou";
    static constexpr const char* Std_Kongshou = "std_kongshou";
    static constexpr const char* Std_Shuangqiang = "std_shuangqiang";
    static constexpr const char* Std_Shuangshou = "std_shuangshou";
    // The text says std, not idle, so the clip name can't be worked out from the constant's name.
    static constexpr const char* Sneak_Idle_Danshou = "sneak_std_danshou";
    static constexpr const char* Sneak_Move_Danshou = "sneak_move_danshou";
    // Gathering, mining, picking up, wood cutting.
    static constexpr const char* Std_Caiji = "caiji";
    static constexpr const char* Wakuang = "wakuang";
    static constexpr const char* Jiandongxi = "jiandongxi";
    static constexpr const char* Famu = "famu";
    static constexpr const char* Dead = "dead";
    static constexpr const char* Idle = "idle";
    static constexpr const char* Move = "move";
    static constexpr const char* Attack = "attack";
    static constexpr const char* Die = "die";
    // The value is "die3", a different clip from Die above.
    static constexpr const char* Die_Health = "die3";
};
