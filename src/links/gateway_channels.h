#pragma once
// The gateway's 255 virtual channels: rows of the point table under the pseudo-module "FFFEFF".

namespace links {

inline constexpr int kCanaliVgw = 255;

// Adds the 255 channel rows to the open project when it has no channel row at all; otherwise
// changes nothing (a project with only some of them is not completed).
void CONTROLLA_PRESENZA_VGW();

} // namespace links
