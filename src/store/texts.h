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

// The language fills: each sets LINGUA first, then writes its own entries and clears nothing.
void ITALIANO();
void FRANCESE();

// The holder of the fills, as the windows call them: LINGUE::FRANCESE().
namespace LINGUE {
using store::FRANCESE;
using store::ITALIANO;
} // namespace LINGUE

} // namespace store
