#pragma once
#include <string>
#include <vector>

// Pictures are decoded before a screen needs them: the loading screen starts them
// all in the background, and each zone asks for the monsters it and the next one may
// show. No frame decodes a picture or makes a greyed copy.
namespace imagePreload {

// The font pages and the loading screen's pictures, asked for at start so the first
// frames that show them find them decoded; every picture's size read from its header.
void forStart();

// Every picture the screens of play show with the greyed copies some screen shows
// of them, the backgrounds first. Monsters come with forZone, the rebirth cut-scene's
// pictures with forRebirth.
void forPlay();

// The rebirth cut-scene's pictures: asked for when its window opens, let go of once the
// cut-scene is gone.
void forRebirth();
void afterRebirth();

// The monster pictures of this zone's roster and the next zone's, the bosses and the
// mimic; gives the files that may go (shown by no zone near this one).
std::vector<std::string> forZone(int zone);

}  // namespace imagePreload
