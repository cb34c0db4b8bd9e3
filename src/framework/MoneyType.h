#pragma once

// Kinds of money.
enum class MoneyType { Gold = 0 };
