#pragma once
// The numbered UI text table and the language it is filled in.

#include <QString>
#include <array>

namespace store {

// 701 texts, 0 to 700, all empty at program start; a fill writes its own entries only.
inline constexpr int kTestolSize = 701;
extern std::array<QString, kTestolSize> TESTOL;
// Empty until the first fill, then "ITA" or "FRA".
extern QString LINGUA;

// The language fills. Each sets LINGUA, then its own entries, and clears nothing.
// ITALIANO sets every entry that any window reads; FRANCESE sets most of them, so the entries it
// does not set go on reading in the language that was in force before.
void ITALIANO();
void FRANCESE();

} // namespace store
