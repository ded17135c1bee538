#pragma once
// What the link editor's point selection leaves for the link store.

#include <QString>

namespace linkeditor {

// nick.ID of the receiving point the installer chose.
extern QString ID_UTILIZZATORE;
// Output kind of the chosen receiving point ("RGB" for an RGB output).
extern QString TIPOLOGIA_UTILIZZATORE;

} // namespace linkeditor

namespace linkeditor {

// "SI" while the link editor is open: a module editor opened from it returns to it.
extern QString EDITOR_LINK_APERTO;

} // namespace linkeditor
