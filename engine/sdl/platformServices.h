#pragma once

union SDL_Event;

namespace engine {

// The window build's platform services: the SDL_mixer mixer, the system clipboard,
// the browser through SDL_OpenURL, TrueType text, video, the desktop advert card and
// the system's text input for text fields. Call after SDL video is up.
void installWindowServices();
void shutdownWindowServices();

// Text typed into a focused text field and its editing keys; true when the event was
// taken (then it is not also a key of the game, e.g. Escape while editing).
bool handleTextInputEvent(const SDL_Event& event);

}  // namespace engine
