#pragma once

#include "render/screen.h"

namespace zobrik {

// The files the screen is made from, relative to the game's folder, which the game runs in.
inline constexpr const char* WINDOW_BACKGROUND_FILE = "img/bg.png";
inline constexpr const char* PLAYFIELD_BACKGROUND_FILE = "img/bg2.png";
inline constexpr const char* FONT_FILE = "font/font.ttf";

// Reads the images and the font from the game's folder and makes the screen's assets from them.
// Stops the start-up naming the file and what is wrong with it, with the advice a player needs:
// nearly always, the game was started from another folder.
void load_screen_assets(Screen& screen);

}  // namespace zobrik
