#pragma once

// The kind of an amount given to Account.AddCoin.
enum class CoinType : int {
    coin = 1,
    exp = 2,
    energy = 3,
};
